#pragma once
// A room's door lock.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Room;

class LockKey : public engine::Component {
 public:
  engine::Ref<Room> room;
  engine::Ref<engine::GameObject> door;
  engine::Ref<engine::GameObject> key;
  float countdownValue = 10;
  bool isLock = false;
};
