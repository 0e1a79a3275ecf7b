// The garden map's steal road: into a rival's room once its door opens, hold Steal on one of the
// pets the bot manager gave it, watch the advertisement, carry the pet home through the own door.
#include <gtest/gtest.h>

#include "GameMapFixture.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/MediationService.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/player/BtnLoadingProgress.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/lock/LockKey.h"

namespace {

using namespace game_map_test;
using engine::Vector3;

class MapStealTest : public GameMapTest {
 protected:
  // The rival room with working pets nearest to the own room, and its pet in the lowest slot.
  std::pair<Room*, Pet*> NearestRivalPet() const {
    Room* best = nullptr;
    Pet* pet = nullptr;
    float bestD = 1e9f;
    for (const auto& r : RoomManager::INSTANCE->listRoom) {
      if (r.get() == home) continue;
      for (const auto& s : r->listSlot) {
        if (!s || !s->HasPet()) continue;
        float d = engine::math::Distance(r->transform().position(), home->transform().position());
        if (d < bestD) bestD = d, best = r.get(), pet = s->currentPet.get();
        break;
      }
    }
    return {best, pet};
  }
  Vector3 In(const Room& room, float x, float z) const { return room.transform().TransformPoint({x, 0, z}); }
  float SideOf(const Room& room) const { return room.transform().position().z > 0 ? 1.f : -1.f; }
};

TEST_F(MapStealTest, HoldStealInARivalsRoomThenCarryThePetHome) {
  holdBots = true;  // the rivals stand still
  StartGarden(true);
  auto [rival, pet] = NearestRivalPet();
  ASSERT_TRUE(rival && pet) << "the bot manager gave the rivals working pets";
  ASSERT_EQ(pet->state, PetState::WORKING);
  PetSlot* theirSlot = pet->petSlot.get();
  const int kind = pet->spawn->config->id;
  Vector3 local = rival->transform().InverseTransformPoint(pet->transform().position());

  // Out of the own room and to the rival's door, which opens when its first lock runs out.
  LookAlongZ(Side());
  ASSERT_TRUE(WalkTo(In(*home, 0, -5)));
  ASSERT_TRUE(WalkTo(In(*rival, 0, -5)));
  ASSERT_TRUE(Until([&] { return !rival->lockKey->isLock; }, 70));
  LookAlongZ(SideOf(*rival));
  ASSERT_TRUE(WalkTo(In(*rival, 0, 3)));
  ASSERT_TRUE(WalkTo(In(*rival, local.x, 3)));
  ASSERT_TRUE(WalkTo(In(*rival, local.x, local.z - 3.5f)));
  Step(engine::KeyCode::W);
  ASSERT_TRUE(Until([&] { return Shown(gui->btnStealPet.get()) && gui->lastPetDetected.get() == pet; }, 3))
      << "facing the rival's pet";

  Hold(*gui->btnStealPet, 3.1);
  world.StepSeconds(1);  // the rewarded advertisement shows and closes by itself headless
  EXPECT_EQ(engine::MediationService::CallsStartingWith("show REWARDED").size(), 1u);
  ASSERT_TRUE(Player::INSTANCE->isSteal);
  ASSERT_EQ(Player::INSTANCE->petSteal.get(), pet);
  EXPECT_EQ(pet->state, PetState::IN_STEAL);

  // Home through both doors, the pet held over the player's head.
  ASSERT_TRUE(WalkTo(In(*rival, local.x, 3)));
  ASSERT_TRUE(WalkTo(In(*rival, 0, 3)));
  ASSERT_TRUE(WalkTo(In(*rival, 0, -5)));
  ASSERT_TRUE(WalkTo(In(*home, 0, -5)));
  ASSERT_TRUE(WalkTo(In(*home, 0, 5)));
  ASSERT_TRUE(Until([&] { return pet->state == PetState::WORKING; }, 10)) << "the own entrance takes it in";
  EXPECT_FALSE(Player::INSTANCE->isSteal);
  ASSERT_TRUE(pet->petSlot);
  EXPECT_EQ(pet->petSlot->room.get(), home);
  EXPECT_FALSE(theirSlot->HasPet());
  const std::string record = AntiCheatPref::GetString(DataManager::KEY_MY_ROOM, "");
  EXPECT_NE(record.find("\"petId\":" + std::to_string(kind)), std::string::npos) << record;
}

}  // namespace
