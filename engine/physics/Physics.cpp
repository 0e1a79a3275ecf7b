/*
 * Forwards static calls from game code to the PhysicsWorld module of the current engine. It keeps
 * no state of its own; the checks on arguments and the sync with moved transforms happen in the
 * world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// Looked up at each call and not cached, so the calls follow whichever engine Get() returns; there
// must be one with a PhysicsWorld module.
PhysicsWorld& World() { return Engine::Get().GetModule<PhysicsWorld>(); }
}  // namespace

// Asked of the collider when called, not stored by the cast, so the answer can differ from the
// time of the hit. The collider pointer is not owned and must still be alive.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return World().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // A null hit makes the world skip filling in the details and report only whether something was
  // hit.
  return World().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return World().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask) {
  std::vector<Collider*> out;
  World().OverlapSphere(centre, radius, layerMask, out);
  return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& centre, float radius, std::vector<Collider*>& results,
                                   int layerMask) {
  // The world clears `results` before it fills it, so a buffer kept by the caller can be reused
  // between calls.
  return World().OverlapSphere(centre, radius, layerMask, results);
}

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
