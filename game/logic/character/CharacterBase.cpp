/*
 * Drives a character's body, weapon and action state. InitBody puts on a skin and takes from it
 * the animator and the weapon hand that the other methods use. Attacks, hits and pushes enter a
 * busy state through SetState and book the return to IDLE with ScheduleIdle. Carrying a pet and
 * holding a weapon exclude each other: StealPet drops the weapon, and EquipWeapon refuses while
 * `isSteal` is set.
 */
#include "game/logic/character/CharacterBase.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/common/AppUtils.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/character/PlayerModel.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/config/PlayerConfigManager.h"
#include "game/logic/config/WeaponConfigManager.h"
#include "game/logic/weapon/Weapon.h"

void CharacterBase::InitBody(std::shared_ptr<PlayerModelConfig> config) {
  if (!config || config->prefab.empty()) {
    engine::Debug::LogWarning("InitBody: no skin for " + gameObject().name);
    return;
  }
  engine::GameObject* copy = engine::Instantiate(engine::Prefab{config->prefab}, bodyParent.get());
  if (!copy) return;  // Instantiate has logged the unknown template
  PlayerModel* model = copy->GetComponent<PlayerModel>();
  // Checked before any field changes, so a refused skin leaves the old body, animator and hand in
  // use.
  if (!model || !model->weaponParent) {
    engine::Debug::LogError("InitBody: skin " + config->prefab +
                            (model ? " has no weapon parent" : " has no PlayerModel"));
    engine::Engine::Get().Destroy(copy);
    return;
  }
  copy->transform().SetLocalPosition(engine::Vector3(0));
  playerModelConfig = config;
  anim = model->anim;
  engine::Ref<engine::Transform> oldWeaponParent = weaponParent;
  weaponParent = model->weaponParent;
  if (auto old = currentBody.get()) old->SetActive(false);
  currentBody = copy;
  // An armed character keeps its weapon in the new hand; left on the hidden body it would
  // never hit.
  if (Weapon* w = currentWeapon.get()) {
    // The config is taken out first, because clearing the old hand destroys the weapon that refers
    // to it.
    std::shared_ptr<WeaponConfig> weaponConfig = w->config;
    // EquipWeapon empties only the new hand, so a different old one is cleared here.
    if (auto p = oldWeaponParent.get(); p && p != weaponParent.get()) AppUtils::RemoveAllChildren(*p);
    currentWeapon.reset();
    if (weaponConfig) EquipWeapon(weaponConfig);
  }
}

void CharacterBase::SetState(CharacterState newState) {
  state = newState;
  if (auto a = anim.get()) a->SetInteger("State", static_cast<int>(newState));
}

void CharacterBase::StealPet(Pet* pet, bool steal) {
  engine::Debug::Log("Steal Pet: " + (pet ? pet->gameObject().name : std::string()));
  petSteal = steal ? pet : nullptr;
  if (auto a = anim.get()) a->SetBool("Steal", steal);
  // Set before the weapon is dropped, so EquipWeapon already refuses from here on. Stopping does
  // not bring the weapon back.
  isSteal = steal;
  if (steal) DisableWeapon();
}

// With an attack of 1 second at time 0 and a hit of 2 seconds at 0.8, the attack's call sets IDLE
// at 1.0, before the hit's own at 2.8.
void CharacterBase::ScheduleIdle(float delay) {
  engine::Ref<CharacterBase> self(this);
  engine::DelayedCall(&gameObject(), delay, [self] {
    if (auto c = self.get()) c->SetState(CharacterState::IDLE);
  });
}

void CharacterBase::Attack() {
  Weapon* weapon = currentWeapon.get();
  if (!weapon || IsBusy(state)) return;
  SetState(CharacterState::ATTACK);
  const WeaponConfig* config = weapon->config.get();
  if (auto a = anim.get(); a && config) a->Play(config->animName);
  // A weapon without a config still gets the default attack time, otherwise the character would
  // stay in ATTACK.
  ScheduleIdle(config ? config->timeAttack : WeaponConfig{}.timeAttack);
  weapon->Attack();
}

void CharacterBase::CharacterHit(const engine::Vector3& hitForce, float timeEffect) {
  if (auto r = rigid.get()) r->AddForce(hitForce, engine::ForceMode::Impulse);
  // Unlike Attack, a hit does not ask whether the character is busy; it replaces the state that is
  // on.
  SetState(CharacterState::HIT);
  if (isPlayer) Kelmora::SoundManager::Vibrate();
  ScheduleIdle(timeEffect);
  if (isSteal) {
    // The pet is held in a local because the second call clears `petSteal`. Both sides are told:
    // the pet that it is released, the character that its hands are free.
    if (Pet* pet = petSteal.get()) {
      pet->StealPet(this, false);
      StealPet(pet, false);
    }
  }
}

void CharacterBase::CharacterPushBack(const engine::Vector3& hitForce) {
  if (auto r = rigid.get()) r->AddForce(hitForce, engine::ForceMode::Impulse);
  // NON blocks moving and attacking for the second it lasts. A push, unlike a hit, leaves a
  // carried pet in hand.
  SetState(CharacterState::NON);
  ScheduleIdle(1.f);
}

void CharacterBase::EquipWeapon(std::shared_ptr<WeaponConfig> config) {
  if (isSteal || !config) return;
  engine::Transform* parent = weaponParent.get();
  if (!parent) {
    engine::Debug::LogError("EquipWeapon: " + gameObject().name + " has no weapon parent");
    return;
  }
  // The hand is emptied before the new copy is made, so a prefab that cannot be built leaves the
  // character unarmed.
  AppUtils::RemoveAllChildren(*parent);
  currentWeapon.reset();
  engine::GameObject* copy = engine::Instantiate(engine::Prefab{config->prefab}, parent);
  if (!copy) return;
  copy->transform().SetLocalPosition(engine::Vector3(0));
  Weapon* weapon = copy->GetComponent<Weapon>();
  if (!weapon) {
    engine::Debug::LogWarning("EquipWeapon: " + config->prefab + " has no Weapon");
    return;
  }
  currentWeapon = weapon;
  weapon->Init(this, config);
}

void CharacterBase::DisableWeapon() {
  currentWeapon.reset();
  if (auto parent = weaponParent.get()) AppUtils::RemoveAllChildren(*parent);
}

// A change of weapon or skin alone does not alter what is hashed.
void CharacterBase::HashState(engine::StateHasher& h) const {
  h.Add(id);
  h.Add(static_cast<int>(state));
  h.Add(isSteal);
  h.AddPosition(transform().position());
}
