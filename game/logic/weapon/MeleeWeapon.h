#pragma once
// The root of a melee weapon template.
#include "game/logic/weapon/Weapon.h"

class MeleeWeapon : public Weapon {
 public:
  // Kept with the template for the designers; every attack takes its numbers from `config`.
  float force = 4;
  float forceY = 2;
  float timeEnableColl = 0.5f;
  float timeEffect = 2;
  float timeAttack = 1.05f;

  MeleeWeapon() { type = WeaponType::MELEE; }
};
