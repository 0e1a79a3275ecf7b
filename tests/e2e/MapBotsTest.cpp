// Ten minutes of the garden map with live rivals while the player stands in its room with four
// saved pets and lets its door run out: every second each pet is in one consistent place, the
// rivals take road pets home and carry off at least one of the player's, and the saved room
// record follows the player's room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameMapFixture.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/character/bot/BotManager.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/data/RoomData.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/lock/LockKey.h"

namespace {

using namespace game_map_test;

using MapBotsTest = GameMapTest;

bool Holds(const std::vector<engine::Ref<Pet>>& list, const Pet* pet) {
  return std::any_of(list.begin(), list.end(), [pet](const engine::Ref<Pet>& r) { return r.get() == pet; });
}

// What is wrong with the pets' places now, or "" when nothing is.
std::string PlaceFaults(const std::vector<Pet*>& pets, const std::vector<PetSlot*>& slots) {
  std::string faults;
  const auto& road = PetManager::INSTANCE->listPetInRoad;
  for (Pet* pet : pets) {
    if (pet->sold()) continue;
    const std::string name = pet->gameObject().name + " (state " + std::to_string(static_cast<int>(pet->state)) + ")";
    bool inRoad = Holds(road, pet);
    if ((pet->state == PetState::IN_ROAD) != inRoad) faults += name + ": road list " + (inRoad ? "holds" : "lacks") + " it; ";
    size_t holders = static_cast<size_t>(
        std::count_if(slots.begin(), slots.end(), [pet](const PetSlot* s) { return s->currentPet.get() == pet; }));
    bool placed = pet->state == PetState::GOTO_ROOM || pet->state == PetState::WORKING || pet->state == PetState::IN_STEAL;
    if (placed && (!pet->petSlot || pet->petSlot->currentPet.get() != pet)) faults += name + ": not its slot's pet; ";
    if (holders != (placed ? 1u : 0u)) faults += name + ": held by " + std::to_string(holders) + " slots; ";
    if (pet->state == PetState::IN_STEAL && !pet->characterSteal) faults += name + ": carried by nobody; ";
  }
  return faults;
}

TEST_F(MapBotsTest, TenMinutesOfRivalsAroundAStillPlayerWithFourPets) {
  // The saved room: four working pets in the first slots.
  RoomData saved;
  const int kinds[] = {4, 5, 7, 8};
  for (int i = 0; i < 4; ++i) {
    PetSlotData slot;
    slot.id = i;
    slot.hasPet = true;
    slot.petId = kinds[i];
    saved.listPetSlot.push_back(slot);
  }
  AntiCheatPref::prefix = "garden_";
  AntiCheatPref::SetString(DataManager::KEY_MY_ROOM, saved.ToJson());
  StartGarden(true);
  ASSERT_EQ(RoomManager::MyRoomPetCount(), 4);
  std::vector<engine::Ref<Pet>> mine;
  for (const auto& s : home->listSlot) {
    if (s->HasPet()) mine.emplace_back(s->currentPet.get());
  }
  std::vector<PetSlot*> slots;
  for (const auto& r : RoomManager::INSTANCE->listRoom) {
    for (const auto& s : r->listSlot) slots.push_back(s.get());
  }
  const int botPetsAtStart = BotManager::BotRoomPetCount();

  std::vector<engine::Ref<Pet>> seenOnRoad;
  int roadPetsTakenHome = 0;
  int mineCarriedOff = 0;
  std::vector<engine::Ref<Pet>> counted;
  bool doorRanOut = false;
  for (int second = 1; second <= 600; ++second) {
    world.StepSeconds(1);
    std::vector<Pet*> pets = InScene<Pet>();
    std::string faults = PlaceFaults(pets, slots);
    ASSERT_EQ(faults, "") << "at " << second << " s";
    doorRanOut = doorRanOut || !home->lockKey->isLock;
    for (Pet* pet : pets) {
      if (pet->state == PetState::IN_ROAD && !Holds(seenOnRoad, pet)) seenOnRoad.emplace_back(pet);
      const Room* in = pet->petSlot ? pet->petSlot->room.get() : nullptr;
      bool inBotRoom = in && !in->myRoom && pet->state != PetState::IN_STEAL;
      if (inBotRoom && Holds(seenOnRoad, pet) && !Holds(counted, pet)) {
        counted.emplace_back(pet);
        ++roadPetsTakenHome;
      }
      bool carriedByRival = pet->state == PetState::IN_STEAL && pet->characterSteal.get() != Player::INSTANCE.get();
      if (Holds(mine, pet) && (carriedByRival || inBotRoom) && !Holds(counted, pet)) {
        counted.emplace_back(pet);
        ++mineCarriedOff;
      }
    }
  }
  EXPECT_TRUE(doorRanOut);
  EXPECT_GT(roadPetsTakenHome, 0) << "rivals take road pets home";
  EXPECT_GT(BotManager::BotRoomPetCount(), botPetsAtStart);
  EXPECT_GT(mineCarriedOff, 0) << "a rival carried off one of the player's pets";

  // The saved record is the player's room as it stands, pet for pet.
  auto record = RoomData::FromJson(AntiCheatPref::GetString(DataManager::KEY_MY_ROOM, ""));
  ASSERT_TRUE(record);
  RoomData now = home->GetData();
  ASSERT_EQ(record->listPetSlot.size(), now.listPetSlot.size());
  for (size_t i = 0; i < now.listPetSlot.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(record->listPetSlot[i].id, now.listPetSlot[i].id);
    EXPECT_EQ(record->listPetSlot[i].hasPet, now.listPetSlot[i].hasPet);
    if (now.listPetSlot[i].hasPet) {
      EXPECT_EQ(record->listPetSlot[i].petId, now.listPetSlot[i].petId);
      EXPECT_EQ(record->listPetSlot[i].petVariant, now.listPetSlot[i].petVariant);
    }
  }
}

}  // namespace
