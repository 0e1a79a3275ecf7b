/*
 * Picks the rebirth level that sets the door lock time and offers it through a static instance.
 * Awake leaves currentRebirth non-null on every path, while currentRebirthId keeps the stored
 * number even when another level stands in for it.
 */
#include "game/logic/map/MapManager.h"

#include "engine/core/Debug.h"
#include "engine/text/NumberText.h"
#include "game/common/AntiCheatPref.h"

engine::Ref<MapManager> MapManager::INSTANCE;

void MapManager::Awake() {
  INSTANCE = this;
  currentRebirthId = AntiCheatPref::GetInt("mapId", 0);
  currentRebirth = rebirthConfigManager ? rebirthConfigManager->GetRibirth(currentRebirthId) : nullptr;
  if (currentRebirth) return;
  // A level the table does not have: the first level keeps the doors working.
  if (rebirthConfigManager && !rebirthConfigManager->listRebirth.empty() && rebirthConfigManager->listRebirth[0]) {
    currentRebirth = rebirthConfigManager->listRebirth[0];
  } else {
    currentRebirth = std::make_shared<RebirthConfig>();
  }
  engine::Debug::LogError("MapManager: no rebirth level " + engine::text::ToText(currentRebirthId) +
                          "; door lock time " + engine::text::ToText(currentRebirth->timeLockDoor) + " s");
}

int64_t MapManager::StandardLockTime() {
  MapManager* m = INSTANCE.get();
  if (m && m->currentRebirth) return m->currentRebirth->timeLockDoor;
  engine::Debug::LogError("MapManager: no map manager; door lock time 60 s");
  // Reached before Awake has run or once the manager is gone; the number then comes from the
  // config class's own default.
  return RebirthConfig{}.timeLockDoor;
}
