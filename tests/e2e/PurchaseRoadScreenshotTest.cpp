// The purchase road in the shipped garden map, drawn offscreen at its steps: a pet in front, the
// pet walking home, the pet in its slot, the coins collected on the pad. The pictures go to
// $PETHEIST_SHOT_DIR (default: a folder in the temp directory) for a person to look at; the test
// asserts on what they show.
#include <gtest/gtest.h>

#include <filesystem>

#include "MapScreenshotFixture.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/PetSlotCoin.h"
#include "game/logic/ui/GameGUI.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

class PurchaseRoadScreenshots : public game_map_test::MapScreenshotTest {
 protected:
  static std::string CoinLabel() { return GameGUI::INSTANCE->viewCoin->textTrophy->text; }
};

TEST_F(PurchaseRoadScreenshots, BuyWalkHomeEarnCollect) {
  holdBots = true;  // the rivals stand still
  StartGarden();
  ASSERT_EQ(DataManager::INSTANCE->currentCoin, 100) << "a first game";
  Room* room = home;
  Vector3 at = home->transform().position();
  const float side = Side();  // the rooms stand on both sides of the road

  // Out of the door to the road side, facing the road, until a pet the first coins buy passes.
  Pet* pet = WaitForAffordablePet();
  ASSERT_TRUE(pet);
  fs::path facing = Shot("01-a-pet-in-front");

  const std::string coinBefore = CoinLabel();
  int64_t coins = DataManager::INSTANCE->currentCoin;
  Tap(*gui->btnBuy);
  ASSERT_EQ(pet->state, PetState::GOTO_ROOM);
  PetSlot* slot = pet->petSlot.get();
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->room.get(), room);
  EXPECT_LT(DataManager::INSTANCE->currentCoin, coins);
  auto toSlot = [&] {
    Vector3 d = slot->transform().position() - pet->transform().position();
    d.y = 0;
    return engine::math::Magnitude(d);
  };
  const float startDistance = toSlot();
  LookAlongZ(side);
  world.StepSeconds(0.5);
  fs::path walking = Shot("02-the-pet-walks-home");
  const float midDistance = toSlot();
  EXPECT_LT(midDistance, startDistance - 1) << "walking toward its slot";

  ASSERT_TRUE(Until([&] { return pet->state == PetState::WORKING; }, 30)) << "arrives";
  world.StepSeconds(20);
  fs::path working = Shot("03-the-pet-earns-in-its-slot");
  EXPECT_GT(slot->petSlotCoin->currentCoin, 0) << "coins wait on the pad";

  // Through the own door onto the pad.
  Vector3 pad = slot->petSlotCoin->transform().position();
  ASSERT_TRUE(WalkTo({at.x, 0, side * 9}));
  ASSERT_TRUE(WalkTo({at.x, 0, at.z + side * 4}));
  ASSERT_TRUE(WalkTo(pad));
  world.StepSeconds(0.5);
  fs::path collected = Shot("04-coins-collected");
  EXPECT_GT(DataManager::INSTANCE->currentCoin, coins - pet->spawn->config->buyPrice) << "the pad paid out";
  EXPECT_NE(CoinLabel(), coinBefore);

  for (const fs::path& f : {facing, walking, working, collected}) EXPECT_GT(Colours(f), 40u) << f;
}

}  // namespace
