// The headless summary's pet counts of the rivals' rooms and of carried pets.
#include <gtest/gtest.h>

#include "game/bot/BotWorld.h"
#include "game/logic/character/bot/BotManager.h"

using namespace bot_test;

namespace {

using BotSummaryTest = BotWorldTest;

TEST_F(BotSummaryTest, BotRoomPetsWalkingHomeOrWorkingAndCarriedPetsAnywhere) {
  Fresh();
  EXPECT_EQ(BotManager::BotRoomPetCount(), 0);
  EXPECT_EQ(BotManager::CarriedPetCount(), 0);
  PutWorking(own, 0, kGhost);
  PutWorking(Stranger(), 0, kGhost);
  Pet* walking = RoadPet(kBunny);
  walking->GotoRoom(own, own->GetPetSlotAvaiable());
  own->AddPet(walking);
  PutWorking(MyRoom(), 0, kGhost);  // the player's: not a bot room's
  RoadPet(kGhost);                  // on the road: nobody's
  EXPECT_EQ(BotManager::BotRoomPetCount(), 3);
  EXPECT_EQ(BotManager::CarriedPetCount(), 0);

  // Carried out of a bot room and out of the player's: counted as carried only.
  Carry(*map.player, *PutWorking(Stranger(), 1, kDragon));
  Carry(*me, *MyRoom()->listSlot[0]->currentPet.get());
  EXPECT_EQ(BotManager::BotRoomPetCount(), 3);
  EXPECT_EQ(BotManager::CarriedPetCount(), 2);
}

}  // namespace
