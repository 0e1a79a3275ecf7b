/*
 * Keeps the process-wide settings in one static State behind plain getters and setters, and passes
 * URLs and quit requests on. OpenURL uses the injected opener if there is one, else starts the
 * desktop's opener as a child process.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

// Handed to the child so that it runs with this process's environment.
extern char** environ;

namespace engine {
namespace {

struct State {
  int targetFrameRate = -1;
  std::string dataPath;
  std::string assetsPath = PETHEIST_SOURCE_ASSETS;
  bool dev = false;
  bool developer = false;
  bool headless = true;
  std::function<void(const std::string&)> opener;
};

// Built on first use, so it also works during static initialisation. Access is not locked.
State& S() {
  static State s;
  return s;
}

// Hands an https: link to the desktop's opener without a shell in between.
void DefaultOpener(const std::string& url) {
  // rfind at position 0 is a prefix test, and it is case-sensitive.
  if (url.rfind("https://", 0) != 0) {
    Debug::LogWarning("OpenURL: only https links are opened: " + url);
    return;
  }
  pid_t pid = 0;
  char arg0[] = "xdg-open";
  std::string u = url;
  // argv takes writable strings, hence the local copies, and must end with a null.
  char* argv[] = {arg0, u.data(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("OpenURL: xdg-open is not available");
    return;
  }
  // Reap without blocking the frame.
  std::thread([pid] {
    int st = 0;
    // Without this wait the ended child would stay as a zombie.
    waitpid(pid, &st, 0);
  }).detach();
}

}  // namespace

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
std::string Application::version() { return PETHEIST_VERSION_TEXT; }
std::string Application::identifier() { return PETHEIST_APP_ID; }
std::string Application::persistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(const std::string& path) { S().dataPath = path; }
bool Application::isDevelopmentBuild() { return S().dev; }
void Application::SetDevelopmentBuild(bool on) { S().dev = on; }
bool Application::developerMode() { return S().developer; }
void Application::SetDeveloperMode(bool on) { S().developer = on; }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool on) { S().headless = on; }
std::string Application::assetsPath() { return S().assetsPath; }
void Application::SetAssetsPath(const std::string& path) { S().assetsPath = path; }

void Application::OpenURL(const std::string& url) {
  // An injected opener receives any URL; the https test belongs to the default one.
  if (S().opener)
    S().opener(url);
  else
    DefaultOpener(url);
}

// An empty function brings the default opener back.
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

// Only asks the engine to stop; without an engine it does nothing.
void Application::Quit() {
  if (Engine::Exists()) Engine::Get().RequestQuit();
}

}  // namespace engine
