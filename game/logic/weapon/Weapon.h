#pragma once
// The weapon in a character's hand: the root component of a weapon template.
#include <memory>

#include "engine/core/Component.h"
#include "game/logic/config/WeaponConfigManager.h"

class CharacterBase;
class WeaponTrigger;

enum class WeaponType : int { NON = 0, MELEE = 1 };

class Weapon : public engine::Component {
 public:
  WeaponType type = WeaponType::NON;
  engine::Ref<WeaponTrigger> weaponTrigger;
  std::shared_ptr<WeaponConfig> config;
  // None on a copy nobody holds (a pickup's look).
  engine::Ref<CharacterBase> character;

  void Init(CharacterBase* holder, std::shared_ptr<WeaponConfig> weaponConfig);
  // Opens the hit window after config->timeEnableColl.
  void Attack();
};
