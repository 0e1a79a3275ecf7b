#pragma once
// The map's standard door lock time: the rebirth level stored under "mapId", read once when the
// map is created, whatever level the player has reached.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "game/logic/config/RebirthConfigManager.h"

class MapManager : public engine::Component {
 public:
  static engine::Ref<MapManager> INSTANCE;

  std::shared_ptr<RebirthConfigManager> rebirthConfigManager;
  int currentRebirthId = 0;
  std::shared_ptr<RebirthConfig> currentRebirth;

  std::shared_ptr<RebirthConfig> GetRebirthConfig() const { return currentRebirth; }
  // currentRebirth's timeLockDoor of the live manager.
  static int64_t StandardLockTime();

  void Awake() override;
};
