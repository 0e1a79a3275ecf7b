#pragma once
// What the player's character and the bots share: identity, owner room, room presence, the
// carried pet and the animation state.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class Room;
class Pet;
class CharacterControl;
class Weapon;
struct WeaponConfig;
struct PlayerModelConfig;

// The number is what the animation controller receives as "State".
enum class CharacterState : int { NON = -1, IDLE = 0, RUN = 1, ATTACK = 2, HIT = 3, STEAL = 4 };

class CharacterBase : public engine::Component {
 public:
  int id = 0;
  bool isPlayer = false;
  engine::Ref<Room> room;
  engine::Ref<CharacterControl> characterControl;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::Collider> coll;
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::Animator> anim;
  bool inMyRoom = false;
  bool inOtherRoom = false;
  std::string charName;
  engine::Ref<engine::Transform> bodyParent;
  engine::Ref<engine::GameObject> currentBody;
  engine::Ref<engine::Transform> petInHandPos;
  engine::Ref<engine::Transform> weaponParent;
  engine::Ref<Weapon> currentWeapon;
  std::shared_ptr<PlayerModelConfig> playerModelConfig;
  engine::Ref<Pet> petSteal;
  bool isSteal = false;
  CharacterState state = CharacterState::IDLE;

  // NON, ATTACK and HIT are busy; every other number is free.
  static bool IsBusy(CharacterState s) {
    return s == CharacterState::NON || s == CharacterState::ATTACK || s == CharacterState::HIT;
  }

  // Adds a body built from the skin and hides the previous one; a copy without a PlayerModel or
  // without a weapon parent is refused and the character keeps its body.
  void InitBody(std::shared_ptr<PlayerModelConfig> config);
  void SetState(CharacterState newState);
  bool CanMove() const { return !IsBusy(state); }
  bool CanAttack() const { return !IsBusy(state); }
  void Attack();
  void CharacterHit(const engine::Vector3& hitForce, float timeEffect);
  void CharacterPushBack(const engine::Vector3& hitForce);
  // Starts or stops carrying; starting drops the weapon.
  void StealPet(Pet* pet, bool steal);
  virtual void EquipWeapon(std::shared_ptr<WeaponConfig> config);
  virtual void DisableWeapon();

  void HashState(engine::StateHasher& h) const override;

 private:
  // The busy state ends with the first of these that comes due; they are never cancelled.
  void ScheduleIdle(float delay);
};
