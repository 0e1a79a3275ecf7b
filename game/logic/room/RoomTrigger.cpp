/*
 * Keeps two flags on a character up to date as it enters and leaves a room's volume. Entering sets
 * exactly one of them by comparing room ids, and leaving clears both, so both being false means
 * the character is outside.
 */
#include "game/logic/room/RoomTrigger.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/room/Room.h"

void RoomTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Character")) return;
  CharacterBase* character = other.gameObject().GetComponent<CharacterBase>();
  Room* volume = room.get();
  if (!character || !volume) return;
  Room* own = character->room.get();
  // A character that has no room is treated as standing in another's.
  character->inMyRoom = own && own->id == volume->id;
  character->inOtherRoom = !character->inMyRoom;
  if (character->isPlayer) {
    engine::Debug::Log(std::string("inMyRoom: ") + (character->inMyRoom ? "True" : "False"));
    engine::Debug::Log(std::string("inOtherRoom: ") + (character->inOtherRoom ? "True" : "False"));
  }
}

void RoomTrigger::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Character")) return;
  CharacterBase* character = other.gameObject().GetComponent<CharacterBase>();
  if (!character) return;
  character->inMyRoom = false;
  character->inOtherRoom = false;
}
