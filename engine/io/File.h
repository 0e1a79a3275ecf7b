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
};

}  // namespace engine
