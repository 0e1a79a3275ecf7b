#pragma once
// One place of a room where a pet stands and earns; locked slots matter only in the player's room.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/logic/data/RoomData.h"

namespace engine {
class Collider;
}

class Pet;
class PetSlotCoin;
class Room;

class PetSlot : public engine::Component {
 public:
  int id = 0;
  engine::Ref<Room> room;
  engine::Ref<Pet> currentPet;
  engine::Ref<engine::Transform> petParent;
  engine::Ref<PetSlotCoin> petSlotCoin;
  engine::Ref<engine::GameObject> viewLock;
  engine::Ref<engine::GameObject> viewUnlock;
  engine::Ref<engine::Collider> coll;

  bool IsUnLock() const;
  void SetUnLock(bool unlock);
  bool HasPet() const;
  void PetIn(Pet* pet);
  void PetOut();
  void InitWithPet(Pet* pet, int64_t currentCoin);
  void SetWorking(bool working);
  PetSlotData GetData() const;

  void Start() override;
};
