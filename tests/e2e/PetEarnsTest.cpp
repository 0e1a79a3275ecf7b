// A pet taken off the road walks into the player's room, earns, and the player collects its
// coins by stepping onto the slot's pad.
#include <gtest/gtest.h>

#include "game/room/PetWorld.h"

using namespace pet_world;

namespace {

using PetEarnsTest = PetWorldTest;

TEST_F(PetEarnsTest, PetWalksHomeEarnsAndThePlayerCollectsOnThePad) {
  BuildMap();
  world.Step(1);
  Room* mine = MyRoom();
  ASSERT_NE(mine, nullptr);

  Pet* pet = MakePet(kBunny);  // 25 coins a second
  pet->SetInRoad(map.roadStart.get(), map.roadFinish.get());
  world.StepSeconds(0.5);
  PetSlot* slot = mine->GetPetSlotAvaiable();
  ASSERT_NE(slot, nullptr);
  pet->GotoRoom(mine, slot);
  mine->AddPet(pet);
  EXPECT_EQ(PetManager::RoadPetCount(), 0);
  EXPECT_EQ(RoomManager::MyRoomPetCount(), 1) << "the slot is taken while the pet walks";
  EXPECT_FALSE(slot->petSlotCoin->working);

  int frames = 0;
  // The cap of 600 frames ends the loop even if the pet never arrives, so a stuck pet fails the
  // assertion below instead of hanging the run.
  while (pet->state != PetState::WORKING && frames < 60 * 10) {
    world.Step(1);
    ++frames;
  }
  ASSERT_EQ(pet->state, PetState::WORKING) << "reached the entrance by walking";
  EXPECT_NEAR(glm::distance(pet->transform().position(), slot->petParent->position()), 0.f, 1e-3f);

  // The extra 0.05 seconds keeps the third one-second payout clear of frame rounding: 3 x 25 = 75,
  // with the fourth not yet due.
  world.StepSeconds(3.05);
  EXPECT_EQ(RoomManager::MyRoomPendingCoins(), 75);

  // Read after the earning time, so the difference below holds only what the pad pays out.
  int64_t before = map.data->currentCoin;
  Player* player = map.player.get();
  player->transform().SetPosition(slot->petSlotCoin->transform().position() - engine::Vector3(0, 0.5f, 0));
  world.Step(3);
  EXPECT_EQ(map.data->currentCoin - before, 112) << "75 x 1.5, truncated";
  EXPECT_EQ(slot->petSlotCoin->currentCoin, 0);
  EXPECT_NE(SavedRoom().find("\"hasPet\":true,\"petId\":1,\"petVariant\":0,\"currentCoin\":0"), std::string::npos);

  // At 60 frames a second this adds half a second, about 3.6 seconds of work in total, so a fourth
  // payout at 4 seconds cannot blur the check.
  world.Step(30);
  EXPECT_EQ(map.data->currentCoin - before, 112) << "standing on the pad pays once";
}

}  // namespace
