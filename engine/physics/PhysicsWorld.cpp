/*
 * Keeps two Bullet worlds in step with the game's colliders and rigid bodies: a dynamics world
 * that holds solid shapes and moves bodies, and a query world that holds the colliders, triggers
 * too, for casts, overlap queries and trigger pairs. Moved transforms and changed collider
 * settings are queued, and Sync applies them, bodies before colliders, ahead of a step or query. A
 * step then applies pending moves and forces, runs Bullet, takes the moves' velocity back out,
 * writes poses to the transforms and raises trigger events. Impl owns a proxy per collider and
 * body, which the component points to while in the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <LinearMath/btTransformUtil.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/ComponentFlags.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
using namespace physics_detail;

namespace {

// Caps the length of a cast, since an infinite maxDistance would give Bullet an end point without
// usable coordinates. Anything further away is not found.
constexpr float kMaxCastDistance = 1e5f;

ColliderProxy* ColliderOf(const btCollisionObject* o) {
  // The tag is tested before the cast because the user pointer of a rigid body holds a BodyProxy
  // instead.
  return o && o->getUserIndex() == kColliderTag ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

btTransform PoseOf(const Transform& t, const Vector3& centre) {
  // The centre goes through the whole transform, so the offset follows the object. The pose itself
  // carries no scale; that is already in the dimensions.
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(centre)));
}

WorldShape Place(const WorldShape& dims, const btTransform& pose) {
  WorldShape s = dims;
  s.center = FromBt(pose.getOrigin());
  s.rotation = FromBt(pose.getRotation());
  return s;
}

bool SameDims(const WorldShape& a, const WorldShape& b) {
  // Placement is left out on purpose: `center` and `rotation` may differ while the Bullet shape
  // can still be shared by both.
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.halfHeight == b.halfHeight &&
         a.axis == b.axis;
}

// Exactly the same volume in the same place (a NaN is never the same).
bool SamePlace(const WorldShape& a, const WorldShape& b) {
  return SameDims(a, b) && a.center == b.center && a.rotation == b.rotation;
}

bool NearlySame(const btTransform& a, const btTransform& b) {
  // The squared limit 1e-10 allows a shift of 1e-5. The absolute value of the dot product is
  // compared, as q and -q are the same rotation.
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& d) {
  switch (d.kind) {
    case ShapeKind::Sphere:
      // Sizes are kept above zero for Bullet only; the exact tests in geometry still use the
      // unclamped dimensions.
      return std::make_unique<btSphereShape>(std::max(d.radius, 1e-4f));
    case ShapeKind::Capsule: {
      // Bullet's capsule height is the distance between the cap centres, without the caps, so a
      // halfHeight of 0.5 gives 1.
      float r = std::max(d.radius, 1e-4f), h = d.halfHeight * 2.0f;
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
    case ShapeKind::Box: {
      Vector3 h = glm::max(d.halfExtents, Vector3(1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // A margin larger than the box would turn it inside out.
      box->setMargin(std::min(0.04f, 0.1f * std::min({h.x, h.y, h.z})));
      return box;
    }
  }
  return nullptr;
}

// Colliders on these layers raise no trigger events at all, see CanPair. Casts, overlap queries
// and solid contacts still see them.
bool OutOfTriggerTests(int layer) { return layer == Layers::Floor || layer == Layers::Wall; }

}  // namespace

// --- impl --------------------------------------------------------------------------------------

namespace physics_detail {
// The bodies and colliders on one transform; queued when the transform's world placement
// changes, so a sync visits what moved and not everything in the world.
struct TransformWatch final : TransformObserver {
  std::vector<TransformWatch*>* queue = nullptr;
  Transform* transform = nullptr;
  std::vector<ColliderProxy*> colliders;
  BodyProxy* body = nullptr;
  bool queued = false;
  void OnWorldChanged(Transform&) override {
    // A transform may move many times between syncs; the flag keeps it in the queue once. Sync
    // clears it.
    if (queued) return;
    queued = true;
    queue->push_back(this);
  }
};
}  // namespace physics_detail

struct PhysicsWorld::Impl {
  // An overlap carried from step to step. A dead pair may point to proxies that are already freed,
  // so `dead` must be tested before a or b is followed.
  struct Pair {
    ColliderProxy* a;  // lower creation index
    ColliderProxy* b;
    uint64_t ia, ib;
    uint8_t entered;  // bit 0: a's side has had its enter, bit 1: b's side
    bool dead;
  };
  enum class Kind : uint8_t { Enter, Stay, Exit };
  // An exit holds handles, since a callback may take either collider out of the world before
  // delivery.
  struct Exit {
    Ref<Collider> a, b;
    Ref<GameObject> aBody, bBody;
    uint8_t sides = 3;  // the sides that had an enter
  };
  struct Event {
    Kind kind;
    uint32_t index;  // enter and stay: into pairs; exit: into exits
  };
  // A pair the broadphase reports that can raise events, lower creation index first.
  struct Candidate {
    uint64_t ia, ib;
    ColliderProxy* a;
    ColliderProxy* b;
  };

  // Solid contacts: layer matrix on top of Bullet's static/dynamic groups.
  struct DynamicsFilter : btOverlapFilterCallback {
    PhysicsWorld* owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      // Bullet's own test comes first: it keeps static objects from being paired with each other.
      // The layer matrix can only refuse further pairs.
      if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
          !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
      return owner->LayersCollide(LayerOf(p0), LayerOf(p1));
    }
    static int LayerOf(btBroadphaseProxy* p) {
      auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
      if (o->getUserIndex() == kColliderTag)
        return static_cast<ColliderProxy*>(o->getUserPointer())->layer;
      // A body counts with the layer of the Rigidbody's object, whatever the layers of the
      // colliders in its compound.
      if (o->getUserIndex() == kBodyTag)
        return static_cast<BodyProxy*>(o->getUserPointer())->rb->gameObject().layer;
      return 0;
    }
  };

  // Pairs that can raise trigger events; re-tested when the pair is read, as the settings it
  // depends on re-insert the collider when they change.
  struct TriggerFilter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = ColliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
      auto* b = ColliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
      return a && b && impl->CanPair(*a, *b);
    }
  };

  // Hears the query broadphase add and remove pairs, so the sorted list of them is kept up to date
  // instead of being sorted again at every step.
  struct PairTracker : btOverlappingPairCallback {
    Impl* impl = nullptr;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
      impl->LogPair(p0, p1, true);
      return nullptr;
    }
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override {
      impl->LogPair(p0, p1, false);
      return nullptr;
    }
    // This call does not name the single pairs that go, so the tracked list can't be patched and
    // is read whole at the next step.
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override { impl->trackedLost = true; }
  };
  struct PairChange {
    Candidate pair;
    bool added;
  };

  explicit Impl(PhysicsWorld& o) : owner(o) {
    dynFilter.owner = &owner;
    trigFilter.impl = this;
    dynamics.getPairCache()->setOverlapFilterCallback(&dynFilter);
    // With this off, a step refreshes the boxes of active objects only; code that moves a static
    // or sleeping object has to call updateSingleAabb itself. In the query world no step runs, so
    // that holds for whatever moves there.
    dynamics.setForceUpdateAllAabbs(false);
    // The world has no gravity; each body gets its own in ApplySettings, which is how useGravity
    // can differ between them.
    dynamics.setGravity(btVector3(0, 0, 0));
    queryBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&trigFilter);
    pairTracker.impl = this;
    queryBroadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&pairTracker);
    query.setForceUpdateAllAabbs(false);
    // New pairs are looked for once per step, tree against tree, not at every moved box.
    broadphase.m_deferedcollide = true;
    queryBroadphase.m_deferedcollide = true;
  }

  ~Impl() {
    // Unhooked first, or the removals below would be logged as pair changes.
    queryBroadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    // The transforms can outlive this world and must not call a watch that is about to be freed.
    for (auto& [t, w] : watches) const_cast<Transform*>(t)->SetObserver(nullptr);
    for (auto& c : colliders) {
      // With a null proxy_, a later RemoveCollider for this component returns at once. The Bullet
      // objects have to leave their worlds here, because `colliders` and `bodies` are declared
      // after the worlds and are therefore freed before them.
      c->collider->proxy_ = nullptr;
      query.removeCollisionObject(c->query.get());
      if (c->solid) dynamics.removeCollisionObject(c->solid.get());
    }
    for (auto& b : bodies) {
      b->rb->proxy_ = nullptr;
      dynamics.removeRigidBody(b->body.get());
    }
  }

  // A pair needs a trigger and a body: two solid colliders raise no trigger events, nor do two
  // static ones or two on the same body. The null test has to precede the comparison of bodies
  // only for clarity of the cases; both static is refused by it.
  bool CanPair(const ColliderProxy& a, const ColliderProxy& b) const {
    if (!a.trigger && !b.trigger) return false;
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (OutOfTriggerTests(a.layer) || OutOfTriggerTests(b.layer)) return false;
    return owner.LayersCollide(a.layer, b.layer);
  }

  // The order of these members matters: a Bullet world keeps pointers to the configuration,
  // dispatcher, broadphase and solver, so they are built before it and destroyed after it.
  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  btCollisionDispatcher queryDispatcher{&config};
  btDbvtBroadphase queryBroadphase;
  btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};
  DynamicsFilter dynFilter;
  TriggerFilter trigFilter;
  PairTracker pairTracker;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // creation order
  std::vector<std::unique_ptr<BodyProxy>> bodies;         // order of joining
  bool attachDirty = false;
  bool suppressExits = false;
  std::vector<Pair> pairs;  // current trigger overlaps, sorted
  std::vector<Pair> fresh;
  std::vector<Candidate> tracked;  // the query broadphase's pairs, sorted by creation indices
  std::vector<PairChange> pairChanges;  // since the last step, in the order they happened
  std::vector<Candidate> trackedNext;
  bool trackedLost = true;  // read the pair list whole at the next step
  size_t trackedReads = 0;
  std::vector<Event> events;
  std::vector<Exit> exits;
  // Every change of a collider's placed volume takes the next tick; pairs computed at tick
  // `triggerTick` whose colliders have not changed since keep their overlap.
  uint64_t worldClock = 1;
  uint64_t triggerTick = 0;
  std::vector<BodyProxy*> rebuild;
  std::unordered_map<const Transform*, std::unique_ptr<TransformWatch>> watches;
  std::vector<TransformWatch*> moved;  // watches whose transform moved since the last sync
  std::vector<ColliderProxy*> changed;  // colliders whose settings changed since the last sync
  // What a sync looks at, with the order it is visited in kept beside each entry for the sort.
  std::vector<std::pair<uint64_t, BodyProxy*>> bodiesToCheck;
  std::vector<std::pair<uint64_t, ColliderProxy*>> collidersToCheck;
  uint64_t nextBodyOrder = 0;
  size_t lastSyncChecks = 0;
  size_t lastTriggerTests = 0;
  // Layers are plain fields that tell no one: compared at every physics step.
  bool layerSweepDue = false;

  // --- what changed ---

  TransformWatch& Watch(Transform& t) {
    // One watch serves the body and all colliders of a transform, as a transform has a single
    // observer slot. Watches are held by pointer, so `moved` and the proxies can refer to them
    // while the map grows.
    auto& slot = watches[&t];
    if (!slot) {
      slot = std::make_unique<TransformWatch>();
      slot->queue = &moved;
      slot->transform = &t;
      t.SetObserver(slot.get());
    }
    return *slot;
  }

  void Unwatch(TransformWatch* w) {
    // The watch stays while a collider or body still uses it. It must leave the queue before it is
    // freed, or the next Sync would follow a dangling pointer.
    if (!w || !w->colliders.empty() || w->body) return;
    if (w->queued) moved.erase(std::remove(moved.begin(), moved.end(), w), moved.end());
    if (w->transform->observer() == w) w->transform->SetObserver(nullptr);
    watches.erase(w->transform);
  }

  void QueueChange(ColliderProxy& c) {
    // Set even when the collider is already queued, since it forces a refresh where neither the
    // transform version, layer nor trigger flag shows a difference, as after a change of size.
    c.dirty = true;
    if (c.inChanged) return;
    c.inChanged = true;
    changed.push_back(&c);
  }

  void Check(ColliderProxy* c) {
    // A collider can be both moved and changed; it is refreshed once per sync.
    if (c->toCheck) return;
    c->toCheck = true;
    collidersToCheck.emplace_back(c->index, c);
  }

  // --- attachment ---

  BodyProxy* FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
      // The flags are a cheap filter before the dynamic_cast over the components.
      if (!(t->gameObject().componentFlags() & component_flags::kRigidbody)) continue;
      for (auto& comp : t->gameObject().components()) {
        // A Rigidbody without a proxy is not in the world and is passed over, so the search goes
        // on to the next one up.
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->proxy_) return rb->proxy_;
      }
    }
    return nullptr;
  }

  void AddStaticSolid(ColliderProxy& c, const btTransform& pose) {
    c.solid = std::make_unique<btCollisionObject>();
    c.solid->setCollisionShape(c.shape.get());
    c.solid->setWorldTransform(pose);
    c.solid->setUserPointer(&c);
    c.solid->setUserIndex(kColliderTag);
    c.solid->setFriction(0.5f);
    c.solid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // The mask leaves out the static group, so static colliders are never tested against each
    // other.
    dynamics.addCollisionObject(c.solid.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  void RemoveStaticSolid(ColliderProxy& c) {
    if (!c.solid) return;
    dynamics.removeCollisionObject(c.solid.get());
    c.solid.reset();
  }

  void Detach(ColliderProxy& c) {
    // The cached listener flags include those of the body's object, so they are dropped when the
    // body changes.
    c.listenVersion = 0;
    if (c.body) {
      auto& list = c.body->colliders;
      list.erase(std::remove(list.begin(), list.end(), &c), list.end());
      // A trigger is not part of the compound, so only a solid collider makes the body rebuild.
      if (!c.trigger) MarkRebuild(*c.body);
      c.body = nullptr;
    }
    RemoveStaticSolid(c);
  }

  // Places the collider with `pose` (its world pose now) under `b`, or as a static one.
  void Attach(ColliderProxy& c, BodyProxy* b, const btTransform& pose) {
    c.body = b;
    c.listenVersion = 0;
    if (b) {
      auto& list = b->colliders;
      // The list stays sorted by creation index, so the children of a compound come in the same
      // order however the colliders were enabled.
      auto at = std::lower_bound(list.begin(), list.end(), &c,
                                 [](ColliderProxy* x, ColliderProxy* y) { return x->index < y->index; });
      list.insert(at, &c);
      // The pose as seen from the body: with the body at x = 5 and the collider at x = 6,
      // unrotated, local is x = 1. WriteBack multiplies it with the body's pose to place the
      // collider.
      c.local = b->body->getWorldTransform().inverse() * pose;
      if (!c.trigger) MarkRebuild(*b);
    } else if (!c.trigger) {
      AddStaticSolid(c, pose);
    }
  }

  void ReinsertQuery(ColliderProxy& c) {
    // Removing and adding again drops the collider's pairs and lets the broadphase ask the trigger
    // filter afresh, which it doesn't do for pairs it already holds.
    query.removeCollisionObject(c.query.get());
    query.addCollisionObject(c.query.get());
  }

  void MarkRebuild(BodyProxy& b) {
    // A body may be marked by several of its colliders; it is rebuilt once, in RebuildPending.
    if (!b.needsRebuild) {
      b.needsRebuild = true;
      rebuild.push_back(&b);
    }
  }

  void ResolveAttachments() {
    attachDirty = false;
    for (auto& cp : colliders) {
      ColliderProxy& c = *cp;
      BodyProxy* want = FindBody(*c.collider);
      // attachPending covers a collider whose body was removed and that finds no other: both sides
      // are null, yet it still needs a static solid.
      if (want == c.body && !c.attachPending) continue;
      c.attachPending = false;
      btTransform pose = PoseOf(c.collider->transform(), c.collider->center());
      // Detach takes the old static solid out before Attach may make a new one, and marks the old
      // body for rebuilding.
      Detach(c);
      Attach(c, want, pose);
      SetQueryPose(c, pose);
      ReinsertQuery(c);
    }
  }

  void RebuildPending() {
    for (BodyProxy* b : rebuild) {
      b->needsRebuild = false;
      RebuildCompound(*b);
    }
    rebuild.clear();
  }

  void RebuildCompound(BodyProxy& b) {
    // The body leaves the world before its shape changes, as its box and contacts belong to the
    // old shape. ApplySettings puts it back.
    dynamics.removeRigidBody(b.body.get());
    auto compound = std::make_unique<btCompoundShape>(false);
    for (ColliderProxy* c : b.colliders) {
      if (!c->trigger) compound->addChildShape(c->local, c->shape.get());
    }
    // The body is pointed at the new compound before the assignment below frees the old one.
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    ApplySettings(b);
  }

  // Mass, kinematic flag, gravity, damping and locks, then back into the world.
  void ApplySettings(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Bullet picks the collision group from the static and kinematic flags when a body is added,
    // so a change of kinematic state needs a removal and a new add.
    if (body.isInWorld()) dynamics.removeRigidBody(&body);
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic()) {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      // A kinematic body is kept awake; when it turns dynamic again, the branch below gives it
      // back an ordinary activation state so that it can sleep.
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.setCollisionFlags(flags);
      btVector3 inertia(0, 0, 0);
      // Without solid children the inertia stays zero. Bullet treats that as no response to
      // torque, but an angular velocity still turns the body in StepShapeless.
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(rb.mass(), inertia);
      body.setMassProps(rb.mass(), inertia);
      if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
    body.updateInertiaTensor();
    int c = rb.constraints();
    using namespace RigidbodyConstraints;
    body.setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1));
    // Bullet damps by (1 - d) per second; drag is an exponential rate.
    body.setDamping(1.0f - std::exp(-rb.drag()), 1.0f - std::exp(-rb.angularDrag()));
    // Gravity is applied by the engine; the game's bodies turn about one axis at most, so
    // Bullet's gyroscopic term is left out.
    body.setFlags((body.getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    b.shapeless = b.compound->getNumChildShapes() == 0;
    if (!b.shapeless) dynamics.addRigidBody(&body);
    // Has to follow setMassProps, because Bullet turns the acceleration into a force with the mass
    // set at that moment.
    body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(owner.gravity()) : btVector3(0, 0, 0));
  }

  // --- placement ---

  void SetWorld(ColliderProxy& c, const WorldShape& w) {
    // The stamp moves only for a real change. ComputeTriggers relies on it to keep an earlier
    // overlap result without testing the volumes again.
    if (SamePlace(c.world, w)) return;
    c.world = w;
    c.worldStamp = ++worldClock;
  }

  void SetQueryPose(ColliderProxy& c, const btTransform& pose) {
    // A body at rest writes its colliders back unchanged: their boxes in the broadphase stand.
    if (c.query->getWorldTransform() == pose && SameDims(c.world, c.dims)) return;
    c.query->setWorldTransform(pose);
    SetWorld(c, Place(c.dims, pose));
    // Without a handle the collider is out of the query world for the moment, as in
    // RefreshCollider, and gets its box when it is added.
    if (c.query->getBroadphaseHandle()) query.updateSingleAabb(c.query.get());
  }

  void RefreshCollider(ColliderProxy& c) {
    Collider& col = *c.collider;
    const Transform& t = col.transform();
    WorldShape dims = col.LocalShape(t.lossyScale());
    bool trig = col.isTrigger();
    int layer = col.gameObject().layer;
    btTransform pose = PoseOf(t, col.center());
    if (!SameDims(dims, c.dims) || trig != c.trigger) {
      // Out of both worlds before the shape is replaced below, since the old shape is freed then
      // and the objects still point to it.
      query.removeCollisionObject(c.query.get());
      RemoveStaticSolid(c);
      // The compound is concerned if the collider was solid or becomes solid; one that stays a
      // trigger is in neither the old nor the new compound.
      if (c.body && (!c.trigger || !trig)) MarkRebuild(*c.body);
      if (!SameDims(dims, c.dims)) {
        c.dims = dims;
        c.shape = MakeShape(dims);
        c.query->setCollisionShape(c.shape.get());
      }
      c.trigger = trig;
      c.layer = layer;
      if (c.body)
        c.local = c.body->body->getWorldTransform().inverse() * pose;
      else if (!trig)
        AddStaticSolid(c, pose);
      // c.dims is already new here, so the call updates `world` even if the pose is the same.
      SetQueryPose(c, pose);
      query.addCollisionObject(c.query.get());
    } else {
      if (c.body) {
        btTransform local = c.body->body->getWorldTransform().inverse() * pose;
        // Rounding in the inverse gives slightly different local poses for a collider that merely
        // moved along with its body. Only a real shift against the body is worth a new compound.
        if (!c.trigger && !NearlySame(local, c.local)) MarkRebuild(*c.body);
        c.local = local;
      } else if (c.solid) {
        c.solid->setWorldTransform(pose);
        dynamics.updateSingleAabb(c.solid.get());
      }
      SetQueryPose(c, pose);
      if (layer != c.layer) {
        // The new layer has to be stored before the reinsertion, as the trigger filter reads it
        // from the proxy.
        c.layer = layer;
        ReinsertQuery(c);
      }
    }
    c.version = t.worldVersion();
    c.dirty = false;
  }

  void Teleport(BodyProxy& b, const Transform& t) {
    btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between the interpolation pose and
    // the world pose. Setting both makes this a jump that gives no push to what it touches.
    body.setInterpolationWorldTransform(pose);
    if (body.isStaticOrKinematicObject()) {
      body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
      body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    } else {
      // A sleeping body would otherwise hang at its new place, whatever is or isn't below it.
      body.activate(true);
    }
    if (body.isInWorld()) dynamics.updateSingleAabb(&body);
    ++b.rb->teleportStamp_;
  }

  // Brings Bullet's copies up to date with what moved or changed, in the order a walk over every
  // body (joining order) and then every collider (creation order) would.
  void Sync() {
    // Attachments come first, so the collider refresh below works with the right body.
    if (attachDirty) ResolveAttachments();
    if (layerSweepDue) {
      layerSweepDue = false;
      for (auto& c : colliders) {
        if (c->collider->gameObject().layer != c->layer) QueueChange(*c);
      }
    }
    bodiesToCheck.clear();
    collidersToCheck.clear();
    for (TransformWatch* w : moved) {
      // Cleared before the poses are read, so a later move queues the watch again.
      w->queued = false;
      if (w->body) bodiesToCheck.emplace_back(w->body->order, w->body);
      for (ColliderProxy* c : w->colliders) Check(c);
    }
    moved.clear();
    for (ColliderProxy* c : changed) {
      c->inChanged = false;
      Check(c);
    }
    changed.clear();
    auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
    std::sort(bodiesToCheck.begin(), bodiesToCheck.end(), byKey);
    std::sort(collidersToCheck.begin(), collidersToCheck.end(), byKey);
    // Bodies go before colliders because a local pose is taken relative to the body. If a body
    // goes from x = 0 to 5 with a collider at +1, teleporting first gives 6 - 5 = 1 and no
    // rebuild; the other order would give 6 and a needless one.
    for (const auto& entry : bodiesToCheck) {
      BodyProxy* b = entry.second;
      const Transform& t = b->rb->transform();
      // The physics' own write-back also queues the watch, but it records the version, so a body
      // that only the simulation moved is not teleported here.
      if (t.worldVersion() != b->version) {
        Teleport(*b, t);
        b->version = t.worldVersion();
      }
    }
    for (const auto& entry : collidersToCheck) {
      ColliderProxy* c = entry.second;
      c->toCheck = false;
      const Collider& col = *c->collider;
      if (c->dirty || col.transform().worldVersion() != c->version || col.gameObject().layer != c->layer ||
          col.isTrigger() != c->trigger)
        RefreshCollider(*c);
    }
    lastSyncChecks = bodiesToCheck.size() + collidersToCheck.size();
    // Compounds are built last, when the local poses and shapes of all refreshed colliders are
    // final.
    RebuildPending();
  }

  // --- stepping ---

  // A body without solid colliders: its move or rotation is taken whole (nothing can stop it),
  // and a dynamic one integrates gravity, forces, damping and its velocity as Bullet would.
  void StepShapeless(BodyProxy& b, float dt) {
    btRigidBody& body = *b.body;
    btTransform tr = body.getWorldTransform();
    bool moved = b.hasMove || b.hasRotate;
    if (b.hasRotate) tr.setRotation(ToBt(b.rotateTarget));
    // A move target replaces the current position, and the velocity of a dynamic body is then
    // added to it.
    btVector3 origin = b.hasMove ? ToBt(b.moveTarget) : tr.getOrigin();
    if (!b.rb->isKinematic()) {
      // The velocity is updated before the position. From rest with gravity -10 and dt 0.02,
      // undamped, it becomes -0.2 and the body drops by 0.2 * 0.02 = 0.004 in this same step.
      btVector3 v = body.getLinearVelocity() + (body.getGravity() + b.force * body.getInvMass()) * dt;
      // The factor is 0 on a frozen axis, which cancels the velocity gained there.
      body.setLinearVelocity(v * body.getLinearFactor());
      body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
      body.applyDamping(dt);
      btVector3 w = body.getAngularVelocity();
      if (!w.fuzzyZero()) {
        btTransform turned;
        // Only the rotation is integrated here; the position is left at zero and handled on its
        // own.
        btTransformUtil::integrateTransform(btTransform(tr.getRotation()), btVector3(0, 0, 0), w, dt, turned);
        tr.setRotation(turned.getRotation());
        moved = true;
      }
      const btVector3& lv = body.getLinearVelocity();
      if (!lv.fuzzyZero()) {
        origin += lv * dt;
        moved = true;
      }
    }
    b.force.setZero();
    tr.setOrigin(origin);
    body.setWorldTransform(tr);
    // Kept equal to the world pose, so no velocity is read from the gap if the body later gets a
    // shape.
    body.setInterpolationWorldTransform(tr);
    b.movedThisStep = moved;
    b.hasMove = b.hasRotate = false;
  }

  void ApplyPending(float dt) {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      btRigidBody& body = *b.body;
      b.movedThisStep = false;
      // Such a body isn't in Bullet's world, so stepSimulation won't move it.
      if (b.shapeless) {
        StepShapeless(b, dt);
        continue;
      }
      if (b.rb->isKinematic()) {
        if (b.hasMove || b.hasRotate) {
          btTransform tr = body.getWorldTransform();
          if (b.hasMove) tr.setOrigin(ToBt(b.moveTarget));
          if (b.hasRotate) tr.setRotation(ToBt(b.rotateTarget));
          // The interpolation pose stays behind, so Bullet gives the body the move's velocity.
          body.setWorldTransform(tr);
          b.movedThisStep = true;
        }
      } else {
        if (b.hasRotate) {
          btTransform tr = body.getWorldTransform();
          tr.setRotation(ToBt(b.rotateTarget));
          body.setWorldTransform(tr);
          // Both poses are set, so the turn is immediate and adds no angular velocity.
          body.setInterpolationWorldTransform(tr);
          b.movedThisStep = true;
        }
        if (b.hasMove) {
          b.ownVelocity = body.getLinearVelocity();
          // The move is turned into the velocity that covers it in one step, so obstacles can stop
          // it: 0.1 in 0.02 s is 5 per second. dt must not be zero here. SettleMoves subtracts the
          // same value after the step.
          b.moveVelocity = (ToBt(b.moveTarget) - body.getWorldTransform().getOrigin()) / dt;
          body.setLinearVelocity(b.ownVelocity + b.moveVelocity);
          b.contactNormals.clear();
          b.movedThisStep = true;
        } else {
          b.moveVelocity.setZero();
        }
        if (!b.force.isZero()) {
          body.applyCentralForce(b.force);
          // A force counts for one step; game code has to add it again for the next.
          b.force.setZero();
          body.activate(true);
        }
        if (b.movedThisStep) body.activate(true);
      }
      b.hasMove = b.hasRotate = false;
    }
  }

  // Takes the move's velocity back out. Contacts the move pushed into may not send the body
  // back, and the move's share of friction is not charged to the body's own motion.
  void SettleMoves() {
    bool any = false;
    for (auto& b : bodies) any |= !b->moveVelocity.isZero();
    // Without moves under way the contact manifolds need not be walked.
    if (!any) return;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // Both sides are looked at, as two moved bodies can touch each other.
      for (int side = 0; side < 2; ++side) {
        const btCollisionObject* o = side == 0 ? m->getBody0() : m->getBody1();
        if (o->getUserIndex() != kBodyTag) continue;
        auto* b = static_cast<BodyProxy*>(o->getUserPointer());
        if (b->moveVelocity.isZero()) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
          const btManifoldPoint& p = m->getContactPoint(k);
          // Bullet keeps contact points for shapes that are near but apart; those have not held
          // the move up.
          if (p.getDistance() > 0.02f) continue;
          // Bullet's normal points from body 1 towards body 0. It is flipped for body 1, so each
          // stored normal points away from the obstacle.
          b->contactNormals.push_back(side == 0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
        }
      }
    }
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      if (b.moveVelocity.isZero()) continue;
      btRigidBody& body = *b.body;
      btVector3 left = body.getLinearVelocity() - b.moveVelocity;
      for (const btVector3& nrm : b.contactNormals) {
        // A body at rest moved at +5 into a wall is stopped at 0, so 0 - 5 leaves -5. Along the
        // wall's normal (-1) that is 5 too much, and taking it out leaves 0. A speed the body
        // already had away from the wall is kept.
        float excess = left.dot(nrm) - std::max(b.ownVelocity.dot(nrm), 0.0f);
        if (excess > 0) left -= nrm * excess;
      }
      btVector3 u = b.moveVelocity.normalized();
      // Friction on the ground may cut a move of 5 to 4.8, which leaves -0.2 along the move. That
      // is raised to 0, or to the body's own speed where it was already going against the move.
      float along = left.dot(u), floor = std::min(b.ownVelocity.dot(u), 0.0f);
      if (along < floor) left += u * (floor - along);
      body.setLinearVelocity(left * body.getLinearFactor());
      b.moveVelocity.setZero();
      b.contactNormals.clear();
    }
  }

  void WriteBack() {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      btRigidBody& body = *b.body;
      // Bodies that are asleep or did not move have nothing to write. `movedThisStep` lets
      // kinematic and shapeless ones through when they were moved.
      if (!b.movedThisStep && (b.shapeless || body.isStaticOrKinematicObject() || !body.isActive())) continue;
      const btTransform& pose = body.getWorldTransform();
      Transform& t = b.rb->transform();
      Vector3 p = FromBt(pose.getOrigin());
      Quaternion q = FromBt(pose.getRotation());
      // An unchanged pose is not written, which spares the transform a new version and its
      // observers a call.
      if (p != t.position() || q != t.rotation()) t.SetPositionAndRotation(p, q);
      // Read after the write, so the next Sync sees a matching version and doesn't take the
      // simulation's own move for one by game code.
      b.version = t.worldVersion();
      for (ColliderProxy* c : b.colliders) {
        // The collider is placed from the body's pose and its stored local pose, so the query
        // world matches what Bullet simulated.
        SetQueryPose(*c, pose * c->local);
        c->version = c->collider->transform().worldVersion();
      }
      // The velocity Bullet derived from the move belongs to this step only.
      if (body.isKinematicObject()) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
      }
    }
  }

  // --- triggers ---

  static bool KeyLess(const Candidate& x, const Candidate& y) { return x.ia != y.ia ? x.ia < y.ia : x.ib < y.ib; }
  static bool SameKey(const Candidate& x, const Candidate& y) { return x.ia == y.ia && x.ib == y.ib; }

  void LogPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, bool added) {
    auto* a = ColliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = ColliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    // A pair that can't be named makes the tracked list unreliable, so a full read is requested.
    if (!a || !b) {
      trackedLost = true;
      return;
    }
    // Bullet gives the two in either order; sorting them by index makes one key per pair.
    if (b->index < a->index) std::swap(a, b);
    pairChanges.push_back({{a->index, b->index, a, b}, added});
  }

  // Applies the pairs added and removed since the last step (the last change of a pair holds);
  // reads the broadphase's list whole the first time, or when the counts disagree.
  void UpdateTracked() {
    btBroadphasePairArray& arr = queryBroadphase.getOverlappingPairCache()->getOverlappingPairArray();
    if (!trackedLost && !pairChanges.empty()) {
      // The sort has to be stable, so that changes of the same pair stay in the order they
      // happened and the last one counts.
      std::stable_sort(pairChanges.begin(), pairChanges.end(),
                       [](const PairChange& x, const PairChange& y) { return KeyLess(x.pair, y.pair); });
      trackedNext.clear();
      size_t t = 0;
      for (size_t k = 0; k < pairChanges.size(); ++k) {
        // More changes of this pair follow, and only the last is applied.
        if (k + 1 < pairChanges.size() && SameKey(pairChanges[k].pair, pairChanges[k + 1].pair)) continue;
        const PairChange& last = pairChanges[k];
        while (t < tracked.size() && KeyLess(tracked[t], last.pair)) trackedNext.push_back(tracked[t++]);
        // The old entry is dropped even when the pair was added again: a collider that was
        // disabled and enabled keeps its index but has a new proxy, and the old pointers are
        // stale. Keys are compared by the stored indices, so freed proxies are not touched.
        if (t < tracked.size() && SameKey(tracked[t], last.pair)) ++t;
        if (last.added) trackedNext.push_back(last.pair);
      }
      trackedNext.insert(trackedNext.end(), tracked.begin() + static_cast<long>(t), tracked.end());
      tracked.swap(trackedNext);
    }
    pairChanges.clear();
    // The count is a check on the patched list; if it disagrees with Bullet's, the list is rebuilt
    // from the source.
    if (trackedLost || tracked.size() != static_cast<size_t>(arr.size())) {
      ++trackedReads;
      tracked.clear();
      for (int i = 0; i < arr.size(); ++i) {
        auto* a = ColliderOf(static_cast<btCollisionObject*>(arr[i].m_pProxy0->m_clientObject));
        auto* b = ColliderOf(static_cast<btCollisionObject*>(arr[i].m_pProxy1->m_clientObject));
        if (!a || !b) continue;
        if (b->index < a->index) std::swap(a, b);
        tracked.push_back({a->index, b->index, a, b});
      }
      std::sort(tracked.begin(), tracked.end(), KeyLess);
      trackedLost = false;
    }
  }

  // The step's overlaps, merged with the last step's in creation-index order into enter, stay and
  // exit events. A pair that overlapped last step keeps overlapping while neither volume changed.
  void ComputeTriggers() {
    // Pair finding is deferred in this broadphase, so the boxes moved by the step are matched
    // here, and LogPair hears the result before UpdateTracked uses it.
    queryBroadphase.calculateOverlappingPairs(&queryDispatcher);
    UpdateTracked();
    fresh.clear();
    events.clear();
    exits.clear();
    auto exitOf = [&](const Pair& p) {
      exits.push_back({p.a->collider, p.b->collider, BodyObject(*p.a), BodyObject(*p.b), p.entered});
      events.push_back({Kind::Exit, static_cast<uint32_t>(exits.size() - 1)});
    };
    // The tick of the previous computation: a stamp above it means the volume changed since then.
    const uint64_t since = triggerTick;
    size_t tests = 0;
    size_t i = 0, j = 0;
    auto skipDead = [&] {
      while (i < pairs.size() && pairs[i].dead) ++i;
    };
    skipDead();
    auto skipUnpaired = [&] {
      while (j < tracked.size() && !CanPair(*tracked[j].a, *tracked[j].b)) ++j;
    };
    skipUnpaired();
    while (i < pairs.size() || j < tracked.size()) {
      // Both lists are sorted by the same key and walked together. The smaller key goes first: an
      // old pair with a smaller key than the next candidate has no candidate left.
      bool oldFirst = j == tracked.size() ||
                      (i < pairs.size() &&
                       (pairs[i].ia != tracked[j].ia ? pairs[i].ia < tracked[j].ia : pairs[i].ib < tracked[j].ib));
      if (oldFirst) {  // no longer reported by the broadphase
        // A pair whose enter reached neither side ends silently.
        if (pairs[i].entered) exitOf(pairs[i]);
        ++i;
        skipDead();
        continue;
      }
      const Candidate& c = tracked[j++];
      skipUnpaired();
      // The old pair's key is not smaller than the candidate's here, so equal keys are the only
      // way the pair can be an old one.
      bool known = i < pairs.size() && pairs[i].ia == c.ia && pairs[i].ib == c.ib;
      // If both volumes are unchanged, the earlier overlap still holds; pairs that did not overlap
      // are not stored and are tested at each step.
      bool overlap = known && c.a->worldStamp <= since && c.b->worldStamp <= since;
      if (!overlap) {
        ++tests;
        overlap = geometry::Overlap(c.a->world, c.b->world);
      }
      if (overlap) {
        uint8_t entered = known ? pairs[i].entered : 0;
        fresh.push_back({c.a, c.b, c.ia, c.ib, entered, false});
        // Bits 1 and 2 together make 3: both sides had their enter, so this step is a stay.
        events.push_back({entered == 3 ? Kind::Stay : Kind::Enter, static_cast<uint32_t>(fresh.size() - 1)});
      } else if (known && pairs[i].entered) {
        exitOf(pairs[i]);
      }
      if (known) {
        ++i;
        skipDead();
      }
    }
    pairs.swap(fresh);
    // Taken before delivery, so a collider that a callback changes gets a later tick and is tested
    // again next step.
    triggerTick = worldClock;
    lastTriggerTests = tests;
    Deliver();
  }

  static GameObject* BodyObject(const ColliderProxy& c) { return c.body ? &c.body->rb->gameObject() : nullptr; }

  static uint32_t ListenFlags(ColliderProxy& c) {
    // The version is shared by all objects: any change of component flags makes the cached value
    // stale, and otherwise a stay costs one comparison per side.
    if (c.listenVersion != GameObject::componentFlagsVersion()) {
      GameObject* body = BodyObject(c);
      c.listenFlags = c.collider->gameObject().componentFlags() | (body ? body->componentFlags() : 0);
      c.listenVersion = GameObject::componentFlagsVersion();
    }
    return c.listenFlags;
  }

  using Callback = void (Component::*)(Collider&);

  // Sends to the components of `self`'s object and, when different, of its body's object that
  // override the callback.
  static void Send(TriggerCallback which, GameObject* own, GameObject* body, Collider& other) {
    // Both tables are indexed by the value of `which`, so they must keep the order of
    // TriggerCallback.
    static constexpr Callback kCallbacks[] = {&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                              &Component::OnTriggerExit};
    static constexpr uint32_t kObjectFlags[] = {component_flags::kTriggerEnter, component_flags::kTriggerStay,
                                                component_flags::kTriggerExit};
    const Callback fn = kCallbacks[static_cast<int>(which)];
    const uint8_t bit = TriggerBit(which);
    // When the collider sits on the body's own object, the second entry is null and its components
    // hear the event once.
    for (GameObject* go : {own, body == own ? nullptr : body}) {
      if (!go || !(go->componentFlags() & kObjectFlags[static_cast<int>(which)])) continue;
      const auto& comps = go->components();
      // An index is used and the size read each time, because a callback may add components and
      // move the list's storage.
      for (size_t k = 0; k < comps.size(); ++k) {
        Component* comp = comps[k].get();
        if (!(comp->triggerCallbacks() & bit) || comp == &go->transform() || !comp->isActiveAndEnabled()) continue;
        Engine::Safe("OnTrigger", [&] { (comp->*fn)(other); });
      }
    }
  }

  // Exits raised while an event is being delivered wait until it is complete, so every receiver
  // of that event hears it before the exit.
  void Deliver() {
    delivering = true;
    for (size_t e = 0; e < events.size(); ++e) {
      // Copied, so the event stays usable whatever the callbacks do.
      const Event ev = events[e];
      if (ev.kind == Kind::Exit) {
        SendExit(exits[ev.index]);
      } else {
        // Most overlaps have no one listening to their stays. (A pair ended by an earlier callback
        // may have lost its colliders: it is left to the loop below, which stops at it.)
        const Pair& pair = pairs[ev.index];
        if (ev.kind == Kind::Stay && !pair.dead &&
            !((ListenFlags(*pair.a) | ListenFlags(*pair.b)) & component_flags::kTriggerStay))
          continue;
        TriggerCallback fn = ev.kind == Kind::Enter ? TriggerCallback::Enter : TriggerCallback::Stay;
        for (int side = 0; side < 2; ++side) {
          // Fetched again for each side, as the first side's callbacks may have removed a collider
          // and marked the pair dead.
          Pair& p = pairs[ev.index];
          if (p.dead) break;
          ColliderProxy& self = side == 0 ? *p.a : *p.b;
          Collider& other = *(side == 0 ? p.b : p.a)->collider;
          // Marked before the call: if the callback itself removes the other collider, EndPairsOf
          // must know that this side had its enter and is owed an exit.
          p.entered |= static_cast<uint8_t>(1u << side);
          Send(fn, &self.collider->gameObject(), BodyObject(self), other);
        }
      }
      FlushExits();
    }
    events.clear();
    exits.clear();
    delivering = false;
  }

  static void SendExit(const Exit& ev) {
    // Either collider may be gone by now; without both there is nobody to tell or nothing to
    // report, and the exit is dropped.
    if ((ev.sides & 1) && ev.a && ev.b) Send(TriggerCallback::Exit, &ev.a->gameObject(), ev.aBody.get(), *ev.b);
    if ((ev.sides & 2) && ev.a && ev.b) Send(TriggerCallback::Exit, &ev.b->gameObject(), ev.bBody.get(), *ev.a);
  }

  // Ends every overlap of `c`; the other side hears an exit if it heard the enter.
  void EndPairsOf(ColliderProxy& c) {
    for (Pair& p : pairs) {
      // Dead pairs are tested first, since their pointers may match a new proxy at a reused
      // address.
      if (p.dead || (p.a != &c && p.b != &c)) continue;
      p.dead = true;
      bool otherIsA = p.b == &c;
      ColliderProxy& other = otherIsA ? *p.a : *p.b;
      uint8_t otherBit = otherIsA ? 1 : 2;
      // No exit goes to a side that never had its enter, nor to anyone while a scene is being
      // unloaded.
      if (!(p.entered & otherBit) || suppressExits) continue;
      // The other collider takes place a, so the side mask 1 addresses it alone; the collider
      // being removed gets no exit itself.
      pendingExits.push_back({other.collider, c.collider, BodyObject(other), nullptr, 1});
    }
    // Indices held by undelivered events must stay valid; dead pairs go at the next step.
    if (!delivering)
      pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.dead; }), pairs.end());
  }

  void FlushExits() {
    while (!pendingExits.empty()) {
      // Taken off the list before it is sent, because a callback may queue more exits or flush the
      // list itself, and this one must not go out twice.
      Exit ev = std::move(pendingExits.front());
      pendingExits.erase(pendingExits.begin());
      SendExit(ev);
    }
  }
  std::vector<Exit> pendingExits;
  bool delivering = false;
};

// --- module ------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  for (auto& b : impl_->bodies) {
    // Other bodies keep zero gravity; they pick up the new value in ApplySettings if their
    // settings change.
    if (b->rb->useGravity() && !b->rb->isKinematic()) {
      b->body->setGravity(ToBt(g));
      // A sleeping body would not notice the new gravity.
      b->body->activate(true);
    }
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (ignore) {
    // The matrix is kept symmetric, so either order of the layers gives the same answer: ignoring
    // 3 and 6 sets bit 6 in row 3 and bit 3 in row 6.
    ignoreMatrix_[a] |= 1u << b;
    ignoreMatrix_[b] |= 1u << a;
  } else {
    ignoreMatrix_[a] &= ~(1u << b);
    ignoreMatrix_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Layers out of range count as not ignored, so LayersCollide returns true for them.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (ignoreMatrix_[a] >> b) & 1u;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::SyncBody(Rigidbody& rb) {
  physics_detail::BodyProxy* b = rb.proxy_;
  // While attachments are unresolved the body is left to the next full Sync.
  if (!b || impl_->attachDirty) return;
  const Transform& t = rb.transform();
  if (t.worldVersion() == b->version) return;
  impl_->Teleport(*b, t);
  // Recording the version keeps the next Sync from teleporting the body again; its colliders are
  // still queued and refreshed there.
  b->version = t.worldVersion();
}

void PhysicsWorld::PhysicsStep(float dt) {
  Impl& m = *impl_;
  m.suppressExits = false;
  // Layers are compared with the proxies' copies once per step, not at each query; Wanted reads
  // the object's current layer instead.
  m.layerSweepDue = true;
  m.Sync();
  m.ApplyPending(dt);
  // With 0 substeps Bullet takes dt as one single step and does not split or accumulate time.
  m.dynamics.stepSimulation(dt, 0);
  m.SettleMoves();
  m.WriteBack();
  m.ComputeTriggers();
}

// Removals during the unload raise no exits. The next AddCollider or PhysicsStep turns them on
// again.
void PhysicsWorld::BeforeSceneUnload() { impl_->suppressExits = true; }

void PhysicsWorld::AddCollider(Collider& col) {
  Impl& m = *impl_;
  if (col.proxy_) return;
  m.suppressExits = false;
  auto cp = std::make_unique<ColliderProxy>();
  ColliderProxy& c = *cp;
  c.collider = &col;
  c.index = col.creationIndex();
  const Transform& t = col.transform();
  c.dims = col.LocalShape(t.lossyScale());
  c.shape = MakeShape(c.dims);
  c.trigger = col.isTrigger();
  c.layer = col.gameObject().layer;
  c.query = std::make_unique<btCollisionObject>();
  c.query->setCollisionShape(c.shape.get());
  c.query->setUserPointer(&c);
  c.query->setUserIndex(kColliderTag);
  col.proxy_ = &c;
  btTransform pose = PoseOf(t, col.center());
  m.Attach(c, m.FindBody(col), pose);
  c.query->setWorldTransform(pose);
  c.world = Place(c.dims, pose);
  c.worldStamp = ++m.worldClock;
  c.version = t.worldVersion();
  // The index dates from creation, so a collider that is enabled again goes back to its old place
  // in the order.
  auto at = std::lower_bound(m.colliders.begin(), m.colliders.end(), c.index,
                             [](const std::unique_ptr<ColliderProxy>& x, uint64_t i) { return x->index < i; });
  m.colliders.insert(at, std::move(cp));
  // Added once trigger flag, layer, body and pose are set, since the trigger filter and the
  // broadphase read them.
  m.query.addCollisionObject(c.query.get());
  TransformWatch& w = m.Watch(col.transform());
  w.colliders.push_back(&c);
  c.watch = &w;
}

void PhysicsWorld::RemoveCollider(Collider& col) {
  Impl& m = *impl_;
  ColliderProxy* c = col.proxy_;
  if (!c) return;
  // The pairs end while the proxy is still alive, as the exits are built from it.
  m.EndPairsOf(*c);
  m.Detach(*c);
  // The body must let go of the shape before it is freed.
  m.RebuildPending();
  m.query.removeCollisionObject(c->query.get());
  col.proxy_ = nullptr;
  // The queue holds plain pointers, so the proxy has to leave it before it is freed below.
  if (c->inChanged) m.changed.erase(std::remove(m.changed.begin(), m.changed.end(), c), m.changed.end());
  if (TransformWatch* w = c->watch) {
    w->colliders.erase(std::remove(w->colliders.begin(), w->colliders.end(), c), w->colliders.end());
    m.Unwatch(w);
  }
  auto it = std::find_if(m.colliders.begin(), m.colliders.end(), [&](auto& p) { return p.get() == c; });
  if (it != m.colliders.end()) m.colliders.erase(it);
  // During delivery the exits wait for Deliver, which sends them after the current event.
  if (!m.delivering) m.FlushExits();
}

void PhysicsWorld::ColliderChanged(Collider& col) {
  if (col.proxy_) impl_->QueueChange(*col.proxy_);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  Impl& m = *impl_;
  if (rb.proxy_) return;
  auto bp = std::make_unique<BodyProxy>();
  BodyProxy& b = *bp;
  b.rb = &rb;
  b.compound = std::make_unique<btCompoundShape>(false);
  // No motion state is given, so Bullet does not write to the transform; WriteBack does that.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b.compound.get());
  info.m_friction = 0.5f;
  info.m_restitution = 0;
  b.body = std::make_unique<btRigidBody>(info);
  const Transform& t = rb.transform();
  btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyTag);
  b.version = t.worldVersion();
  rb.proxy_ = &b;
  m.ApplySettings(b);
  // Restores the velocities that RemoveBody stored, so a dynamic body that is disabled and enabled
  // goes on at its old speed.
  if (!rb.isKinematic()) {
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  b.order = ++m.nextBodyOrder;
  m.bodies.push_back(std::move(bp));
  // Colliders already in the world may now belong to this body; the next Sync looks for them.
  m.attachDirty = true;
  TransformWatch& w = m.Watch(rb.transform());
  w.body = &b;
  b.watch = &w;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  Impl& m = *impl_;
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  rb.velocity_ = FromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  for (ColliderProxy* c : b->colliders) {
    c->body = nullptr;
    c->listenVersion = 0;
    // Makes ResolveAttachments handle the collider even if it finds no other body, so that a solid
    // one becomes static.
    c->attachPending = true;
  }
  b->colliders.clear();
  // The body may be waiting for a rebuild, and the list would keep a pointer to freed memory.
  m.rebuild.erase(std::remove(m.rebuild.begin(), m.rebuild.end(), b), m.rebuild.end());
  m.dynamics.removeRigidBody(b->body.get());
  rb.proxy_ = nullptr;
  if (TransformWatch* w = b->watch) {
    w->body = nullptr;
    m.Unwatch(w);
  }
  auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [&](auto& p) { return p.get() == b; });
  if (it != m.bodies.end()) m.bodies.erase(it);
  m.attachDirty = true;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
  if (!rb.proxy_) return;
  BodyProxy& b = *rb.proxy_;
  // Dynamic velocities are carried over the change; a body that is now kinematic stays at the zero
  // set by ApplySettings.
  btVector3 v = b.body->getLinearVelocity(), w = b.body->getAngularVelocity();
  impl_->ApplySettings(b);
  if (!rb.isKinematic()) {
    b.body->setLinearVelocity(v);
    b.body->setAngularVelocity(w);
  }
}

// --- queries -----------------------------------------------------------------------------------

namespace {

bool Wanted(const ColliderProxy& c, int mask, QueryTriggerInteraction triggers) {
  if (c.trigger && triggers == QueryTriggerInteraction::Ignore) return false;
  // The current layer of the object is used, as the proxy's copy may lag until the next step.
  return (mask & LayerMask::Of(c.collider->gameObject().layer)) != 0;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  int mask;
  QueryTriggerInteraction triggers;
  Vector3 origin;
  btVector3 normal{0, 0, 0};
  RayCallback(int m, QueryTriggerInteraction t, const Vector3& o) : mask(m), triggers(t), origin(o) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    auto* c = ColliderOf(static_cast<btCollisionObject*>(p->m_clientObject));
    return c && Wanted(*c, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* c = ColliderOf(r.m_collisionObject);
    // Returning the fraction unchanged tells Bullet to go on as if nothing was hit, so a collider
    // around the origin doesn't hide those behind it.
    if (!c || geometry::OverlapsSphere(c->world, origin, 0)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  int mask;
  QueryTriggerInteraction triggers;
  Vector3 origin;
  float radius;
  const btCollisionObject* object = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
  SweepCallback(int m, QueryTriggerInteraction t, const Vector3& o, float r) : mask(m), triggers(t), origin(o), radius(r) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    auto* c = ColliderOf(static_cast<btCollisionObject*>(p->m_clientObject));
    return c && Wanted(*c, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    auto* c = ColliderOf(r.m_hitCollisionObject);
    // Volumes the sphere overlaps at the start are passed over in the same way, with the exact
    // test deciding.
    if (!c || geometry::OverlapsSphere(c->world, origin, radius)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    point = r.m_hitPointLocal;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct AabbCollector : btBroadphaseAabbCallback {
  std::vector<Collider*>* out;
  Vector3 centre;
  float radius;
  int mask;
  bool process(const btBroadphaseProxy* p) override {
    auto* c = ColliderOf(static_cast<btCollisionObject*>(p->m_clientObject));
    // The broadphase only compares boxes; near a corner of the search box a collider may be in
    // reach of the box but not of the sphere.
    if (c && (mask & LayerMask::Of(c->collider->gameObject().layer)) && geometry::OverlapsSphere(c->world, centre, radius))
      out->push_back(c->collider);
    // True keeps the search going through the remaining boxes.
    return true;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
  Vector3 dir = math::Normalized(direction);
  // Written as a negated comparison so that a NaN distance is refused as well.
  if (dir == Vector3(0) || !(maxDistance > 0)) return false;
  impl_->Sync();
  float dist = std::min(maxDistance, kMaxCastDistance);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  RayCallback cb(layerMask, triggers, origin);
  cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  impl_->query.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit) {
    // The fraction refers to the capped length: 0.25 of a cast of 20 is a distance of 5.
    hit->distance = cb.m_closestHitFraction * dist;
    hit->point = origin + dir * hit->distance;
    hit->normal = math::Normalized(FromBt(cb.normal));
    hit->collider = ColliderOf(cb.m_collisionObject)->collider;
  }
  return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  Vector3 dir = math::Normalized(direction);
  if (dir == Vector3(0) || !(maxDistance > 0) || !(radius > 0)) return false;
  impl_->Sync();
  float dist = std::min(maxDistance, kMaxCastDistance);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * dist));
  SweepCallback cb(layerMask, triggers, origin, radius);
  impl_->query.convexSweepTest(&sphere, from, to, cb);
  // `object` is set only for an accepted hit, so null means that nothing was hit or all of it
  // overlapped the start.
  if (!cb.object) return false;
  if (hit) {
    hit->distance = cb.m_closestHitFraction * dist;
    hit->point = FromBt(cb.point);
    hit->normal = math::Normalized(FromBt(cb.normal));
    hit->collider = ColliderOf(cb.object)->collider;
  }
  return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask, std::vector<Collider*>& out) {
  out.clear();
  // A negative or NaN radius finds nothing, and zero tests a point. `out` is already cleared in
  // either case.
  if (!(radius >= 0)) return 0;
  impl_->Sync();
  AabbCollector cb;
  cb.out = &out;
  cb.centre = centre;
  cb.radius = radius;
  cb.mask = layerMask;
  impl_->queryBroadphase.aabbTest(ToBt(centre - Vector3(radius)), ToBt(centre + Vector3(radius)), cb);
  // The tree reports colliders in an order that depends on its layout, so they are sorted to give
  // a stable result.
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->creationIndex() < b->creationIndex(); });
  return static_cast<int>(out.size());
}

void PhysicsWorld::CollectDebugShapes(std::vector<ColliderDebugShape>& out) const {
  out.clear();
  // Shows the volumes as of their last update; no sync is made here, so recent moves may be
  // missing.
  for (auto& c : impl_->colliders) out.push_back({c->world, c->trigger, c->body != nullptr});
}

size_t PhysicsWorld::lastSyncChecks() const { return impl_->lastSyncChecks; }
size_t PhysicsWorld::lastTriggerTests() const { return impl_->lastTriggerTests; }
size_t PhysicsWorld::triggerPairListReads() const { return impl_->trackedReads; }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
// Dead pairs can remain in the list from a delivery until the next step and are not counted.
size_t PhysicsWorld::triggerPairCount() const {
  return static_cast<size_t>(
      std::count_if(impl_->pairs.begin(), impl_->pairs.end(), [](const Impl::Pair& p) { return !p.dead; }));
}

}  // namespace engine
