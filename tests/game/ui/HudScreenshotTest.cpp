// The game HUD drawn into an offscreen GL window with a toast and the confirmation popup open.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "HudFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiModule.h"
#include "support/Offscreen.h"

namespace hud_test {
namespace {

using namespace engine;

// Owns a world and a real window instead of using the HUD fixture, since this test needs a
// renderer with a GL context.
class HudScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStatics();
    world = std::make_unique<testing_support::TestWorld>();
    std::string error;
    window = testing_support::OpenOffscreenWindow("hud", &error);
    // A machine without GL skips the test. TearDown still runs after a skip, which is why it
    // checks the window first.
    if (!window) GTEST_SKIP() << "no offscreen GL: " << error;
    ASSERT_TRUE(world->engine().GetModule<Renderer>().AttachWindow(window.get(), &error)) << error;
    world->engine().GetModule<UiModule>();
  }
  void TearDown() override {
    // The renderer lets go of the window before the window is destroyed, and the world goes last.
    if (window) world->engine().GetModule<Renderer>().DetachWindow();
    window.reset();
    world.reset();
    ResetStatics();
  }
  std::unique_ptr<testing_support::TestWorld> world;
  std::unique_ptr<Window> window;
};

TEST_F(HudScreenshot, HudToastAndConfirmationPopup) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>();
  camGo->transform().SetPosition({0, 8, -12});
  camGo->transform().LookAt({0, 0, 2});
  auto* floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
  floor->transform().SetLocalScale(Vector3(4));
  floor->GetComponent<MeshRenderer>()->color = Color(0.55f, 0.78f, 0.45f);
  auto* pet = CreatePrimitive(PrimitiveType::Sphere, "Pet");
  pet->transform().SetPosition({-2, 0.5f, 2});
  pet->GetComponent<MeshRenderer>()->color = Color(0.95f, 0.55f, 0.3f);

  GameGUI* gui = HudBuilder::BuildGameHud();
  ASSERT_TRUE(gui);
  world->Step();
  gui->UpdateViewCoin(12500, 250);
  ToastManager::INSTANCE->ShowToast("Not Enough Coin!", 0);
  gui->viewConfirm->ShowPopup("Do you want to sell this pet?", nullptr);
  // Longer than the popup's scale-in, so the panel has its full size when the pixels are read.
  world->StepSeconds(0.4);

  auto png = std::filesystem::temp_directory_path() / "petheist-hud-screenshot.png";
  ASSERT_TRUE(world->engine().GetModule<Renderer>().SaveScreenshot(png.string()));
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(px);
  // The sample points below are fixed pixels of a 1280x720 frame and would hit other widgets at
  // another size.
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  auto at = [&](int x, int y) {  // from the bottom left
    // Image rows run from the top, so y is flipped: at(0, 0) reads row 719, byte 719 * 1280 * 3 =
    // 2760960. The factor 3 matches the three channels requested on loading.
    size_t i = (size_t(h - 1 - y) * w + x) * 3;
    return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
  };
  std::set<std::array<int, 3>> colours;
  // Every seventh pixel in both directions gives 103 * 183 = 18849 samples, enough to tell a drawn
  // scene from a plain fill.
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) colours.insert(at(x, y));
  auto panel = at(340, 300);
  auto header = at(340, 500);
  auto toast = at(360, 660);
  auto coin = at(45, 654);
  auto dimmedFloor = at(640, 60);
  // The samples are copies, so the image can be freed before they are checked.
  stbi_image_free(px);
  std::cout << "screenshot: " << png << "\n";

  EXPECT_GT(colours.size(), 20u) << "not a blank frame";
  // The panel's cream and the header's orange, at full strength over the backdrop.
  EXPECT_NEAR(panel[0], 252, 4);
  EXPECT_NEAR(panel[1], 245, 4);
  EXPECT_NEAR(panel[2], 227, 4);
  EXPECT_GT(header[0], 230);
  EXPECT_LT(header[2], 60);
  // The toast above the popup, dark.
  for (int c : toast) EXPECT_LT(c, 45);
  // The HUD and the world behind the dimming backdrop: still coloured, but darker.
  EXPECT_GT(coin[0], coin[2] + 40) << "gold coin icon";
  // The upper bounds prove the dimming; the channel comparisons prove that the colour still shows
  // through it.
  EXPECT_LT(coin[0], 140);
  EXPECT_GT(dimmedFloor[1], dimmedFloor[2]);
  EXPECT_LT(dimmedFloor[1], 120);
}

}  // namespace
}  // namespace hud_test
