#pragma once
// The scenes of the build, registered in build-index order (0 splash, 1 home, 2.. maps).

namespace app {

void RegisterScenes();
// What --map ID does on the home screen: tap the card of that map. False when there is no such card.
bool TapMapCard(int mapId);

}  // namespace app
