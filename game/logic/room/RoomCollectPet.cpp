/*
 * Sorts pets arriving at a room's entrance by their state: a stolen pet may change rooms, a pet
 * walking home takes its slot, and other states are ignored.
 */
#include "game/logic/room/RoomCollectPet.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/room/Room.h"

void RoomCollectPet::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Pet")) return;
  Pet* pet = other.gameObject().GetComponent<Pet>();
  Room* home = room.get();
  if (!pet || !home) return;
  if (home->myRoom) engine::Debug::Log("Room Collect Pet: " + pet->gameObject().name);
  if (pet->state == PetState::IN_STEAL) {
    CharacterBase* thief = pet->characterSteal.get();
    Room* thiefRoom = thief ? thief->room.get() : nullptr;
    // Only the entrance of the thief's own room completes the theft.
    if (thiefRoom && thiefRoom->id == home->id) pet->ChangeRoom(home);
  } else if (pet->state == PetState::GOTO_ROOM) {
    pet->SetInPetSlot();
  }
}
