/*
 * Reads, replaces and appends to files through POSIX calls. WriteAllBytes fills a temporary
 * sibling and renames it over the target, and IsTemporaryName recognises such siblings so that
 * RemoveTemporaryLeftovers can delete the stray ones. AppendLine instead works on the file itself
 * and repairs its tail before and after the write. Both writers send their bytes through
 * WriteFully, which leaves the cause of a failure in errno.
 */
#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Loops because write may take fewer bytes than asked: if 4 of 10 go out, the next call sends the
// remaining 6. Empty input succeeds without a call.
bool WriteFully(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      // A zero return sets no errno, so one is given for the callers' messages.
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Reads errno, so call it right after the failing step, before another call can change it.
void Fail(const std::string& path, const char* step) {
  Debug::LogWarning("File: cannot write " + path + " (" + step + ": " + std::strerror(errno) + ")");
}

}  // namespace

std::optional<std::string> File::ReadAllBytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  struct stat st {};
  // The size is only a hint to avoid regrowth; the loop reads to the real end even if the file's
  // length changes meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool File::WriteAllBytes(const std::string& path, std::string_view bytes) {
  std::filesystem::path target(path);
  std::filesystem::path dir = target.parent_path();
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".tmp-XXXXXX";
  // The temporary file shares the target's folder because rename cannot cross file systems.
  std::string tmpl = (dir / hidden).string();
  int fd = ::mkstemp(tmpl.data());  // mode 0600
  if (fd < 0) {
    Fail(path, "create");
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) Fail(path, "write");
  if (::close(fd) != 0 && ok) {
    Fail(path, "close");
    ok = false;
  }
  // The rename swaps in the temporary file with its own mode, so a replaced file also ends up
  // 0600.
  if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
    Fail(path, "rename");
    ok = false;
  }
  if (!ok) {
    ::unlink(tmpl.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new content is already in place, so a failure here does not change the
  // result.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool File::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<int64_t> File::GetLastWriteTimeUtcMillis(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // 5 s and 250,000,000 ns give 5250.
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

bool File::Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool File::IsTemporaryName(std::string_view name) {
  // "." + target name + ".tmp-" + the six characters mkstemp picks.
  constexpr std::string_view kMarker = ".tmp-";
  constexpr size_t kRandom = 6;
  // The shortest match has 13 characters, as in ".a.tmp-Xy12Zq"; at least one character of target
  // name is required.
  if (name.size() < 1 + 1 + kMarker.size() + kRandom || name.front() != '.') return false;
  std::string_view tail = name.substr(name.size() - kRandom);
  if (name.substr(name.size() - kRandom - kMarker.size(), kMarker.size()) != kMarker) return false;
  for (char c : tail)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

int File::RemoveTemporaryLeftovers(const std::string& folder) {
  std::error_code ec;
  int removed = 0;
  // A folder that cannot be opened sets ec and yields no entries, so the result is 0. Subfolders
  // are not searched.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc) || !IsTemporaryName(entry.path().filename().string())) continue;
    if (std::filesystem::remove(entry.path(), fileEc)) ++removed;
  }
  return removed;
}

bool File::AppendLine(const std::string& path, std::string_view text) {
  // Reading is needed to inspect the tail; O_APPEND makes the write land at the end even after a
  // truncation.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // From here on, end is the length to return to if the write fails.
  off_t end = ::lseek(fd, 0, SEEK_END);
  if (end > 0) {
    // A line cut short by a crash: back to the newline before it.
    char last = 0;
    if (::pread(fd, &last, 1, end - 1) == 1 && last != '\n') {
      off_t keep = end;
      char buf[4096];
      while (keep > 0) {
        // Searches backwards in blocks: a 5000-byte file is read from 904 first, then from 0.
        off_t from = std::max<off_t>(0, keep - static_cast<off_t>(sizeof buf));
        ssize_t n = ::pread(fd, buf, static_cast<size_t>(keep - from), from);
        if (n <= 0) break;
        const char* nl = static_cast<const char*>(::memrchr(buf, '\n', static_cast<size_t>(n)));
        if (nl) {
          // Keeps the newline itself: from 904 and index 10 give 915. With no newline in the file,
          // keep reaches 0.
          keep = from + (nl - buf) + 1;
          break;
        }
        keep = from;
      }
      if (::ftruncate(fd, keep) == 0) {
        Debug::LogError("File: " + path + " ended in a partial line; it was cut off");
        end = keep;
      }
    }
  }
  std::string line(text);
  line += '\n';
  bool ok = WriteFully(fd, line);
  // Saved now because ftruncate and close may change errno before it is logged.
  int err = ok ? 0 : errno;
  bool cut = !ok && ::ftruncate(fd, end) == 0;
  ::close(fd);
  // One line while appends keep failing (a full disk), not one per append.
  static std::mutex failingMutex;
  // Paths whose latest append failed in the write; a success removes the path, so a later failure
  // is logged again.
  static std::set<std::string> failing;
  std::lock_guard lock(failingMutex);
  if (ok) {
    failing.erase(path);
    return true;
  }
  if (failing.insert(path).second)
    Debug::LogError("File: cannot append to " + path + " (" + std::strerror(err) + ")" +
                    (cut ? "; the partial line was removed" : ""));
  return false;
}

}  // namespace engine
