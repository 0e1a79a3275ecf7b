// The garden map's coin box: walk to it, face it, watch an advertisement, get the level's coins.
#include <gtest/gtest.h>

#include "GameMapFixture.h"
#include "engine/services/MediationService.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/booster/CoinRewardedInMap.h"
#include "game/logic/ui/ToastManager.h"

namespace {

using namespace game_map_test;
using engine::Vector3;

using MapCoinBoxTest = GameMapTest;

TEST_F(MapCoinBoxTest, FaceTheCoinBoxAndTakeItsRewardForAnAdvertisement) {
  StartGarden(true);
  std::vector<CoinRewardedInMap*> boxes = InScene<CoinRewardedInMap>();
  ASSERT_FALSE(boxes.empty());
  CoinRewardedInMap* box = boxes.front();
  Vector3 at = box->transform().position();
  const float boxSide = at.z > 0 ? 1.f : -1.f;

  // Out of the own room, across to the box's side of the road, then in front of it.
  LookAlongZ(Side());
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, -5})));
  ASSERT_TRUE(WalkTo({at.x, 0, boxSide * 3}));
  LookAlongZ(boxSide);
  ASSERT_TRUE(WalkTo({at.x, 0, at.z - boxSide * 4}));
  Step(engine::KeyCode::W);
  ASSERT_TRUE(Until([&] { return Shown(gui->btnGetCoinRewarded.get()); }, 3)) << "facing the box";
  EXPECT_EQ(gui->textCoinRewarded->text, "50K");

  const int64_t coins = DataManager::INSTANCE->currentCoin;
  Tap(*gui->btnGetCoinRewarded);
  world.StepSeconds(1);  // the advertisement shows and closes by itself headless
  EXPECT_EQ(engine::MediationService::CallsStartingWith("show REWARDED").size(), 1u);
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, coins + 50000);
  EXPECT_EQ(AntiCheatPref::GetLong(DataManager::KEY_COIN, -1), coins + 50000);
  EXPECT_EQ(ToastManager::INSTANCE->toastText->text, "You get 50K money");
}

}  // namespace
