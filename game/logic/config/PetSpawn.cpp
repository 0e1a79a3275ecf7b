/*
 * Resolves a pet's variant into its income and its body by indexing the lists of its config, with
 * a fallback where no entry matches.
 */
#include "game/logic/config/PetSpawn.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/logic/GameManager.h"

int64_t PetSpawn::GetCoinPerSecond() const {
  if (!config) return 0;
  int v = static_cast<int>(variant);
  // The sign is tested before the cast, since a negative value would turn into a huge index.
  if (v < 0 || static_cast<size_t>(v) >= config->listCoinPerSecond.size()) {
    engine::Debug::LogWarning("Pet " + std::to_string(config->id) + " has no coins per second for variant " +
                              PetVariantName(variant));
    return 0;
  }
  return config->listCoinPerSecond[static_cast<size_t>(v)];
}

engine::Prefab PetSpawn::GetPrefab() const {
  if (!config || config->listPrefab.empty()) {
    auto gm = GameManager::INSTANCE.get();
    if (gm && gm->miniGameConfig && gm->miniGameConfig->petConfigManager) {
      return {gm->miniGameConfig->petConfigManager->petDefaultPrefab};
    }
    return {};
  }
  // Must follow the empty check, as size() - 1 would wrap on an empty list. With two templates, a
  // variant value of 3 gives min(3, 1) = 1.
  size_t last = config->listPrefab.size() - 1;
  size_t index = static_cast<size_t>(std::max(0, static_cast<int>(variant)));
  return {config->listPrefab[std::min(index, last)]};
}
