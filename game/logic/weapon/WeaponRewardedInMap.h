#pragma once
// A weapon pickup standing in the map; the player takes it for a rewarded advertisement.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/logic/config/WeaponConfigManager.h"

class WeaponRewardedInMap : public engine::Component {
 public:
  // The turning holder of the weapon's look.
  engine::Ref<engine::Transform> parent;
  std::shared_ptr<WeaponConfig> weaponConfig;

  // Shows a copy of the weapon's template under `parent`; the copy has no holder and never hits.
  void InitWeapon(std::shared_ptr<WeaponConfig> config);
  // Turns the holder about its own up axis.
  void FixedUpdate() override;

  static constexpr float kTurnDegreesPerSecond = 90.f;
};
