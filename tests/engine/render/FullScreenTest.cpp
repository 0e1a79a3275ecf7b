// A full-screen window on the offscreen driver, asked for a size other than the desktop's: the
// window is made at the desktop's size, and the screen the UI lays out for is the window's real
// drawable size.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

TEST(FullScreen, TheScreenIsTheWindowsRealDrawableSize) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto window = Window::Open({800, 600, true, "full screen"}, &error);
  if (!window) GTEST_SKIP() << "no offscreen GL: " << error;
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
  ASSERT_FALSE(desktop.w == 800 && desktop.h == 600) << "the test needs a desktop of another size";
  EXPECT_EQ(window->drawableWidth(), desktop.w);
  EXPECT_EQ(window->drawableHeight(), desktop.h);
  testing_support::TestWorld world;
  auto& renderer = world.engine().GetModule<Renderer>();
  ASSERT_TRUE(renderer.AttachWindow(window.get(), &error)) << error;
  window->PumpEvents();
  world.Step();
  EXPECT_EQ(Screen::width(), window->drawableWidth());
  EXPECT_EQ(Screen::height(), window->drawableHeight());
  EXPECT_TRUE(Screen::fullScreen());
  renderer.DetachWindow();
  Screen::Reset();
}

}  // namespace
