#pragma once
// A character's room: its slots, entrance, door lock and labels; the player's room is saved.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/logic/config/PetConfigManager.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/RoomData.h"

namespace engine {
class Text;
}

class CharacterBase;
class LockKey;
class Pet;
class PetSlot;
class RoomCollectPet;

class Room : public engine::Component {
 public:
  std::shared_ptr<RebirthConfigManager> rebirthConfigManager;
  int id = 0;
  bool myRoom = false;
  engine::Ref<CharacterBase> character;
  engine::Ref<engine::Transform> charStartPos;
  engine::Ref<RoomCollectPet> detectPet;
  std::vector<engine::Ref<PetSlot>> listSlot;
  engine::Ref<LockKey> lockKey;
  engine::Ref<engine::Text> textRoomName;
  engine::Ref<engine::Text> textCashMulti;

  void SetCharacter(CharacterBase* owner);
  void InitRebirth();
  PetSlot* GetPetSlotAvaiable() const;
  void AddPet(Pet* pet);
  void RemovePet(Pet* pet);
  Pet* CheckPetSteal() const;
  PetType GetHighestPetType() const;
  int64_t GetTotalCoinPerSecond() const;
  PetSlot* GetPetSlot(int petSlotId) const;
  RoomData GetData() const;
  void SaveData();
  void LoadData();

  void Start() override;

 private:
  void FillLabels();
};

// Rooms are the same when their ids are; a missing room is nobody's.
inline bool SameRoom(const Room* a, const Room* b) { return a && b && a->id == b->id; }
