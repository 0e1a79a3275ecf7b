#pragma once
// A slot's coin pad: accrues the working pet's coins every second; the owner collects them.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
class Text;
class StateHasher;
}  // namespace engine
namespace Kelmora {
class Sound;
}

class PetSlot;

class PetSlotCoin : public engine::Component {
 public:
  engine::Ref<PetSlot> petSlot;
  engine::Ref<engine::GameObject> viewCoin;
  engine::Ref<engine::Text> textCoin;
  engine::Ref<Kelmora::Sound> soundCollect;
  engine::Ref<engine::ParticleSystem> fxClaim;
  int64_t currentCoin = 0;
  int64_t coinPerSecond = 0;
  bool working = false;
  engine::RoutineHandle coroutineWorking;

  void SetWorking(bool on, int64_t coins);
  void SetCurrentCoin(int64_t coin);
  int64_t GetCurrentCoin() const { return currentCoin; }
  void CollectCoin(bool isPlayer);

  // Pending coins times the level's multiplier in 32-bit float, truncated and kept in range.
  static int64_t PaidAmount(int64_t pending, float ratioCoin);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void HashState(engine::StateHasher& h) const override;

 private:
  engine::Routine Working();
  void ShowCoin();
};
