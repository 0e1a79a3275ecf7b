// The program started on the SDK's own scenes with --scene, headless and offscreen.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace {

testing_support::CommandResult RunProgram(const std::string& args) {
  return testing_support::RunCommand(testing_support::PetheistBinary() + " " + args + " 2>/dev/null");
}

TEST(SdkScenesRun, SceneOptionStartsOnTheNamedScene) {
  struct Case {
    std::string args;
    int code;
    std::string scene;  // empty: no summary
  };
  // The splash waits timeLoading = 3 s: at 2 s the program is still on it, at 5 s it has moved on.
  const Case cases[] = {
      {"--headless --scene OrvaneSplash --seconds 2", 0, "OrvaneSplash"},
      {"--headless --scene OrvaneSplash --seconds 5", 0, "Home"},  // moved on to the game's home
      {"--headless --scene OrvaneTest --seconds 2", 0, "OrvaneTest"},
      {"--headless --scene Home --frames 10", 0, "Home"},
      {"--headless --scene NoSuchScene --frames 10", 2, ""},
      {"--scene NoSuchScene", 2, ""},  // refused before any window opens
  };
  for (const auto& c : cases) {
    auto r = RunProgram(c.args);
    EXPECT_EQ(r.code, c.code) << c.args;
    // A refused scene must leave standard output empty, so there is nothing to parse.
    if (c.scene.empty()) {
      EXPECT_TRUE(r.out.empty()) << c.args;
      continue;
    }
    // With false as the third argument bad JSON gives a discarded value and not an exception, so
    // the next check can print the output.
    auto summary = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << c.args << ": " << r.out;
    EXPECT_EQ(summary["scene"], c.scene) << c.args;
  }
}

TEST(SdkScenesRun, EachSdkSceneIsDrawnOffscreen) {
  // The process id keeps test programs running at the same time out of each other's directory. A
  // failed ASSERT returns before the removal at the end, so the pictures then stay.
  auto dir = std::filesystem::temp_directory_path() / ("petheist-sdk-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (std::string scene : {"OrvaneSplash", "OrvaneTest"}) {
    auto png = dir / (scene + ".png");
    // The two drivers let the program run without a display or a sound device. Its own data
    // directory keeps it off any real saved game, and the quotes allow spaces in the paths.
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + testing_support::PetheistBinary() +
                      "' --scene " + scene + " --frames 20 --data-dir '" + (dir / "data").string() +
                      "' --screenshot '" + png.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the picture holds, which the 3 * i
    // indexing below needs; n receives the picture's own count.
    unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << scene;
    std::map<uint32_t, int> colours;
    // Packs a pixel into one key, so 255, 128, 0 becomes 0xFF8000, and counts how often each
    // colour occurs.
    for (int i = 0; i < w * h; ++i) colours[(px[3 * i] << 16) | (px[3 * i + 1] << 8) | px[3 * i + 2]]++;
    stbi_image_free(px);
    int most = 0;
    for (auto& [c, count] : colours) most = std::max(most, count);
    // Text over the background: many colours, and the background is not the whole frame.
    EXPECT_GE(colours.size(), 20u) << scene;
    // Multiplied before dividing, since 99 / 100 alone is 0 in integers. A frame of 1280 by 720
    // has 921600 pixels, so the commonest colour must cover fewer than 912384.
    EXPECT_LT(most, w * h * 99 / 100) << scene;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
