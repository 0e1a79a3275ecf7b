// The home screen at other window sizes: its canvas is laid out in units of a 1280x720 screen and
// scaled to fit, so every map card lies inside the screen, at 800x600 as at 1920x1080.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameMapFixture.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/logic/home/HomeScene.h"
#include "game/logic/home/ItemMiniGame.h"

namespace {

class HomeLayout : public game_map_test::GameMapTest, public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    GameMapTest::TearDown();
  }
  // Bounds of a widget on the screen, in pixels: min x, min y, max x, max y.
  static std::array<float, 4> Bounds(const engine::Component& c) {
    engine::Vector3 k[4];
    static_cast<const engine::RectTransform&>(c.transform()).GetWorldCorners(k);
    return {std::min(k[0].x, k[2].x), std::min(k[0].y, k[2].y), std::max(k[0].x, k[2].x), std::max(k[0].y, k[2].y)};
  }
};

TEST_P(HomeLayout, EveryCardLiesInsideTheScreen) {
  auto [w, h] = GetParam();
  engine::Screen::SetSize(w, h);
  ASSERT_TRUE(GameScenes::Register());
  engine::SceneManager::LoadScene(1);
  world.Step();
  world.Step();
  auto cards = InScene<ItemMiniGame>();
  ASSERT_EQ(cards.size(), 3u) << "the shipped maps";
  const float scale = std::min(w / 1280.f, h / 720.f);
  EXPECT_FLOAT_EQ(engine::Canvas::ScreenScale(), scale);
  for (ItemMiniGame* card : cards) {
    SCOPED_TRACE(card->config ? card->config->name : "?");
    auto b = Bounds(*card);
    EXPECT_GE(b[0], 0.f);
    EXPECT_GE(b[1], 0.f);
    EXPECT_LE(b[2], float(w));
    EXPECT_LE(b[3], float(h));
    // Cards keep their designed size in reference units: 300 wide.
    EXPECT_NEAR(b[2] - b[0], 300.f * scale, 0.01f);
    // The name label inside the card, not cut by the screen's edge.
    auto n = Bounds(*card->textName);
    EXPECT_GE(n[0], 0.f);
    EXPECT_LE(n[2], float(w));
  }
  // The settings button stays in the top right corner, on the screen.
  HomeScene* home = InScene<HomeScene>().at(0);
  auto s = Bounds(*home->btnSetting);
  EXPECT_LE(s[2], float(w));
  EXPECT_LE(s[3], float(h));
  EXPECT_GT(s[0], w * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HomeLayout,
                         testing::Values(std::pair{800, 600}, std::pair{1920, 1080}, std::pair{1280, 720},
                                         std::pair{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
