#pragma once
// The screen the game draws on: size in pixels and density. Headless runs and tests use a virtual
// 1280x720 screen at 160 dpi; 160 is also the density when the system reports none.
namespace engine {

class Screen {
 public:
  static constexpr float kFallbackDpi = 160.f;
  static int width();
  static int height();
  static float dpi();
  static bool fullScreen();
  // Set by the window (or a test); a density of 0 or less means "unknown".
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetFullScreen(bool on);
  static void Reset();  // back to the virtual screen
};

}  // namespace engine
