// petheist: the game's entry point, windowed or headless.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <unistd.h>

#include "app/SceneList.h"
#include "engine/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/Screen.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiModule.h"

namespace fs = std::filesystem;

namespace {

// Negative frames, seconds and mapId mean the option was not given, as all three accept 0. The
// seed uses an optional instead, because its whole unsigned range is valid and leaves no spare
// value to mark it missing.
struct Options {
  bool headless = false;
  int frames = -1;
  double seconds = -1;
  std::optional<uint64_t> seed;
  std::string dataDir;
  int mapId = -1;
  bool dev = false;
  std::string logLevel = "info";
  bool version = false;
  std::string screensize = "1280x720";
  bool fullscreen = false;
  std::string screenshot;
  std::string scene;
};

// The folder of the running binary, to find assets/ next to it (build tree) or in ../share (install).
fs::path FindAssets() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (fs::path p : {dir / "assets", dir / ".." / "share" / "petheist" / "assets"}) {
      if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec);
    }
  }
  // Path fixed at build time, reached when the link cannot be read or neither folder exists.
  return PETHEIST_SOURCE_ASSETS;
}

// Strict number options: the whole text is one finite number within [lo, hi]; a usage error
// naming the option otherwise.
template <class T>
bool ParseNumber(const std::string& option, const std::string& text, T lo, T hi, T& out) {
  T v{};
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no plus sign. It stops at the first character it cannot
  // use, so for "12abc" p falls short of end and the text is refused.
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // NaN needs its own test: it compares false with both bounds and would pass as in range. A
  // refused value leaves out untouched.
  if (text.empty() || ec != std::errc() || p != end || (std::is_floating_point_v<T> && !std::isfinite(v)) || v < lo ||
      v > hi) {
    std::cerr << option << " wants a number from " << lo << " to " << hi << ", not '" << text << "'\n"
              << "Run with --help for the options.\n";
    return false;
  }
  out = v;
  return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  char x = 0;
  char rest = 0;
  // Exactly three conversions must succeed. The last %c catches trailing text: "1280x720" gives 3
  // and passes, "1280x720p" gives 4 and fails. w and h may already be overwritten when this
  // returns false.
  return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0 &&
         w <= 16384 && h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App cli{"Pet Heist: buy pets, collect their coins, steal from your rivals."};
  cli.add_flag("--headless", o.headless, "No window and no GL; runs on the simulated clock");
  // Taken as text so that ParseNumber, not CLI11, decides what counts as a number and words the
  // error.
  std::string framesText, secondsText, seedText, mapText;
  cli.add_option("--frames", framesText, "Stop after N frames (0 to 2147483647)");
  cli.add_option("--seconds", secondsText, "Stop after S seconds of game time (0 to 30000000)");
  cli.add_option("--seed", seedText, "Seed of the random generator (0 to 18446744073709551615)");
  cli.add_option("--data-dir", o.dataDir, "Folder of the saved data");
  cli.add_option("--map", mapText, "On the home screen, tap the card of the playable map with this id");
  cli.add_option("--screensize", o.screensize, "Window size WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG");
  cli.add_flag("--dev", o.dev, "Developer panels and debug drawing");
  cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off");
  cli.add_flag("--version", o.version, "Print the version and exit");
  cli.add_option("--scene", o.scene, "Start on the scene of this name (OrvaneSplash, OrvaneTest: the SDK's own)");
  // CallForHelp derives from ParseError, so its handler must come first; otherwise --help would
  // end as a usage error with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << "\n" << "Run with --help for the options.\n";
    return 2;
  }
  if (o.version) {
    std::cout << "petheist " << engine::Application::version() << "\n";
    return 0;
  }
  // Frames are counted in an int: the seconds bound keeps seconds x 60 inside it.
  if (!framesText.empty() && !ParseNumber("--frames", framesText, 0, std::numeric_limits<int>::max(), o.frames))
    return 2;
  if (!secondsText.empty() && !ParseNumber("--seconds", secondsText, 0.0, 3.0e7, o.seconds)) return 2;
  if (!seedText.empty()) {
    uint64_t seed = 0;
    if (!ParseNumber("--seed", seedText, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed)) return 2;
    o.seed = seed;
  }
  if (!mapText.empty() && !ParseNumber("--map", mapText, 0, std::numeric_limits<int>::max(), o.mapId)) return 2;
  if (!engine::Debug::SetLevel(o.logLevel)) {
    std::cerr << "unknown log level: " << o.logLevel << "\n";
    return 2;
  }

  int winW = 1280, winH = 720;
  if (!ParseSize(o.screensize, winW, winH)) {
    std::cerr << "--screensize wants WxH, for example 1280x720: " << o.screensize << "\n";
    return 2;
  }
  if (o.headless && !o.screenshot.empty()) std::cerr << "--screenshot needs a window; ignored with --headless\n";

  engine::Application::SetAssetsPath(FindAssets().string());
  if (o.mapId >= 0 && !app::IsPlayableMap(o.mapId)) {
    std::cerr << "--map " << o.mapId << ": no playable map has this id (unknown or coming soon)\n"
              << "Run with --help for the options.\n";
    return 2;
  }
  engine::Application::SetHeadless(o.headless);
  engine::Application::SetDeveloperMode(o.dev);
#ifndef NDEBUG
  engine::Application::SetDevelopmentBuild(o.dev);
#endif
  // The scene list needs no engine yet: an unknown --scene is refused before anything opens.
  app::RegisterScenes();
  const int firstScene = o.scene.empty() ? 0 : engine::SceneManager::BuildIndexOf(o.scene);
  if (firstScene < 0) {
    std::cerr << "--scene: no scene named \"" << o.scene << "\"\n" << "Run with --help for the options.\n";
    return 2;
  }
  std::optional<std::string> prepared = engine::DataFolder::Prepare(o.dataDir, o.headless);
  if (!prepared) return 1;  // Prepare logged why
  const std::string dataDir = *prepared;
  engine::Application::SetPersistentDataPath(dataDir);

  engine::EngineOptions eo;
  eo.simulatedClock = o.headless;
  eo.headless = o.headless;
  eo.seeded = o.seed.has_value();
  eo.seed = o.seed.value_or(0);
  // Codes set below: 1 when the screenshot cannot be written, 2 when the map card was never
  // tapped. The map check comes later, so 2 wins when both happen.
  int exitCode = 0;
  {
    // The enclosing block destroys the engine before the preferences are closed and a temporary
    // data folder is removed.
    engine::Engine engine(eo);
    // Headless runs keep the virtual screen and never touch SDL video or GL.
    engine::Screen::Reset();
    // Declared after the engine, so an early return destroys the window first.
    std::unique_ptr<engine::Window> window;
    auto& renderer = engine.GetModule<engine::Renderer>();
    engine.GetModule<engine::UiModule>();
    if (!o.headless) {
      std::string error;
      window = engine::Window::Open({winW, winH, o.fullscreen, "Pet Heist"}, &error);
      if (!window || !renderer.AttachWindow(window.get(), &error)) {
        std::cerr << "cannot open the game window: " << error << "\n";
        return 1;
      }
      engine::DebugDraw::SetEnabled(o.dev);
      // Headless runs keep the recording null device.
      if (!engine.GetModule<engine::AudioModule>().OpenDevice()) std::cerr << "no audio device; playing silently\n";
    }
    engine::SceneManager::LoadScene(firstScene);
    // This frame is outside the count, so --frames 0 still builds the first scene and reaches the
    // summary.
    engine.Frame(0);  // builds the first scene at the end of frame 0

    const double frameDt = 1.0 / 60.0;
    int maxFrames = o.frames;
    // --seconds overrides --frames when both are given. Adding 0.5 rounds to the nearest frame:
    // 0.33 s gives 19.8, then 20.3, cut to 20.
    if (o.seconds >= 0) maxFrames = static_cast<int>(o.seconds * 60.0 + 0.5);
    // 600 frames are 10 s of simulated time, so a headless run without a limit still ends.
    if (o.headless && maxFrames < 0) maxFrames = 600;
    // Starts true when no map was asked for, which turns off both the tap in the loop and the
    // error after it.
    bool mapTapped = o.mapId < 0;
    int frames = 0;
    auto last = std::chrono::steady_clock::now();
    while (!engine.quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
      if (o.headless) {
        engine.Frame(frameDt);
      } else {
        if (!window->PumpEvents()) break;  // closed: the quit notification follows the loop
        auto now = std::chrono::steady_clock::now();
        // Real time since the previous pass, including its sleep, so the game keeps pace with the
        // clock.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Frame(dt);
        window->Present();
        int fps = engine::Application::targetFrameRate();
        double budget = 1.0 / (fps > 0 ? fps : 60);
        auto spent = std::chrono::steady_clock::now() - now;
        // Sleeps only for what is left of the frame: at 60 fps the budget is 16.7 ms, so 5 ms of
        // work leaves 11.7 ms. A late frame gives a negative wait and no sleep.
        auto wait = std::chrono::duration<double>(budget) - spent;
        if (wait.count() > 0) std::this_thread::sleep_for(wait);
      }
      ++frames;
      // TapMapCard returns false while there is no such card, so the tap is tried after each frame
      // until it succeeds, then not again.
      if (!mapTapped && app::TapMapCard(o.mapId)) mapTapped = true;
    }
    engine.SendApplicationQuit();
    if (window && !o.screenshot.empty()) {
      if (renderer.SaveScreenshot(o.screenshot)) {
        std::cerr << "screenshot written to " << o.screenshot << "\n";
      } else {
        std::cerr << "could not write the screenshot " << o.screenshot << "\n";
        exitCode = 1;
      }
    }
    if (window) {
      // The renderer was given a plain pointer to the window, so it lets go before the window is
      // destroyed.
      renderer.DetachWindow();
      window.reset();
    }
    nlohmann::ordered_json summary;
    summary["scene"] = engine.activeScene().name();
    summary["frames"] = frames;
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(engine::HashWorldState()));
    summary["hash"] = hash;
    app::AddSummaryFields(summary);
    // Also reached when the window closes or the frame limit runs out before the card appears.
    if (!mapTapped) {
      std::cerr << "no map card with id " << o.mapId << "\n";
      exitCode = 2;
    }
    if (o.headless) std::cout << summary.dump() << std::endl;
  }
  // Without --data-dir a headless run's folder is thrown away; a folder the user named is kept.
  // The preferences are closed before their folder goes.
  if (o.headless && o.dataDir.empty()) {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  return exitCode;
}
