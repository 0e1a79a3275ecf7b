// The sale road in each shipped map: buy a passing pet with the first coins, follow it home, face
// it in its slot and hold Sell; "no" keeps it, "yes" sells it for its price.
#include <gtest/gtest.h>

#include "GameMapFixture.h"
#include "game/common/AntiCheatPref.h"
#include "game/common/AppUtils.h"
#include "game/logic/character/player/BtnLoadingProgress.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/ui/GameGUI.h"
#include "game/logic/ui/ViewConfirm.h"

namespace {

using namespace game_map_test;
using engine::Vector3;

class MapSellTest : public GameMapTest, public testing::WithParamInterface<int> {};

TEST_P(MapSellTest, BuyAPetThenSellItFromItsSlot) {
  holdBots = true;  // the rivals stand still
  StartMap(GetParam());
  Pet* pet = WaitForAffordablePet();
  ASSERT_TRUE(pet) << "a pet the first coins buy passes";
  Tap(*gui->btnBuy);
  ASSERT_EQ(pet->state, PetState::GOTO_ROOM);
  ASSERT_TRUE(Until([&] { return pet->state == PetState::WORKING; }, 30));
  const int64_t price = pet->spawn->config->sellPrice;

  // Home, in front of the pet's slot, facing it.
  Vector3 local = home->transform().InverseTransformPoint(pet->petSlot->transform().position());
  LookAlongZ(Side());
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, -3})));
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, 3})));
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({local.x, 0, 3})));
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({local.x, 0, local.z - 4})));
  Step(engine::KeyCode::W);
  ASSERT_TRUE(Until([&] { return Shown(gui->btnSell.get()) && gui->lastPetDetected.get() == pet; }, 3));
  EXPECT_EQ(gui->textPriceSell->text, AppUtils::ToSortString(static_cast<float>(price)));

  ViewConfirm* confirm = GameGUI::INSTANCE->viewConfirm.get();
  Hold(*gui->btnSell, 3.1);
  ASSERT_TRUE(confirm->gameObject().activeSelf());
  EXPECT_EQ(confirm->textContent->text, "Do you want to sell this pet?");
  world.StepSeconds(0.5);
  Tap(*confirm->btnNo);
  world.StepSeconds(0.5);
  EXPECT_FALSE(pet->sold()) << "no keeps it";

  const int64_t coins = DataManager::INSTANCE->currentCoin;
  Hold(*gui->btnSell, 3.1);
  world.StepSeconds(0.5);
  ASSERT_TRUE(confirm->gameObject().activeSelf());
  Tap(*confirm->btnYes);
  EXPECT_TRUE(pet->sold());
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, coins + price);
  EXPECT_EQ(AntiCheatPref::GetLong(DataManager::KEY_COIN, -1), coins + price);
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, MapSellTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 0 ? "Garden" : "Harbor"; });

}  // namespace
