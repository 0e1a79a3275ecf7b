// Back home from the settings popup and into the map again: the second visit is a whole game
// (one player, its HUD bound to the new objects, the saved coins kept, the road alive).
#include <gtest/gtest.h>

#include "GameMapFixture.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/ui/GameGUI.h"
#include "game/logic/ui/ViewSetting.h"

namespace {

using namespace game_map_test;

using MapReturnTest = GameMapTest;

TEST_F(MapReturnTest, HomeFromTheSettingsAndBackIntoTheMapPlaysAgain) {
  holdBots = true;  // the rivals stand still
  StartGarden(true);
  Pet* pet = WaitForAffordablePet();
  ASSERT_TRUE(pet);
  Tap(*gui->btnBuy);
  const int64_t coins = DataManager::INSTANCE->currentCoin;
  ASSERT_LT(coins, 100);
  world.StepSeconds(2);

  Tap(*GameGUI::INSTANCE->btnSetting);
  world.StepSeconds(0.5);
  ViewSetting* settings = GameGUI::INSTANCE->viewSetting.get();
  ASSERT_TRUE(settings && settings->gameObject().activeSelf() && settings->btnHome);
  Tap(*settings->btnHome);
  world.StepSeconds(1);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Home");
  EXPECT_FALSE(Player::INSTANCE) << "the map's objects are gone with it";

  ASSERT_TRUE(GameScenes::TapMapCard(0));
  world.StepSeconds(1);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game Garden Heist");
  ASSERT_TRUE(Player::INSTANCE && Player::INSTANCE->playerGUI);
  gui = Player::INSTANCE->playerGUI.get();
  home = Player::INSTANCE->room.get();
  ASSERT_TRUE(home);
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, coins) << "the coins were saved";
  EXPECT_EQ(RoomManager::MyRoomPetCount(), 1) << "the bought pet is back in the own room";
  EXPECT_EQ(GameGUI::INSTANCE->viewCoin->textTrophy->text, std::to_string(coins));

  // The new HUD drives the new player: a second purchase works.
  Pet* second = WaitForAffordablePet();
  ASSERT_TRUE(second) << "the road lives and the HUD sees it";
  Tap(*gui->btnBuy);
  EXPECT_EQ(second->state, PetState::GOTO_ROOM);
  EXPECT_LT(DataManager::INSTANCE->currentCoin, coins);
}

}  // namespace
