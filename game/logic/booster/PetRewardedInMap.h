#pragma once
// The advertisement pet spot of the map: a red pet one rarity above the best pet of the
// player's room, drawn again every `timeToRefesh` seconds and shortly after it is taken.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"

namespace engine {
class ParticleSystem;
}

class Pet;

class PetRewardedInMap : public engine::Component {
 public:
  static constexpr float kFirstSpawnDelay = 1.f;
  static constexpr float kSpawnAfterCollect = 5.f;

  int64_t timeToRefesh = 60;
  engine::Ref<engine::ParticleSystem> fxClaim;
  engine::Ref<Pet> currentPet;
  engine::Tween tweenSpawn;

  // Draws and shows a new pet at the spot, then schedules the next draw.
  void Spawn();
  // The spot's pet was sent home.
  void CollectPetComplete();

  void Start() override;

 private:
  // A delayed draw owned by the spot: it runs while the spot is hidden.
  void ScheduleSpawn(float seconds);
};
