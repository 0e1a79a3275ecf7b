#include "game/logic/character/CharacterBase.h"

#include "engine/core/Debug.h"
#include "engine/render/Animator.h"
#include "game/common/AppUtils.h"
#include "game/logic/character/pet/Pet.h"

void CharacterBase::SetState(CharacterState newState) {
  state = newState;
  if (auto a = anim.get()) a->SetInteger("State", static_cast<int>(newState));
}

void CharacterBase::StealPet(Pet* pet, bool steal) {
  engine::Debug::Log("Steal Pet: " + (pet ? pet->gameObject().name : std::string()));
  petSteal = steal ? pet : nullptr;
  if (auto a = anim.get()) a->SetBool("Steal", steal);
  isSteal = steal;
  if (steal) DisableWeapon();
}

void CharacterBase::DisableWeapon() {
  if (auto parent = weaponParent.get()) AppUtils::RemoveAllChildren(*parent);
}
