#pragma once
// Base of the box, sphere and capsule colliders. An enabled collider of an active object is in
// the physics world; it belongs to the Rigidbody on its object or its nearest ancestor, and is
// static when there is none.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentFlags.h"
#include "engine/core/Math.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderProxy;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  // Offset of the volume from the object's origin, in local space.
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);

  // The volume in the world as the transforms stand now.
  WorldShape worldShape() const;
  Bounds bounds() const { return worldShape().WorldBounds(); }
  // The body this collider moves with, or null while it is static or not in the world.
  Rigidbody* attachedRigidbody() const;
  // Order of creation; overlap queries and trigger events are sorted by it.
  uint64_t creationIndex() const { return creationIndex_; }
  bool inWorld() const { return proxy_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  uint32_t ComponentFlags() const override { return component_flags::kCollider; }

 protected:
  // Size of the volume before the centre offset, rotation and placement are applied.
  virtual WorldShape LocalShape(const Vector3& lossyScale) const = 0;
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vector3 center_{0};
  uint64_t creationIndex_;
  physics_detail::ColliderProxy* proxy_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s);

 protected:
  WorldShape LocalShape(const Vector3& lossyScale) const override;

 private:
  Vector3 size_{1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  WorldShape LocalShape(const Vector3& lossyScale) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  // Full height, caps included.
  float height() const { return height_; }
  void SetHeight(float h);
  // 0 X, 1 Y, 2 Z.
  int direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  WorldShape LocalShape(const Vector3& lossyScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
