// Runs the game binary offscreen and checks the screenshot shows a drawn scene.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// PETHEIST_BIN from ctest; otherwise the binary the build puts one folder above the tests.
std::string GameBinary() {
  if (const char* env = std::getenv("PETHEIST_BIN"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  auto guess = exe.parent_path().parent_path() / "petheist";
  return !ec && std::filesystem::exists(guess, ec) ? guess.string() : "";
}

TEST(ScreenshotSmoke, OffscreenFrameIsWrittenAndNotBlank) {
  std::string bin = GameBinary();
  ASSERT_FALSE(bin.empty()) << "PETHEIST_BIN is not set and no petheist next to the tests";
  auto dir = std::filesystem::temp_directory_path() / ("petheist-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto png = dir / "frame.png";
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + bin + "' --frames 20 --data-dir '" +
                    (dir / "data").string() + "' --screenshot '" + png.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_EQ(rc, 0) << cmd;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  std::map<uint32_t, int> colours;
  for (int i = 0; i < w * h; ++i) colours[(px[3 * i] << 16) | (px[3 * i + 1] << 8) | px[3 * i + 2]]++;
  stbi_image_free(px);
  int most = 0;
  for (auto& [c, count] : colours) most = std::max(most, count);
  // Whatever the first scene shows, something is drawn over the clear colour: text edges and
  // shading give many colours, and at least 1% of the frame is not the commonest one.
  EXPECT_GE(colours.size(), 20u);
  EXPECT_LT(most, w * h * 99 / 100);
  std::filesystem::remove_all(dir);
}

}  // namespace
