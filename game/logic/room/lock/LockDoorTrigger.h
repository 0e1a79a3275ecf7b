#pragma once
// The doorway of a locked door: holds characters of other rooms that push toward the door plane.
// It sits under the door, so it sees contacts only while the door is shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Room;
class CharacterBase;

class LockDoorTrigger : public engine::Component {
 public:
  engine::Ref<Room> room;
  // One entry per entry event of a "Character" collider; duplicates possible.
  std::vector<engine::Ref<engine::GameObject>> playersInTrigger;

  // Lets every listed character move again; the list stays.
  void DisableDoor();
  // Whether a character moving along `moveDirection` at `position` is stopped by a door at
  // `doorPosition` facing `doorForward`.
  static bool Blocks(const engine::Vector3& moveDirection, const engine::Vector3& position,
                     const engine::Vector3& doorPosition, const engine::Vector3& doorForward);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
