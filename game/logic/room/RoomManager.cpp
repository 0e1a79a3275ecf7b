/*
 * Pairs characters with rooms at random and answers questions about the player's room. Awake
 * publishes the singleton and makes the pairs at once, so myRoom is set before the rooms load
 * their saved pets in Start. The static queries go through MyRoom and return null or zero while
 * there is no manager or no player room.
 */
#include "game/logic/room/RoomManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/common/AppUtils.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/PetSlotCoin.h"
#include "game/logic/room/Room.h"

engine::Ref<RoomManager> RoomManager::INSTANCE;

void RoomManager::Awake() {
  INSTANCE = this;
  RandomCharacterWithRoom();
}

void RoomManager::RandomCharacterWithRoom() {
  AppUtils::Shuffle(listCharacter);
  if (listRoom.size() != listCharacter.size()) {
    engine::Debug::LogError("RoomManager: " + std::to_string(listRoom.size()) + " rooms for " +
                            std::to_string(listCharacter.size()) + " characters");
  }
  // Surplus entries on either side stay unpaired: 5 rooms and 7 characters make 5 pairs, and the
  // shuffle decides which two characters get no room.
  size_t pairs = std::min(listRoom.size(), listCharacter.size());
  for (size_t i = 0; i < pairs; ++i) {
    Room* room = listRoom[i].get();
    CharacterBase* character = listCharacter[i].get();
    if (!room || !character) continue;
    room->SetCharacter(character);
    character->room = room;
    if (dynamic_cast<Player*>(character)) room->myRoom = true;
  }
}

Room* RoomManager::MyRoom() {
  RoomManager* manager = INSTANCE.get();
  if (!manager) return nullptr;
  for (const auto& room : manager->listRoom) {
    if (room && room->myRoom) return room.get();
  }
  return nullptr;
}

int RoomManager::MyRoomPetCount() {
  Room* room = MyRoom();
  if (!room) return 0;
  int count = 0;
  for (const auto& slot : room->listSlot) {
    if (slot && slot->HasPet()) ++count;
  }
  return count;
}

int64_t RoomManager::MyRoomPendingCoins() {
  Room* room = MyRoom();
  if (!room) return 0;
  int64_t total = 0;
  for (const auto& slot : room->listSlot) {
    // Pads count even when their slot holds no pet.
    if (slot && slot->petSlotCoin) total += slot->petSlotCoin->currentCoin;
  }
  return total;
}
