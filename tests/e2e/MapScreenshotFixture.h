#pragma once
// Game-map tests that take pictures: an offscreen window, the pictures' folder
// ($PETHEIST_SHOT_DIR, default a folder in the temp directory) and one drawn frame written as a
// PNG. Skipped where the machine has no offscreen GL.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "GameMapFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/Offscreen.h"

namespace game_map_test {

class MapScreenshotTest : public GameMapTest {
 protected:
  void SetUp() override {
    std::string error;
    window = testing_support::OpenOffscreenWindow(testing::UnitTest::GetInstance()->current_test_suite()->name(),
                                                  &error);
    if (!window) GTEST_SKIP() << "no offscreen GL: " << error;
    GameMapTest::SetUp();
    const char* dir = std::getenv("PETHEIST_SHOT_DIR");
    shots = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path() / "petheist-purchase-road";
    std::filesystem::create_directories(shots);
  }

  // Draws one frame into the window (or `into`, another open window, whose size the screen takes
  // first) and writes it as `name`.png; the simulation otherwise runs without GL.
  std::filesystem::path Shot(const std::string& name, engine::Window* into = nullptr) {
    auto& renderer = world.engine().GetModule<engine::Renderer>();
    std::string error;
    engine::Window* w = into ? into : window.get();
    EXPECT_TRUE(renderer.AttachWindow(w, &error)) << error;
    if (into) engine::Screen::SetSize(w->drawableWidth(), w->drawableHeight());
    world.Step();
    std::filesystem::path file = shots / (name + ".png");
    EXPECT_TRUE(renderer.SaveScreenshot(file.string()));
    renderer.DetachWindow();
    std::cout << "screenshot: " << file.string() << "\n";
    return file;
  }

  // Distinct colours on a sparse grid of the picture (a blank or failed frame has few), and its
  // size where asked.
  static size_t Colours(const std::filesystem::path& file, int* width = nullptr, int* height = nullptr) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    if (!px) return 0;
    std::set<int> seen;
    for (int y = 0; y < h; y += 9)
      for (int x = 0; x < w; x += 9) {
        size_t i = (size_t(y) * w + x) * 3;
        seen.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
      }
    stbi_image_free(px);
    if (width) *width = w;
    if (height) *height = h;
    return seen.size();
  }

  std::unique_ptr<engine::Window> window;
  std::filesystem::path shots;
};

}  // namespace game_map_test
