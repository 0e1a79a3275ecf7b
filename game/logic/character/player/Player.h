#pragma once
// The player's character.
#include "game/logic/character/CharacterBase.h"

class PlayerGUI;

class Player : public CharacterBase {
 public:
  static engine::Ref<Player> INSTANCE;

  // The HUD whose attack button follows the weapon.
  engine::Ref<PlayerGUI> playerGUI;

  // Wears the equipped skin; nothing when none is set.
  void ReloadBody();
  void EquipWeapon(std::shared_ptr<WeaponConfig> weaponConfig) override;
  void DisableWeapon() override;

  void Awake() override;
  void Start() override;
};
