#include "game/logic/weapon/WeaponTrigger.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/sound/Sound.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/weapon/Weapon.h"

namespace {
constexpr float kEpsilon = 1e-5f;

engine::Vector3 NormalizedOrZero(const engine::Vector3& v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > kEpsilon ? v / length : engine::Vector3(0);
}
}  // namespace

void WeaponTrigger::Start() {
  if (auto c = coll.get()) c->SetEnabled(false);
  fxAttack = GetComponentInChildren<engine::ParticleSystem>();
}

void WeaponTrigger::Attack(float timeEnableColl) {
  // Owned by this object: a weapon dropped or replaced before the step is due runs nothing.
  engine::Ref<WeaponTrigger> self(this);
  engine::DelayedCall(&gameObject(), timeEnableColl, [self] {
    if (auto t = self.get()) t->OpenWindow();
  });
}

void WeaponTrigger::OpenWindow() {
  if (auto s = soundAttack.get()) s->Play();
  if (auto fx = fxAttack.get()) fx->Play();
  if (auto c = coll.get()) c->SetEnabled(true);
  // Only switches the volume off: a close left over from an earlier attack also ends a later
  // window that is open when it comes due.
  engine::Ref<engine::Collider> volume = coll;
  engine::DelayedCall(&gameObject(), kWindowSeconds, [volume] {
    if (auto c = volume.get()) c->SetEnabled(false);
  });
}

void WeaponTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Character")) return;
  auto* target = other.gameObject().GetComponent<CharacterBase>();
  Weapon* w = weapon.get();
  if (!target || !w) return;
  CharacterBase* holder = w->character.get();
  // Characters are told apart by id: the attacker and anyone sharing its id are never hit.
  if (!holder || holder->id == target->id) return;
  const WeaponConfig defaults;
  const WeaponConfig& config = w->config ? *w->config : defaults;
  engine::Vector3 dir = GetPushForceDirection(other.transform());
  target->CharacterHit({dir.x * config.force, config.forceY, dir.z * config.force}, config.timeEffect);
}

engine::Vector3 WeaponTrigger::GetPushForceDirection(const engine::Transform& target) const {
  engine::Vector3 n = NormalizedOrZero(target.position() - transform().position());
  return NormalizedOrZero({n.x, 0, n.z});
}
