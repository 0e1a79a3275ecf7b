// Walk into a bot's room, face one of its working pets, hold Steal; carry the pet home through
// the own entrance, where it takes a free slot and starts earning for the player.
#include <gtest/gtest.h>

#include "game/actions/RoadFixture.h"

namespace {

using namespace actions_test;
using Mode = ScriptedAds::Rewarded;

class StealRoadTest : public RoadTest {
 protected:
  // The bot room's pets as the bot manager dealt them; the one in the lowest slot.
  Pet* FirstBotPet() {
    for (const auto& s : BotRoom()->listSlot) {
      if (s && s->HasPet()) return s->currentPet.get();
    }
    return nullptr;
  }
  bool Carrying(Pet* pet) const {
    return map.player->isSteal && map.player->petSteal.get() == pet && pet->state == PetState::IN_STEAL;
  }
  // Out of the own room onto the road side, then in front of the pet, facing it.
  bool FacePet(Pet* pet) {
    engine::Vector3 at = pet->transform().position();
    engine::Vector3 home = MyRoom()->transform().position();
    return WalkTo(home.x, -6) && WalkTo(at.x, -6) && WalkTo(at.x, at.z - 6);
  }
  bool WalkHome() {
    engine::Vector3 home = MyRoom()->transform().position();
    return WalkTo(map.player->transform().position().x, -6) && WalkTo(home.x, -6) && WalkTo(home.x, 6);
  }
};

TEST_F(StealRoadTest, HoldStealOnABotPetThenCarryItHomeWhereItEarns) {
  MapOptions options;
  options.withBotManager = true;
  BuildRoadMap(options);
  StealByRewarded(true);
  Pet* pet = FirstBotPet();
  ASSERT_NE(pet, nullptr) << "the bot manager filled the bot's room";
  ASSERT_EQ(pet->state, PetState::WORKING);
  PetSlot* theirSlot = pet->petSlot.get();
  const int kind = pet->spawn->config->id;

  ASSERT_TRUE(FacePet(pet));
  FaceForward();
  ASSERT_TRUE(Until([&] { return Shown(gui->btnStealPet.get()) && gui->lastPetDetected.get() == pet; }, 3))
      << "inside the bot's room, facing its pet";
  EXPECT_FALSE(Shown(gui->btnSell.get()));
  EXPECT_TRUE(gui->iconAdsBtnStealPet->activeInHierarchy()) << "stealing asks for an advertisement";

  Hold(*gui->btnStealPet, 2.5);
  EXPECT_EQ(ads->rewardedShown, 0) << "released early";
  EXPECT_EQ(pet->state, PetState::WORKING);

  Hold(*gui->btnStealPet, 3.1);
  EXPECT_EQ(ads->rewardedShown, 1);
  ASSERT_TRUE(Carrying(pet));
  EXPECT_EQ(pet->characterSteal.get(), map.player.get());
  Frame();
  EXPECT_FALSE(Shown(gui->btnStealPet.get())) << "nothing more to steal while carrying";

  ASSERT_TRUE(WalkHome());
  ASSERT_TRUE(Until([&] { return pet->state == PetState::WORKING; }, 10)) << "the own entrance takes it in";
  EXPECT_FALSE(map.player->isSteal);
  ASSERT_TRUE(pet->petSlot);
  EXPECT_EQ(pet->petSlot->room.get(), MyRoom());
  EXPECT_FALSE(theirSlot->HasPet()) << "gone from the bot's room";
  EXPECT_NE(SavedRoom().find("\"petId\":" + std::to_string(kind)), std::string::npos) << SavedRoom();

  Seconds(3);
  EXPECT_GT(RoomManager::MyRoomPendingCoins(), 0) << "it earns for the player now";
}

TEST_F(StealRoadTest, AFailedAdvertisementLeavesThePetInItsSlot) {
  MapOptions options;
  options.withBotManager = true;
  BuildRoadMap(options);
  StealByRewarded(true);
  ads->mode = Mode::Fail;
  Pet* pet = FirstBotPet();
  ASSERT_NE(pet, nullptr);
  ASSERT_TRUE(FacePet(pet));
  FaceForward();
  ASSERT_TRUE(Until([&] { return Shown(gui->btnStealPet.get()) && gui->lastPetDetected.get() == pet; }, 3));
  Hold(*gui->btnStealPet, 3.1);
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_FALSE(map.player->isSteal);
  EXPECT_EQ(pet->state, PetState::WORKING);
  EXPECT_EQ(pet->petSlot->room.get(), BotRoom());
}

}  // namespace
