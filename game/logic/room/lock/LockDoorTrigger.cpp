/*
 * Holds strangers back at a locked door by switching canMoveThroughDoor on their CharacterControl.
 * Each stay event recomputes the flag from the current movement, so a held character can still
 * turn round and walk away. Leaving the trigger, or DisableDoor when the lock opens, gives the
 * movement back; playersInTrigger exists so that DisableDoor knows whom to release.
 */
#include "game/logic/room/lock/LockDoorTrigger.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/CharacterControl.h"
#include "game/logic/room/Room.h"

using engine::Vector3;

namespace {
CharacterControl* ControlOf(engine::GameObject& go) {
  CharacterBase* c = go.GetComponent<CharacterBase>();
  return c ? c->characterControl.get() : nullptr;
}
}  // namespace

// Blocks movement toward the door plane from either side. With the door at the origin facing +z, a
// character at z = 2 has p = 1; moving along -z gives m = -1 and is blocked, moving along +z is
// free. Moving parallel to the door, or standing exactly on its plane, gives a zero and never
// blocks.
bool LockDoorTrigger::Blocks(const Vector3& moveDirection, const Vector3& position, const Vector3& doorPosition,
                             const Vector3& doorForward) {
  float m = glm::dot(moveDirection, doorForward);
  Vector3 offset = position - doorPosition;
  float distance = glm::length(offset);
  Vector3 d = distance > 1e-5f ? offset / distance : Vector3(0);
  float p = glm::dot(d, doorForward);
  return (m < 0 && p > 0) || (m > 0 && p < 0);
}

void LockDoorTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Character")) return;
  playersInTrigger.emplace_back(&other.gameObject());
}

void LockDoorTrigger::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag("Character")) return;
  CharacterBase* character = other.gameObject().GetComponent<CharacterBase>();
  if (!character) return;
  Room* own = character->room.get();
  Room* mine = room.get();
  if (own && mine && own->id == mine->id) return;  // the owner passes freely
  CharacterControl* control = character->characterControl.get();
  if (!control) return;
  control->canMoveThroughDoor = !Blocks(control->currentMoveDirection, other.gameObject().transform().position(),
                                        transform().position(), transform().forward());
}

void LockDoorTrigger::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Character")) return;
  if (CharacterControl* control = ControlOf(other.gameObject())) control->canMoveThroughDoor = true;
  engine::GameObject* go = &other.gameObject();
  auto it = std::find_if(playersInTrigger.begin(), playersInTrigger.end(),
                         [go](const engine::Ref<engine::GameObject>& r) { return r.get() == go; });
  // Removes one entry per exit event, matching the one added per entry event.
  if (it != playersInTrigger.end()) playersInTrigger.erase(it);
}

void LockDoorTrigger::DisableDoor() {
  for (const auto& r : playersInTrigger) {
    if (auto go = r.get()) {
      if (CharacterControl* control = ControlOf(*go)) control->canMoveThroughDoor = true;
    }
  }
}
