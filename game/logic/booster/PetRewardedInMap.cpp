/*
 * Runs the pet spot as a chain of delayed draws. Start hides the spot and books the first one;
 * Spawn replaces an untaken pet, shows the spot only if a new pet was made, and books the next
 * draw even when none was. Taking the pet cuts the current wait short.
 */
#include "game/logic/booster/PetRewardedInMap.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/room/Room.h"

void PetRewardedInMap::Start() {
  gameObject().SetActive(false);
  ScheduleSpawn(kFirstSpawnDelay);
}

void PetRewardedInMap::ScheduleSpawn(float seconds) {
  engine::Ref<PetRewardedInMap> self(this);
  tweenSpawn = engine::DelayedCall(
      &gameObject(), seconds,
      [self] {
        if (self) self->Spawn();
      },
      true);
}

void PetRewardedInMap::Spawn() {
  Player* player = Player::INSTANCE.get();
  Room* room = player ? player->room.get() : nullptr;
  if (!room) {
    gameObject().SetActive(false);
    return;
  }
  // An untaken pet makes way for the new draw; a taken one walks home and is left alone.
  if (Pet* old = currentPet.get(); old && old->state == PetState::IN_REWARDED) {
    engine::Destroy(&old->gameObject());
    currentPet = nullptr;
  }
  // One rarity above the room's best, capped at SECRET: a room whose best pet is already SECRET
  // draws SECRET again.
  int wanted = std::min(static_cast<int>(room->GetHighestPetType()) + 1, static_cast<int>(PetType::SECRET));
  const PetConfigManager* table = PetManager::PetTable();
  std::shared_ptr<PetSpawn> spawn = table ? table->GetRandomPetSpawnRedByPetType(static_cast<PetType>(wanted)) : nullptr;
  PetManager* pets = PetManager::INSTANCE.get();
  Pet* pet = spawn && pets ? pets->InitPet(std::move(spawn)) : nullptr;
  if (pet) {
    pet->SetState(PetState::IN_REWARDED);
    pet->transform().SetPosition(transform().position());
    pet->petRewardedInMap = this;
    gameObject().SetActive(true);
    currentPet = pet;
  } else {
    gameObject().SetActive(false);
  }
  ScheduleSpawn(static_cast<float>(timeToRefesh));
}

void PetRewardedInMap::CollectPetComplete() {
  if (auto fx = fxClaim.get()) fx->Play();
  // The pending draw has to go first. Left alive, it would run beside the new one, and each would
  // keep booking its own successor.
  tweenSpawn.Kill();
  ScheduleSpawn(kSpawnAfterCollect);
}
