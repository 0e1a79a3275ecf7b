// The garden map's red pets are given only for an advertisement: meet one on the road, tap its
// button, and it walks home without costing a coin.
#include <gtest/gtest.h>

#include "GameMapFixture.h"
#include "engine/services/MediationService.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/room/PetSlot.h"

namespace {

using namespace game_map_test;
using engine::Vector3;

class MapRedPetTest : public GameMapTest {
 protected:
  Pet* RedOnTheRoad() const {
    for (const auto& p : PetManager::INSTANCE->listPetInRoad) {
      if (p && p->state == PetState::IN_ROAD && p->spawn->variant == PetVariant::RED &&
          p->transform().position().x < 20) {
        return p.get();
      }
    }
    return nullptr;
  }
};

TEST_F(MapRedPetTest, ARedPetWalksHomeForAnAdvertisementAndNoCoins) {
  holdBots = true;  // the rivals stand still
  StartGarden(true);
  LookAlongZ(Side());
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, -6})));
  ASSERT_TRUE(Until([&] { return RedOnTheRoad() != nullptr; }, 60 * 30)) << "one pet in a hundred is red";
  Pet* red = RedOnTheRoad();

  // Ahead of it at the road side, facing the road (pets walk toward +x).
  ASSERT_TRUE(WalkTo({red->transform().position().x + 12, 0, Side() * 6}));
  LookAlongZ(-Side());
  Step(engine::KeyCode::W);
  ASSERT_TRUE(Until([&] { return Shown(gui->btnBuyRewarded.get()) && gui->lastPetDetected.get() == red; }, 20))
      << "the red pet passes in front";
  EXPECT_FALSE(Shown(gui->btnBuy.get())) << "no coin price for a red pet";

  const int64_t coins = DataManager::INSTANCE->currentCoin;
  Tap(*gui->btnBuyRewarded);
  world.StepSeconds(0.5);  // the advertisement shows and closes by itself headless
  EXPECT_EQ(engine::MediationService::CallsStartingWith("show REWARDED").size(), 1u);
  EXPECT_EQ(red->state, PetState::GOTO_ROOM);
  ASSERT_TRUE(red->petSlot);
  EXPECT_EQ(red->petSlot->room.get(), home);
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, coins);
  ASSERT_TRUE(Until([&] { return red->state == PetState::WORKING; }, 30)) << "walks home";
}

}  // namespace
