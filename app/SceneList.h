#pragma once
// The scenes of the build, registered in build-index order (0 splash, 1 home, 2.. maps).
#include <nlohmann/json.hpp>

namespace app {

void RegisterScenes();
// A map --map may name: in the maps table, not coming soon, with a valid scene.
bool IsPlayableMap(int mapId);
// What --map ID does on the home screen: tap the card of that map. False when there is no such card.
bool TapMapCard(int mapId);
// Adds map, prefix, coin, rebirth and collectedCoin to the headless summary line.
void AddSummaryFields(nlohmann::ordered_json& summary);

}  // namespace app
