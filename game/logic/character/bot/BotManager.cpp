/*
 * Stocks the rooms not marked myRoom with randomly drawn pets at start, and counts pets by state
 * for reports. InitBot works once through the room list and needs the room manager, the pet
 * manager and the pet table to be present by then; otherwise it does nothing. Both counts go
 * through the slots, so a pet that stands in no slot is not counted.
 */
#include "game/logic/character/bot/BotManager.h"

#include "engine/core/Random.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/RoomManager.h"

engine::Ref<BotManager> BotManager::INSTANCE;

void BotManager::Start() { InitBot(); }

void BotManager::InitBot() {
  RoomManager* rooms = RoomManager::INSTANCE.get();
  PetManager* pets = PetManager::INSTANCE.get();
  const PetConfigManager* table = PetManager::PetTable();
  if (!rooms || !pets || !table) return;
  for (const auto& roomRef : rooms->listRoom) {
    Room* room = roomRef.get();
    if (!room || room->myRoom) continue;
    int slotCount = static_cast<int>(room->listSlot.size());
    // The upper bound is exclusive, hence the + 1: four slots give 0 to 4 tries, and the first
    // slots of the list are used. A skipped slot uses up its try.
    int count = engine::Random::Range(0, slotCount + 1);
    for (int i = 0; i < count; ++i) {
      PetSlot* slot = room->listSlot[static_cast<size_t>(i)].get();
      if (!slot) continue;
      // A rarity without pet kinds leaves this slot empty; the next slots still draw.
      auto spawn = table->GetRandomPetSpawn();
      if (!spawn) continue;
      Pet* pet = pets->InitPet(std::move(spawn));
      if (!pet) continue;
      slot->InitWithPet(pet, 0);
      pet->InitInPetSlot(slot);
    }
  }
}

namespace {

// Calls `counts` only with a live room and pet, so the predicates need no null checks.
template <class F>
int CountSlotPets(F&& counts) {
  RoomManager* rooms = RoomManager::INSTANCE.get();
  if (!rooms) return 0;
  int count = 0;
  for (const auto& roomRef : rooms->listRoom) {
    const Room* room = roomRef.get();
    if (!room) continue;
    for (const auto& slotRef : room->listSlot) {
      const PetSlot* slot = slotRef.get();
      const Pet* pet = slot ? slot->currentPet.get() : nullptr;
      if (pet && counts(*room, *pet)) ++count;
    }
  }
  return count;
}

}  // namespace

int BotManager::BotRoomPetCount() {
  return CountSlotPets([](const Room& room, const Pet& pet) {
    return !room.myRoom && (pet.state == PetState::GOTO_ROOM || pet.state == PetState::WORKING);
  });
}

// Unlike BotRoomPetCount, this includes pets taken from the player's room.
int BotManager::CarriedPetCount() {
  return CountSlotPets([](const Room&, const Pet& pet) { return pet.state == PetState::IN_STEAL; });
}
