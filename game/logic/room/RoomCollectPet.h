#pragma once
// A room's entrance: pets sent home start working here, carried pets change room.
#include "engine/core/Component.h"

class Room;

class RoomCollectPet : public engine::Component {
 public:
  engine::Ref<Room> room;

  void OnTriggerEnter(engine::Collider& other) override;
};
