#pragma once
// The engine module behind Rigidbody, the colliders and Physics: a Bullet dynamics world for
// solid colliders and bodies, and a query world holding every collider for casts, overlap
// queries and trigger tests.
//
// Each physics step: transforms written by game code move their bodies and colliders, pending
// moves and forces are applied, Bullet steps, body poses are written back to the transforms, and
// trigger overlaps are computed afresh and delivered (enter, stay, exit) sorted by the creation
// order of the two colliders.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

struct ColliderDebugShape {
  WorldShape shape;
  bool isTrigger = false;
  bool hasBody = false;
};

class PhysicsWorld : public Module {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void PhysicsStep(float dt) override;
  void BeforeSceneUnload() override;

  void SyncTransforms();
  // Moves one body to its transform now (its colliders follow at the next sync).
  void SyncBody(Rigidbody& rb);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const;

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float maxDistance,
                  int layerMask, QueryTriggerInteraction triggers);
  int OverlapSphere(const Vector3& centre, float radius, int layerMask, std::vector<Collider*>& out);

  // Wire-overlay data for the developer view.
  void CollectDebugShapes(std::vector<ColliderDebugShape>& out) const;
  size_t colliderCount() const;
  size_t bodyCount() const;
  size_t triggerPairCount() const;
  // Bodies and colliders the last sync looked at: those whose transform or settings changed.
  size_t lastSyncChecks() const;
  // Exact volume tests the last step's trigger pass made: pairs that overlapped the step before
  // and whose volumes did not change are not tested again.
  size_t lastTriggerTests() const;
  // Times the trigger pass read the broadphase's whole pair list rather than the pairs it added
  // and removed: once at the first step, and again only if the two ever disagree.
  size_t triggerPairListReads() const;

  // Called by the components as they join and leave the world.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodySettingsChanged(Rigidbody& rb);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  Vector3 gravity_{0, -9.81f, 0};
  uint32_t ignoreMatrix_[32] = {};
};

}  // namespace engine
