#pragma once
// Scene queries and world settings of the active engine's physics world.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;  // along the cast, from the origin (for a sphere, of its centre)
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int AllLayers = LayerMask::Everything;
  static constexpr int DefaultRaycastLayers = ~LayerMask::Of(Layers::IgnoreRaycast);

  // Nearest hit along the ray; colliders that contain the origin are not hit. Triggers are
  // skipped unless asked for.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Nearest hit of a sphere swept along the ray; colliders it overlaps at the start are not hit.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  // Enabled colliders of active objects touching the sphere, triggers included, in creation
  // order of the colliders.
  static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = AllLayers);
  // The same into a caller's buffer (cleared first); returns the count.
  static int OverlapSphereNonAlloc(const Vector3& centre, float radius, std::vector<Collider*>& results,
                                   int layerMask = AllLayers);

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Layers that ignore each other neither collide nor raise trigger events.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Moves bodies and colliders to where game code has put their transforms.
  static void SyncTransforms();
};

}  // namespace engine
