#pragma once
// Movement settings shared by the player's and the bots' movers; a locked door clears
// `canMoveThroughDoor` and reads `currentMoveDirection`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterControl : public engine::Component {
 public:
  float moveSpeed = 10;
  // Fraction per second of the way the body turns toward the steering direction.
  float rotateSpeed = 10;
  bool canMoveThroughDoor = true;
  engine::Vector3 currentMoveDirection{0};

  float GetMoveSpeed() const { return moveSpeed; }

  void Start() override { canMoveThroughDoor = true; }
};
