/*
 * Chooses the data folder and makes it ready for use. Prepare either makes a temporary folder or
 * passes the environment to Resolve, which only computes a path, and then has Ensure create and
 * check it. Failures are logged where they happen and reach the caller as an empty result.
 */
#include "engine/io/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/io/File.h"

namespace fs = std::filesystem;

namespace engine {

std::string DataFolder::Resolve(const std::string& dataDirOption, const char* xdgDataHome, const char* home) {
  if (!dataDirOption.empty()) return dataDirOption;
  // With /x as xdgDataHome the result is /x/petheist; a relative value such as "x" falls through
  // to home.
  if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "petheist").string();
  std::string h = (home && home[0] == '/') ? home : "";
  if (h.empty()) return {};
  return (fs::path(h) / ".local" / "share" / "petheist").string();
}

bool DataFolder::Ensure(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // An existing folder keeps the mode its owner gave it; only a folder made here gets 0700.
  if (!fs::is_directory(path, ec)) {
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // The umask can take bits away from mkdir's mode, so chmod sets it again.
    if (::mkdir(path.c_str(), 0700) == 0) {
      if (::chmod(path.c_str(), 0700) != 0) {
        Debug::LogError("Data folder " + path + ": cannot set mode 0700: " + std::strerror(errno));
        return false;
      }
    } else if (errno != EEXIST) {
      Debug::LogError("Data folder " + path + " cannot be created: " + std::strerror(errno));
      return false;
    }
  }
  if (!fs::is_directory(path, ec)) {
    Debug::LogError("Data folder " + path + " is not a folder");
    return false;
  }
  // A write still in progress has a temporary name of the same pattern, so Ensure belongs before
  // the first write to this folder.
  File::RemoveTemporaryLeftovers(path);
  return true;
}

std::optional<std::string> DataFolder::MakeTemporary() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  // mkdtemp overwrites the X's in place, so it needs this writable copy.
  std::string tmpl = (base / "petheist-XXXXXX").string();
  if (char* d = ::mkdtemp(tmpl.data())) return std::string(d);  // mkdtemp gives 0700
  Debug::LogError(std::string("Cannot create a temporary data folder: ") + std::strerror(errno));
  return std::nullopt;
}

std::optional<std::string> DataFolder::Prepare(const std::string& dataDirOption, bool headless) {
  // An explicit folder wins even in a headless run.
  if (dataDirOption.empty() && headless) return MakeTemporary();
  std::string path = Resolve(dataDirOption, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (path.empty()) {
    Debug::LogError("No data folder: HOME is not set and XDG_DATA_HOME is not absolute; use --data-dir");
    return std::nullopt;
  }
  if (!Ensure(path)) return std::nullopt;
  return path;
}

}  // namespace engine
