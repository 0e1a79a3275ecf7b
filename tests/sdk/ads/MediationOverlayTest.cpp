/*
 * Checks what the player sees and touches while an ad is up. The fixture puts a full-screen game
 * button below the overlay and counts its clicks, so a tap that the overlay should take shows up
 * as an unchanged count. Taps go through the event system and need world steps to take effect.
 */
#include <gtest/gtest.h>

#include "AdsMaxFixture.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace adstest {
namespace {

using engine::EventSystem;
using engine::MediationOverlay;
using engine::Vector2;
using engine::Vector3;
using Orvane::OrvaneAdsSdk;
using Orvane::OrvaneConfig;

// Walks from the hit object up through its parents, since a raycast returns a child such as the
// backdrop. A raycast that hits nothing passes null and gives false.
bool UnderOverlay(engine::GameObject* go) {
  for (engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    if (t->gameObject().GetComponent<MediationOverlay>()) return true;
  }
  return false;
}

// A game HUD with one full-screen button, under the overlay.
class MediationOverlayTest : public AdsMaxTest {
 protected:
  void SetUp() override {
    AdsMaxTest::SetUp();
    // Without a unit no app-open ad can load and cover the screen before the ad under test.
    OrvaneConfig::CONFIG().maxAppOpen = "";
    auto* hud = engine::GameObject::CreateWith<engine::RectTransform>("Hud");
    hud->AddComponent<engine::Canvas>()->sortingOrder = 100;
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("GameButton", &hud->transform());
    auto& rt = static_cast<engine::RectTransform&>(go->transform());
    // Anchors at opposite corners with a zero size delta stretch the button over its whole parent.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>()->onClick.AddListener([this] { ++gameClicks; });
  }
  // Press and release fall in separate steps, so the frame between them sees the pointer held
  // down.
  void Tap(Vector2 at) {
    EventSystem::PointerDown(0, at);
    world.Step();
    EventSystem::PointerUp(0, at);
    world.Step();
  }
  Vector2 CentreOf(engine::GameObject& go) {
    // Corners 0 and 2 are diagonal, so their average is the centre.
    Vector3 c[4];
    static_cast<engine::RectTransform&>(go.transform()).GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  int gameClicks = 0;
};

TEST_F(MediationOverlayTest, AFullScreenAdTakesEveryPressAndKeyUntilThePlayerClosesIt) {
  engine::Application::SetHeadless(false);  // the player closes it
  InitAds();
  ASSERT_TRUE(StepUntilTrue([] { return OrvaneAdsSdk::IsRewardedReady(); }, 5));
  Tap({300, 300});
  EXPECT_EQ(gameClicks, 1) << "the game's button works before the ad";

  std::vector<bool> rewards;
  OrvaneAdsSdk::ShowRewarded([&](bool ok) { rewards.push_back(ok); }, "UnlockSlot", {});
  world.Step();
  auto* overlay = MediationOverlay::INSTANCE.get();
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->backdrop()->activeInHierarchy());
  EXPECT_EQ(overlay->titleText()->text, "Advertisement");
  EXPECT_EQ(overlay->countdownText()->text, "Reward in 15");
  EXPECT_FALSE(overlay->closeButton()->gameObject().activeInHierarchy());
  // Two points close to opposite corners and one in the middle show that the backdrop leaves no
  // uncovered edge.
  for (Vector2 at : {Vector2(5, 5), Vector2(640, 360), Vector2(1275, 715)}) {
    EXPECT_TRUE(UnderOverlay(EventSystem::RaycastTop(at))) << at.x << "," << at.y;
  }
  Tap({300, 300});
  EXPECT_EQ(gameClicks, 1) << "the backdrop takes the press";
  engine::Input::SetKey(engine::KeyCode::W, true);
  world.Step();
  // The key was set as held, yet the game must read it as up while the ad is shown.
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::W));

  StepUntil(Now() + 5);
  // The countdown starts at the fixture's 15 s, so 5 s later it reads 10.
  EXPECT_EQ(overlay->countdownText()->text, "Reward in 10");
  // The extra 0.1 s carries the ad just past its 15 s.
  StepUntil(Now() + 10.1);
  ASSERT_TRUE(overlay->closeButton()->gameObject().activeInHierarchy());
  EXPECT_EQ(overlay->countdownText()->text, "Reward earned");
  EXPECT_TRUE(rewards.empty()) << "the ad waits for its close button";

  Tap(CentreOf(overlay->closeButton()->gameObject()));
  world.Step();
  EXPECT_EQ(rewards, std::vector<bool>{true});
  EXPECT_FALSE(overlay->backdrop()->activeInHierarchy());
  Tap({300, 300});
  // One click from before the ad and one from after it; the tap during the ad added none.
  EXPECT_EQ(gameClicks, 2);
  engine::Input::SetKey(engine::KeyCode::W, true);
  world.Step();
  EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::W)) << "keys reach the game again";
  // Key state is static, so a key left down would reach the next test.
  engine::Input::ReleaseAllKeys();
}

TEST_F(MediationOverlayTest, ShownBannerAndMediumRectangleReserveTheirStrips) {
  InitAds();
  StepUntil(Now() + 2);
  auto* overlay = MediationOverlay::INSTANCE.get();
  // StripObject gives null for a view that exists but is hidden, so a strip object stands for a
  // visible view.
  EXPECT_FALSE(overlay->StripObject("b")) << "created hidden";
  OrvaneAdsSdk::ShowBanner();
  manager().ShowMREC(Orvane::AdsViewPosition::TopRight);
  world.Step();
  auto* banner = overlay->StripObject("b");
  auto* mrec = overlay->StripObject("m");
  ASSERT_TRUE(banner);
  ASSERT_TRUE(mrec);
  Vector3 c[4];
  static_cast<engine::RectTransform&>(banner->transform()).GetWorldCorners(c);
  // Corner 0 is the bottom left and corner 2 the top right: the banner spans the full width and
  // the lowest 50 units.
  EXPECT_FLOAT_EQ(c[0].x, 0);
  EXPECT_FLOAT_EQ(c[0].y, 0);
  EXPECT_FLOAT_EQ(c[2].x, static_cast<float>(engine::Screen::width()));
  EXPECT_FLOAT_EQ(c[2].y, 50);
  static_cast<engine::RectTransform&>(mrec->transform()).GetWorldCorners(c);
  EXPECT_FLOAT_EQ(c[2].x, static_cast<float>(engine::Screen::width()));
  EXPECT_FLOAT_EQ(c[2].y, static_cast<float>(engine::Screen::height()));
  EXPECT_FLOAT_EQ(c[0].x, engine::Screen::width() - 300.f);
  // Height 25 is the middle of the 50 unit strip, where the game button also lies.
  Tap({640, 25});
  EXPECT_EQ(gameClicks, 0) << "a press on the banner is the banner's";

  OrvaneAdsSdk::HideBanner();
  manager().HideMREC();
  world.Step(2);
  EXPECT_FALSE(overlay->StripObject("b"));
  EXPECT_FALSE(overlay->StripObject("m"));
}

}  // namespace
}  // namespace adstest
