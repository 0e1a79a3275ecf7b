/*
 * Declares the component that owns the player's progress. The config tables must be set before
 * Awake, since Init reads the rebirth table at once. Other code should change coins, level and
 * slots through the methods: the fields are public, but assigning them saves nothing and does not
 * refresh the GUI.
 */
#pragma once
// The player's economy in the chosen map: balance, slot income of the current level, level,
// unlocked slots and the room record. Every change is written through at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/logic/config/PlayerConfigManager.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/RoomData.h"

class DataManager : public engine::Component {
 public:
  static engine::Ref<DataManager> INSTANCE;

  std::shared_ptr<RebirthConfigManager> rebirthConfigManager;
  std::shared_ptr<PlayerConfigManager> playerConfigManager;
  int64_t currentCoin = 0;
  // Slot income gained at the current level; Rebirth sets it back to 0.
  int64_t collectedCoin = 0;
  std::shared_ptr<RebirthConfig> currentRebirth;
  std::vector<int> listSlotUnlock;

  void Awake() override;
  void Init();
  void UpdateCoin(int64_t dCoin, bool coinCollectedInPetSlot);
  bool CheckEnoughCoin(int64_t coin) const { return currentCoin >= coin; }
  void Rebirth();
  bool IsSlotUnlock(int id) const;
  void UnlockSlot(int id);
  void CollectedPet(int petId);
  bool IsCollectedPet(int /*petId*/) const { return true; }
  void UpdateRoom(const RoomData& data);
  std::optional<RoomData> LoadRoom(int roomId) const;
  void HashState(engine::StateHasher& h) const override;

  // These names are the save format: changing one leaves existing values under the old name. The
  // two ending in an underscore get an id appended, such as collected_coin_rebirth_2 for level 2.
  static constexpr const char* KEY_REBIRTH = "rebirth";
  static constexpr const char* KEY_COIN = "coin";
  static constexpr const char* KEY_COLLECTED_COIN = "collected_coin_rebirth_";
  static constexpr const char* KEY_SLOT_UNLOCK = "listSlotUnlock";
  static constexpr const char* KEY_COLLECTED_PET = "collected_pet_";
  static constexpr const char* KEY_MY_ROOM = "myRoom";

 private:
  std::shared_ptr<RebirthConfig> LevelForSavedId(int id) const;
};
