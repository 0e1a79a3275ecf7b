/*
 * Keeps mass, drag, constraint and velocity values in the component and passes them to a Bullet
 * body while proxy_ is set. Setters store the value first and then notify the PhysicsWorld, so
 * values set before a body exists are not lost. Velocity and pose are read from the live body when
 * there is one, otherwise from the stored fields or the transform. Moves and continuous forces are
 * only queued on the proxy for the physics step, while impulses and velocity writes change the
 * body at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

Rigidbody::~Rigidbody() {
  // At shutdown the engine or its physics module may already be gone, so both are checked before
  // the body is handed back.
  if (proxy_ && Engine::Exists()) {
    if (auto* w = Engine::Get().FindModule<PhysicsWorld>()) w->RemoveBody(*this);
  }
}

void Rigidbody::OnEnable() { Engine::Get().GetModule<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (auto* w = Engine::Get().FindModule<PhysicsWorld>()) w->RemoveBody(*this);
}

void Rigidbody::SettingsChanged() {
  if (!proxy_) return;
  if (auto* w = Engine::Get().FindModule<PhysicsWorld>()) w->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float m) {
  // The floor keeps the division by mass_ in AddForce finite: SetMass(0) stores 0.0001.
  mass_ = std::max(m, 1e-4f);
  SettingsChanged();
}
void Rigidbody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  SettingsChanged();
}
void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  SettingsChanged();
}
void Rigidbody::SetConstraints(int flags) {
  constraints_ = flags;
  SettingsChanged();
}
void Rigidbody::SetFreezeRotation(bool on) {
  // Touches only the three rotation bits: constraints 2 become 2 | 112 = 114, and switching off
  // again gives 2.
  if (on)
    constraints_ |= RigidbodyConstraints::FreezeRotation;
  else
    constraints_ &= ~RigidbodyConstraints::FreezeRotation;
  SettingsChanged();
}
void Rigidbody::SetDrag(float d) {
  drag_ = std::max(d, 0.0f);
  SettingsChanged();
}
void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::max(d, 0.0f);
  SettingsChanged();
}

Vector3 Rigidbody::velocity() const { return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  // For a kinematic body the value stays in velocity_ and Bullet is not given it.
  if (proxy_ && !isKinematic_) {
    proxy_->body->setLinearVelocity(ToBt(v));
    proxy_->body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (proxy_ && !isKinematic_) {
    proxy_->body->setAngularVelocity(ToBt(w));
    // Only a non-zero spin wakes the body, so code that writes zero every frame does not keep it
    // awake.
    if (w != Vector3(0)) proxy_->body->activate(true);
  }
}

// A transform written since the last sync is where the body goes before the next step, so it
// is the body's pose already (MovePosition(position() + step) must not undo the write).
Vector3 Rigidbody::position() const {
  if (!proxy_ || transform().worldVersion() != proxy_->version) return transform().position();
  return FromBt(proxy_->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!proxy_ || transform().worldVersion() != proxy_->version) return transform().rotation();
  return FromBt(proxy_->body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
  transform().SetPosition(p);
  // This syncs the whole world, not just this body, so placing many bodies this way repeats the
  // sync for each call.
  if (proxy_) Engine::Get().GetModule<PhysicsWorld>().SyncTransforms();
}

void Rigidbody::SetRotation(const Quaternion& q) {
  transform().SetRotation(q);
  if (proxy_) Engine::Get().GetModule<PhysicsWorld>().SyncTransforms();
}

void Rigidbody::MovePosition(const Vector3& target) {
  if (!proxy_) {
    transform().SetPosition(target);
    return;
  }
  // Only one target is held, so a second call before the step replaces the first.
  proxy_->hasMove = true;
  proxy_->moveTarget = target;
}

void Rigidbody::MoveRotation(const Quaternion& target) {
  if (!proxy_) {
    transform().SetRotation(target);
    return;
  }
  proxy_->hasRotate = true;
  proxy_->rotateTarget = glm::normalize(target);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (isKinematic_) return;
  Vector3 dv(0);
  switch (mode) {
    case ForceMode::Force:
      if (proxy_) proxy_->force += ToBt(f);
      return;
    case ForceMode::Acceleration:
      // Multiplying by mass lets it cancel out later: f = 10 at mass 2 queues a force of 20, which
      // accelerates the body by 10. Without a body, both continuous modes are dropped.
      if (proxy_) proxy_->force += ToBt(f * mass_);
      return;
    case ForceMode::Impulse:
      dv = f / mass_;
      break;
    case ForceMode::VelocityChange:
      dv = f;
      break;
  }
  if (proxy_) {
    btRigidBody& b = *proxy_->body;
    // The linear factor scales each axis, so an axis with factor 0 gains no speed from the
    // impulse.
    b.setLinearVelocity(b.getLinearVelocity() + ToBt(dv) * b.getLinearFactor());
    b.activate(true);
  } else {
    velocity_ += dv;
  }
}

bool Rigidbody::IsSleeping() const { return proxy_ && !proxy_->body->isActive(); }

void Rigidbody::WakeUp() {
  if (proxy_) proxy_->body->activate(true);
}

}  // namespace engine
