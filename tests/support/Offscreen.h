#pragma once
// A 1280x720 window on SDL's offscreen driver, for tests that draw (targets linking the renderer).
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace testing_support {

// Null, with the reason in `error`, where the machine has no offscreen GL.
inline std::unique_ptr<engine::Window> OpenOffscreenWindow(const std::string& title, std::string* error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return engine::Window::Open({1280, 720, false, title}, error);
}

}  // namespace testing_support
