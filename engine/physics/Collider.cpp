/*
 * Turns colliders' local dimensions into world-space shapes and keeps the physics world informed
 * of them. Enabling adds a collider to the world, and disabling or destroying it takes it out.
 * Setters store their value and go through ShapeChanged, which tells the world only while the
 * collider has a proxy. worldShape takes the scaled dimensions from the subclass's LocalShape and
 * adds the pose.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// Indices start at 1 and are unique across threads.
uint64_t NextColliderIndex() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}
float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }
}  // namespace

Collider::Collider() : creationIndex_(NextColliderIndex()) {}

Collider::~Collider() {
  // Looks the world up instead of requiring it, since the engine or the module may already be gone
  // at destruction.
  if (proxy_ && Engine::Exists()) {
    if (auto* w = Engine::Get().FindModule<PhysicsWorld>()) w->RemoveCollider(*this);
  }
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (proxy_ && Engine::Exists()) {
    if (auto* w = Engine::Get().FindModule<PhysicsWorld>()) w->ColliderChanged(*this);
  }
}

WorldShape Collider::worldShape() const {
  const Transform& t = transform();
  WorldShape s = LocalShape(t.lossyScale());
  // center_ passes through the whole transform, so the offset is scaled and rotated too.
  s.center = t.TransformPoint(center_);
  s.rotation = t.rotation();
  return s;
}

Rigidbody* Collider::attachedRigidbody() const {
  return (proxy_ && proxy_->body) ? proxy_->body->rb : nullptr;
}

void Collider::OnEnable() { Engine::Get().GetModule<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (auto* w = Engine::Get().FindModule<PhysicsWorld>()) w->RemoveCollider(*this);
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = s;
  ShapeChanged();
}

WorldShape BoxCollider::LocalShape(const Vector3& scale) const {
  WorldShape s;
  s.kind = ShapeKind::Box;
  // The absolute value keeps extents positive under mirroring: size (2,1,1) with scale (-1,3,1)
  // gives (1,1.5,0.5).
  s.halfExtents = glm::abs(size_ * scale) * 0.5f;
  return s;
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

WorldShape SphereCollider::LocalShape(const Vector3& scale) const {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  // The largest axis scale wins, so the shape stays a sphere: radius 0.5 with scale (1,-3,2) gives
  // 1.5.
  s.radius = std::abs(radius_) * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
  return s;
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
  // direction_ indexes the scale vector in LocalShape, so it must stay within 0..2.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

WorldShape CapsuleCollider::LocalShape(const Vector3& scale) const {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.axis = direction_;
  float along = std::abs(scale[direction_]);
  float across = MaxAbs(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  s.radius = std::abs(radius_) * across;
  // height_ includes both caps, so the radius is taken off. Radius 0.5, height 2, axis 1 and scale
  // (1,2,3) give radius 1.5 and half height 2 - 1.5 = 0.5; a capsule shorter than its diameter
  // becomes a sphere with 0.
  s.halfHeight = std::max(0.0f, std::abs(height_) * along * 0.5f - s.radius);
  return s;
}

}  // namespace engine
