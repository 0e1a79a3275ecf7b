/*
 * Passes an attack on to the weapon's trigger, with the delay from the config or, without one,
 * from a default WeaponConfig.
 */
#include "game/logic/weapon/Weapon.h"

#include "game/logic/character/CharacterBase.h"
#include "game/logic/weapon/WeaponTrigger.h"

void Weapon::Init(CharacterBase* holder, std::shared_ptr<WeaponConfig> weaponConfig) {
  character = holder;
  config = std::move(weaponConfig);
}

void Weapon::Attack() {
  WeaponTrigger* trigger = weaponTrigger.get();
  if (!trigger) return;
  trigger->Attack(config ? config->timeEnableColl : WeaponConfig{}.timeEnableColl);
}
