/*
 * Drives one pet by its state: FixedUpdate walks it while IN_ROAD or GOTO_ROOM, Update holds it to
 * the carrier's hand while IN_STEAL and turns it while IN_REWARDED. State changes made here go
 * through SetState, which brings PetManager's road list and the animation in line. The slot and
 * steal methods switch the slot's working flag beside the state. Init has to come before SetState
 * if the clip is to play, because the animator is found in the new model.
 */
#include "game/logic/character/pet/Pet.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/AppUtils.h"
#include "game/logic/booster/PetRewardedInMap.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/pet/PetGUI.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/RoomCollectPet.h"

namespace {

void PlayFx(const engine::Ref<engine::ParticleSystem>& fx) {
  if (auto p = fx.get()) p->Play();
}

}  // namespace

// Keeps the spawn, empties the body holder and builds the spawn's model in it, so a second call
// swaps the model. A null spawn leaves the body empty.
void Pet::Init(std::shared_ptr<PetSpawn> petSpawn) {
  spawn = std::move(petSpawn);
  engine::GameObject* holder = body.get();
  if (!holder) {
    engine::Debug::LogError("Body null!");
    return;
  }
  AppUtils::RemoveAllChildren(holder->transform());
  // Both handles pointed into the old model; they are cleared before the early return so that a
  // missing spawn or a failed Instantiate leaves them null.
  anim = nullptr;
  highLight = nullptr;
  if (!spawn) return;
  if (engine::GameObject* model = engine::Instantiate(spawn->GetPrefab(), &holder->transform())) {
    // BuildBody in PetTemplate puts the animator on the first child. A model without children has
    // none, and SetState then skips the clip.
    if (model->transform().childCount() > 0) {
      anim = model->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
    }
    highLight = model->GetComponentInChildren<engine::Outline>(true);
  }
  if (auto gui = petGUI.get()) gui->Display(*spawn);

  // Variant and rarity effects are chosen apart, so a GOLD variant of a MYTHIC config plays fxGold
  // and fxMythic together.
  switch (spawn->variant) {
    case PetVariant::RED: PlayFx(fxRed); break;
    case PetVariant::DIAMOND: PlayFx(fxDiamond); break;
    case PetVariant::GOLD: PlayFx(fxGold); break;
    default: break;
  }
  switch (spawn->config ? spawn->config->type : PetType::COMMON) {
    case PetType::LEGENDARY: PlayFx(fxLegendary); break;
    case PetType::MYTHIC: PlayFx(fxMythic); break;
    case PetType::GOD: PlayFx(fxGod); break;
    case PetType::SECRET: PlayFx(fxSecret); break;
    default: break;
  }
}

void Pet::Start() {
  if (auto outline = highLight.get()) outline->SetEnabled(false);
}

// Only IN_ROAD lists the pet; any other state takes it off the list. Setting the same state twice
// does no harm, as the list refuses duplicates. Without an animator or a table the state still
// changes and just the clip is left out.
void Pet::SetState(PetState newState) {
  state = newState;
  if (auto manager = PetManager::INSTANCE.get()) {
    if (newState == PetState::IN_ROAD) {
      manager->AddPetInRoad(this);
    } else {
      manager->RemovePetInRoad(this);
    }
  }
  engine::Animator* animator = anim.get();
  const PetConfigManager* table = PetManager::PetTable();
  if (!animator || !table) return;
  bool walking = newState == PetState::IN_ROAD || newState == PetState::GOTO_ROOM;
  animator->Play(walking ? table->animWalk : table->animWork);
}

// The pet is put on the start point because FixedUpdate takes the heading from start to finish,
// not from the pet; from elsewhere it would walk a parallel line.
void Pet::SetInRoad(engine::Transform* roadStart, engine::Transform* roadFinish) {
  start = roadStart;
  finish = roadFinish;
  if (roadStart) transform().SetPosition(roadStart->position());
  SetState(PetState::IN_ROAD);
}

void Pet::GotoRoom(Room* room, PetSlot* slot) {
  petSlot = slot;
  // With the pet's own transform as start, the heading is worked out anew at each physics step and
  // leads straight to the entrance from wherever the pet stands. A room without an entrance leaves
  // finish null, and the pet stands still.
  start = &transform();
  RoomCollectPet* entrance = room ? room->detectPet.get() : nullptr;
  finish = entrance ? &entrance->transform() : nullptr;
  // Has to be read before SetState overwrites the state: a pet that leaves its reward spot reports
  // the collection there.
  if (state == PetState::IN_REWARDED) {
    if (auto spot = petRewardedInMap.get()) spot->CollectPetComplete();
  }
  SetState(PetState::GOTO_ROOM);
}

void Pet::SetInPetSlot() {
  PetSlot* slot = petSlot.get();
  if (!slot) return;
  slot->SetWorking(true);
  SetState(PetState::WORKING);
}

void Pet::InitInPetSlot(PetSlot* slot) {
  petSlot = slot;
  if (slot) slot->SetWorking(true);
  SetState(PetState::WORKING);
}

// Acts only on a real change: a second thief cannot take a pet already IN_STEAL, and releasing a
// pet nobody carries does nothing. petSlot stays linked during the carry, so a release sets that
// slot working again.
void Pet::StealPet(CharacterBase* character, bool steal) {
  if (steal) {
    if (state == PetState::IN_STEAL) return;
    SetState(PetState::IN_STEAL);
  } else {
    if (state != PetState::IN_STEAL) return;
    SetState(PetState::WORKING);
  }
  if (auto rb = rigid.get()) rb->SetIsKinematic(steal);
  characterSteal = steal ? character : nullptr;
  if (auto slot = petSlot.get()) slot->SetWorking(!steal);
}

// The new slot is looked up before anything is released, so a null or full room returns false and
// changes nothing.
bool Pet::ChangeRoom(Room* room) {
  if (!room) return false;
  PetSlot* slot = room->GetPetSlotAvaiable();
  if (!slot) return false;
  if (PetSlot* old = petSlot.get()) {
    if (Room* oldRoom = old->room.get()) {
      oldRoom->RemovePet(this);
    } else if (old->currentPet.get() == this) {
      old->PetOut();
    }
  }
  // Set after the old room let the pet go and before the release below, which marks whatever slot
  // petSlot names as working.
  petSlot = slot;
  room->AddPet(this);
  CharacterBase* thief = characterSteal.get();
  if (thief) thief->StealPet(this, false);
  // If the thief's own call has already released the pet, the state is no longer IN_STEAL and this
  // call returns at once.
  StealPet(thief, false);
  return true;
}

// Works once per pet. Carrier, slot and road list let go at once, while the object lives two
// seconds more for the effect; sold() tells such a pet apart.
void Pet::SellPet() {
  if (sold_) return;
  sold_ = true;
  if (state == PetState::IN_STEAL) {
    // The carrier must not go on holding a pet that no longer exists.
    if (CharacterBase* carrier = characterSteal.get(); carrier && carrier->petSteal.get() == this) {
      carrier->StealPet(this, false);
    }
    characterSteal = nullptr;
  }
  if (PetSlot* slot = petSlot.get()) {
    if (Room* room = slot->room.get()) {
      room->RemovePet(this);
    } else if (slot->currentPet.get() == this) {
      slot->PetOut();
    }
  }
  // The root stays active, since fxSell hangs on it and not on the body; the pet just can't be
  // seen or touched any more.
  if (auto c = coll.get()) c->SetEnabled(false);
  if (auto b = body.get()) b->SetActive(false);
  if (auto manager = PetManager::INSTANCE.get()) manager->RemovePetInRoad(this);
  PlayFx(fxSell);
  // Owned by the pet: a map unloaded before the delay ends takes the call with it.
  destroyCall_ = engine::DelayedCall(&gameObject(), 2.f, [this] { engine::Destroy(&gameObject()); }, true);
}

void Pet::HighLight(bool on) {
  engine::Outline* outline = highLight.get();
  if (!outline) return;
  if (outline->enabled() && on) return;
  outline->SetEnabled(on);
  if (on) {
    outline->OutlineColor = engine::Color(0, 1, 0, 1);
    outline->OutlineMode = engine::Outline::Mode::OutlineVisible;
    outline->OutlineWidth = 3;
  }
}

// Nothing here ends the walk; a trigger has to change the state or destroy the pet, as DestroyPet
// does on the road. With start at x 0, finish at x 10, speed 2 and a step of 0.02 s, d is (1, 0,
// 0) and the pet moves 0.04.
void Pet::FixedUpdate() {
  if (state != PetState::IN_ROAD && state != PetState::GOTO_ROOM) return;
  engine::Transform* from = start.get();
  engine::Transform* to = finish.get();
  if (!from || !to) return;
  engine::Vector3 d = to->position() - from->position();
  float length = glm::length(d);
  // Two ends at the same place give a zero direction instead of a division by zero.
  d = length > 0.00001f ? d / length : engine::Vector3(0);
  const PetConfigManager* table = PetManager::PetTable();
  float speed = table ? table->petSpeed : PetConfigManager{}.petSpeed;
  engine::Vector3 step = d * speed * engine::Time::fixedDeltaTime();
  // Height is dropped so the pet stays upright, and an almost vertical direction keeps the old
  // facing, as it gives no usable heading.
  bool turn = d.x * d.x + d.z * d.z > 0.0001f;
  if (engine::Rigidbody* rb = rigid.get()) {
    // From the transform: a placement written this frame reaches the body only at the step.
    rb->MovePosition(transform().position() + step);
    if (turn) rb->MoveRotation(engine::math::LookRotation({d.x, 0, d.z}));
  } else {
    transform().SetPosition(transform().position() + step);
    if (turn) transform().SetRotation(engine::math::LookRotation({d.x, 0, d.z}));
  }
}

void Pet::Update() {
  if (state == PetState::IN_STEAL) {
    CharacterBase* thief = characterSteal.get();
    engine::Transform* hand = thief ? thief->petInHandPos.get() : nullptr;
    if (hand) transform().SetPosition(hand->position());
  } else if (state == PetState::IN_REWARDED) {
    transform().Rotate({0, 90.f * engine::Time::deltaTime(), 0});
  }
}

void Pet::OnDestroy() {
  // A pet destroyed during the sale delay must not have the pending call run on it.
  destroyCall_.Kill();
  // However the pet ends, the road list never keeps it.
  if (auto manager = PetManager::INSTANCE.get()) manager->RemovePetInRoad(this);
}

// Missing spawn data is added as -1, so the number of values stays the same. Their order is part
// of the hash.
void Pet::HashState(engine::StateHasher& h) const {
  h.Add(static_cast<int>(state));
  h.Add(spawn && spawn->config ? spawn->config->id : -1);
  h.Add(spawn ? static_cast<int>(spawn->variant) : -1);
  h.AddPosition(transform().position());
}
