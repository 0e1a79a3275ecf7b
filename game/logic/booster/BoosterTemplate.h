#pragma once
// The map's ad-rewarded objects as the map template builds them: booster pads, the coin box and
// the red-pet spot, each with its look, its colliders and its labels.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/logic/booster/BoosterType.h"

class BoosterInMap;
class CoinRewardedInMap;
class PetRewardedInMap;

class BoosterTemplate {
 public:
  // A pad standing on the floor at `floor`: a trigger for the characters, a flat disc in the
  // kind's colour, and a label with the standing fill above it.
  static BoosterInMap* BuildPad(engine::Transform* parent, const std::string& name, BoosterType type,
                                const engine::Vector3& floor);
  // A box centred at `center` on the Interact layer, where the player's detector of other objects
  // looks, with its reward label and take effect.
  static CoinRewardedInMap* BuildCoinBox(engine::Transform* parent, const engine::Vector3& center);
  // A pedestal standing on the floor at `floor`; the spot's pet stands on top of it.
  static PetRewardedInMap* BuildPetSpot(engine::Transform* parent, const engine::Vector3& floor);

  // The word shown over a pad of that kind.
  static const char* Caption(BoosterType type);
};
