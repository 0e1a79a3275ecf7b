#pragma once
// A room's volume: tells characters whether they stand in their own room or another's.
#include "engine/core/Component.h"

class Room;

class RoomTrigger : public engine::Component {
 public:
  engine::Ref<Room> room;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
