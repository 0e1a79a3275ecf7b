/*
 * Puts a copy of the weapon's template under the turning holder and spins that holder on each
 * fixed step.
 */
#include "game/logic/weapon/WeaponRewardedInMap.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/common/AppUtils.h"

void WeaponRewardedInMap::InitWeapon(std::shared_ptr<WeaponConfig> config) {
  weaponConfig = std::move(config);
  engine::Transform* holder = parent.get();
  if (!holder) {
    engine::Debug::LogWarning("WeaponRewardedInMap: " + gameObject().name + " has no holder for the weapon");
    return;
  }
  // Removes the look of an earlier call, so repeated calls do not pile up weapons.
  AppUtils::RemoveAllChildren(*holder);
  if (weaponConfig) engine::Instantiate(engine::Prefab{weaponConfig->prefab}, holder);
}

void WeaponRewardedInMap::FixedUpdate() {
  // A step of 0.02 seconds turns it 1.8 degrees.
  if (auto holder = parent.get()) holder->Rotate({0, kTurnDegreesPerSecond * engine::Time::deltaTime(), 0});
}
