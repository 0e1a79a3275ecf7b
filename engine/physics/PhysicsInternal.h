#pragma once
// Bullet-side state of colliders and bodies; private to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Geometry.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

struct BodyProxy;
struct TransformWatch;

// User index of Bullet objects, to tell what their user pointer holds.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;

struct ColliderProxy {
  Collider* collider = nullptr;
  uint64_t index = 0;
  WorldShape dims;   // size with scale applied, unplaced
  WorldShape world;  // placed where the query object is
  uint64_t worldStamp = 0;  // the world's tick when `world` last changed
  // componentFlags() of the collider's object and its body's object, as of listenVersion.
  uint32_t listenFlags = 0;
  uint64_t listenVersion = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> query;  // in the query world, always
  std::unique_ptr<btCollisionObject> solid;  // in the dynamics world when static and not a trigger
  BodyProxy* body = nullptr;
  btTransform local = btTransform::getIdentity();  // pose relative to the body
  uint64_t version = 0;
  int layer = 0;
  bool trigger = false;
  bool dirty = false;
  bool attachPending = false;
  TransformWatch* watch = nullptr;
  bool inChanged = false;  // on the list of changed settings
  bool toCheck = false;    // picked for the sync under way
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> colliders;  // creation order
  uint64_t version = 0;
  uint64_t order = 0;  // of joining
  TransformWatch* watch = nullptr;
  bool needsRebuild = false;
  bool hasMove = false;
  bool hasRotate = false;
  Vector3 moveTarget{0};
  Quaternion rotateTarget{1, 0, 0, 0};
  btVector3 force{0, 0, 0};
  // The step's move as a velocity, and the body's own velocity before it.
  btVector3 moveVelocity{0, 0, 0};
  btVector3 ownVelocity{0, 0, 0};
  bool movedThisStep = false;
  std::vector<btVector3> contactNormals;
  // No solid collider: nothing to collide, so the body stays out of Bullet's world and the
  // engine moves it itself.
  bool shapeless = true;
};

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine::physics_detail
