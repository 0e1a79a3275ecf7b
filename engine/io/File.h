#pragma once
// Whole-file access. Writes replace the file atomically (temporary file in the same folder,
// flushed to disk, renamed over the old one), so a crash leaves the old or the new content,
// never a mix. New files get mode 0600.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class File {
 public:
  // The whole content as bytes; nullopt when the file is missing or unreadable.
  static std::optional<std::string> ReadAllBytes(const std::string& path);
  static std::optional<std::string> ReadAllText(const std::string& path) { return ReadAllBytes(path); }
  // false (with a warning logged) when the file could not be written; the old file is then intact.
  static bool WriteAllBytes(const std::string& path, std::string_view bytes);
  static bool WriteAllText(const std::string& path, std::string_view text) { return WriteAllBytes(path, text); }
  static bool Exists(const std::string& path);  // a regular file
  // Last write time as Unix milliseconds (UTC); nullopt when the file is missing.
  static std::optional<int64_t> GetLastWriteTimeUtcMillis(const std::string& path);
  static bool Delete(const std::string& path);

  // Appends one line (text plus "\n") for JSON-lines logs. A partial line left by a crash is cut
  // off first; a short write (a full disk) is cut back to the last complete line, so a later
  // append never glues onto a broken one. false with one error logged when the line was not
  // written.
  static bool AppendLine(const std::string& path, std::string_view text);

  // Atomic writes go through ".<name>.tmp-XXXXXX" beside the target. A name of that pattern is
  // a leftover of a write that was killed.
  static bool IsTemporaryName(std::string_view fileName);
  // Removes the leftovers of killed writes from the folder; returns how many.
  static int RemoveTemporaryLeftovers(const std::string& folder);
};

}  // namespace engine
