/*
 * Declares the pet component as a set of handles to its parts, slot and carrier plus the state
 * that decides which of them count. The parts are linked when the template is built, the model's
 * animator and outline in Init, and the slot, path and carrier by the calls that change the state.
 */
#pragma once
// A pet in the world: walks the road or home, works in a slot, is carried off or sold.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "game/logic/character/pet/PetState.h"
#include "game/logic/config/PetSpawn.h"

namespace engine {
class Animator;
class Collider;
class Outline;
class ParticleSystem;
class Rigidbody;
class StateHasher;
}  // namespace engine

class CharacterBase;
class PetGUI;
class PetRewardedInMap;
class PetSlot;
class Room;

class Pet : public engine::Component {
 public:
  PetState state = PetState::NON;
  engine::Ref<PetGUI> petGUI;
  engine::Ref<engine::Outline> highLight;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::Collider> coll;
  engine::Ref<engine::ParticleSystem> fxSell, fxDiamond, fxGold, fxRed, fxLegendary, fxMythic, fxGod, fxSecret;
  engine::Ref<PetSlot> petSlot;
  std::shared_ptr<PetSpawn> spawn;
  // Ends of the walk, read at each physics step; the pet stands still while either is null.
  engine::Ref<engine::Transform> start, finish;
  engine::Ref<PetRewardedInMap> petRewardedInMap;
  // The carrier while IN_STEAL; null again after a release or a sale.
  engine::Ref<CharacterBase> characterSteal;

  void Init(std::shared_ptr<PetSpawn> petSpawn);
  void SetState(PetState newState);
  void SetInRoad(engine::Transform* roadStart, engine::Transform* roadFinish);
  void GotoRoom(Room* room, PetSlot* slot);
  void SetInPetSlot();
  void InitInPetSlot(PetSlot* slot);
  void StealPet(CharacterBase* character, bool steal);
  bool ChangeRoom(Room* room);
  void SellPet();
  void HighLight(bool on);

  bool sold() const { return sold_; }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  // The delayed destruction after a sale, kept so that OnDestroy can cancel it.
  engine::Tween destroyCall_;
  bool sold_ = false;
};
