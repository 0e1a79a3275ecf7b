/*
 * Dresses the player's character in the current skin and ties its weapon to the HUD: the attack
 * button shows when a weapon is equipped and hides when it is put away, as at start.
 */
#include "game/logic/character/player/Player.h"

#include "engine/ui/Button.h"
#include "game/logic/character/player/PlayerGUI.h"
#include "game/logic/data/ModelDataManager.h"

engine::Ref<Player> Player::INSTANCE;

void Player::Awake() {
  INSTANCE = this;
  charName = "You";
}

void Player::Start() {
  ReloadBody();
  DisableWeapon();
}

void Player::ReloadBody() {
  ModelDataManager* models = ModelDataManager::INSTANCE.get();
  if (models && models->currentModel) InitBody(models->currentModel);
}

namespace {
void ShowAttackButton(const engine::Ref<PlayerGUI>& gui, bool on) {
  PlayerGUI* g = gui.get();
  if (!g) return;
  if (auto b = g->btnAttack.get()) b->gameObject().SetActive(on);
}
}  // namespace

void Player::EquipWeapon(std::shared_ptr<WeaponConfig> weaponConfig) {
  // Refused before the base class runs, so neither the weapon nor the button changes.
  if (isSteal) return;
  CharacterBase::EquipWeapon(std::move(weaponConfig));
  ShowAttackButton(playerGUI, true);
}

void Player::DisableWeapon() {
  CharacterBase::DisableWeapon();
  ShowAttackButton(playerGUI, false);
}
