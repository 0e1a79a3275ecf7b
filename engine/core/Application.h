#pragma once
// The running application: frame-rate cap, version and identifier, data folder, URL opener.
#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);  // -1: no cap
  static std::string version();             // "M.N"
  static std::string identifier();          // com.kelmora.petheist
  static std::string persistentDataPath();
  static void SetPersistentDataPath(const std::string& path);
  // A Debug build run with --dev.
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool on);
  // --dev in any build: developer panels, debug drawing, the developer data server.
  static bool developerMode();
  static void SetDeveloperMode(bool on);
  static bool isHeadless();
  static void SetHeadless(bool on);
  static std::string assetsPath();
  static void SetAssetsPath(const std::string& path);

  // Opens a URL through the injectable opener (the default one opens only https: links).
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static void Quit();
};

}  // namespace engine
