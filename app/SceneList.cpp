/*
 * Thin layer that lets the entry point reach the game's scenes without including game headers;
 * only registration adds behaviour: a failure is logged, not fatal, and the SDK's scenes are still
 * added.
 */
#include "app/SceneList.h"

#include "engine/core/Debug.h"
#include "game/logic/GameScenes.h"
#include "sdk/scene/SdkScenes.h"

namespace app {

void RegisterScenes() {
  if (!GameScenes::Register()) engine::Debug::LogError("The maps table could not be read; only the splash and home scenes exist.");
  // After the game's, which clears the list first.
  Orvane::SdkScenes::Register();
}

bool IsPlayableMap(int mapId) { return GameScenes::IsPlayableMap(mapId); }

bool TapMapCard(int mapId) { return GameScenes::TapMapCard(mapId); }

void AddSummaryFields(nlohmann::ordered_json& summary) { GameScenes::AddSummaryFields(summary); }

}  // namespace app
