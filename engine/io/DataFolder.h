#pragma once
// The app's persistent data folder: --data-dir when given; else a fresh temporary folder for
// headless runs; else $XDG_DATA_HOME/petheist when XDG_DATA_HOME is absolute (relative values
// are ignored, as the XDG rules say), else ~/.local/share/petheist.
#include <optional>
#include <string>

namespace engine {

class DataFolder {
 public:
  // Resolves, creates (mode 0700 when new) and returns the folder, or nullopt with an error logged.
  // Does not change Application::persistentDataPath(); the caller stores the result there.
  static std::optional<std::string> Prepare(const std::string& dataDirOption, bool headless);

  // The folder Prepare would use outside headless runs, from the given environment values
  // (null for unset).
  static std::string Resolve(const std::string& dataDirOption, const char* xdgDataHome, const char* home);
  // Creates the folder (mode 0700) and its parents; an existing folder keeps its mode. Removes
  // the leftovers of atomic writes that were killed.
  static bool Ensure(const std::string& path);
  // A new empty folder under the system's temporary folder (mode 0700).
  static std::optional<std::string> MakeTemporary();
};

}  // namespace engine
