#pragma once
// The hit volume of a weapon: switched on for a short window during each attack; every other
// character that enters it while it is on is knocked back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace Kelmora {
class Sound;
}

class Weapon;

class WeaponTrigger : public engine::Component {
 public:
  // How long the volume stays on once opened.
  static constexpr float kWindowSeconds = 0.5f;

  engine::Ref<Weapon> weapon;
  engine::Ref<engine::Collider> coll;
  engine::Ref<Kelmora::Sound> soundAttack;
  engine::Ref<engine::ParticleSystem> fxAttack;

  void Start() override;
  // Opens the window after `timeEnableColl` seconds.
  void Attack(float timeEnableColl);
  void OnTriggerEnter(engine::Collider& other) override;
  // Horizontal unit direction from this object to the target; zero when the target is straight
  // above, below or at this object.
  engine::Vector3 GetPushForceDirection(const engine::Transform& target) const;

 private:
  void OpenWindow();
};
