#pragma once
// What the player's character and the bots share: identity, owner room, room presence, the
// carried pet and the animation state.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class Room;
class Pet;

// The number is what the animation controller receives as "State".
enum class CharacterState : int { NON = -1, IDLE = 0, RUN = 1, ATTACK = 2, HIT = 3, STEAL = 4 };

class CharacterBase : public engine::Component {
 public:
  int id = 0;
  bool isPlayer = false;
  engine::Ref<Room> room;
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
  engine::Ref<Pet> petSteal;
  bool isSteal = false;
  CharacterState state = CharacterState::IDLE;

  void SetState(CharacterState newState);
  // Starts or stops carrying; starting drops the weapon.
  void StealPet(Pet* pet, bool steal);
  virtual void DisableWeapon();
};
