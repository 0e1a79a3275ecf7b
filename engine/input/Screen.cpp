/*
 * Holds screen size, density and the full-screen flag in one static state, which the setters
 * change and Reset puts back to its defaults.
 */
#include "engine/input/Screen.h"

namespace engine {
namespace {
struct State {
  int width = 1280, height = 720;
  float dpi = Screen::kFallbackDpi;
  bool full = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
bool Screen::fullScreen() { return S().full; }
void Screen::SetSize(int w, int h) {
  // Both or neither: SetSize(800, 0) keeps the old width and height.
  if (w > 0 && h > 0) {
    S().width = w;
    S().height = h;
  }
}
void Screen::SetDpi(float d) { S().dpi = d > 0 ? d : kFallbackDpi; }
void Screen::SetFullScreen(bool on) { S().full = on; }
void Screen::Reset() { S() = State{}; }

}  // namespace engine
