/*
 * Checks the scene queries: which colliders a sphere overlap returns and in what order, and where
 * a ray or a swept sphere first hits. The overlap tests share one scene built in SetUp, while the
 * cast tests place their own objects. No test here steps the world, so each query has to pick up
 * freshly created and changed colliders by itself.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Keeps the order of the input, so comparing names also checks the order of the results.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->gameObject().name);
  return out;
}

class OverlapTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Created in an order unrelated to distance; "far" is farther than "near".
    auto put = [&](const char* name, Vector3 at, int layer, bool trigger) {
      GameObject* go = Make(name, at);
      go->layer = layer;
      auto* s = go->AddComponent<SphereCollider>();
      s->SetRadius(0.5f);
      s->SetIsTrigger(trigger);
      return go;
    };
    // For the sphere of radius 3.6 used below, these lie inside except "outside", whose nearest
    // point is at 5.5. The slot's box spans x from -5.4 to -3.4, so only its end reaches in.
    put("far", Vector3(3, 0, 0), Layers::Pet, false);
    put("key", Vector3(0, 0, 2), Layers::LockKey, true);
    put("near", Vector3(1, 0, 0), Layers::Pet, false);
    put("outside", Vector3(0, 0, 6), Layers::Pet, false);
    // Reaches into the sphere with its volume while its origin lies outside.
    GameObject* slot = Make("slot", Vector3(-4.4f, 0, 0));
    slot->layer = Layers::Interact;
    Box(slot, Vector3(2, 1, 1));
    // Both sit well within range, so only the disabled collider and the inactive object can keep
    // them out of the results.
    put("off", Vector3(0, 1, 0), Layers::Pet, false)->GetComponent<Collider>()->SetEnabled(false);
    put("hidden", Vector3(0, -1, 0), Layers::Pet, false)->SetActive(false);
  }
};

TEST_F(OverlapTest, MaskSelectsLayersAndOrderIsCreationOrder) {
  struct Case {
    int mask;
    std::vector<std::string> expected;
  };
  // The key is a trigger and is still expected: an overlap with default arguments reports triggers
  // too.
  const Case cases[] = {
      {Physics::AllLayers, {"far", "key", "near", "slot"}},
      {LayerMask::Of(Layers::Pet), {"far", "near"}},
      {LayerMask::GetMask({"LockKey", "Interact"}), {"key", "slot"}},
      {LayerMask::Nothing, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0), 3.6f, c.mask)), c.expected) << "mask " << c.mask;
  }
}

TEST_F(OverlapTest, ColliderSwitchedOffIsLeftOutAndReturnsInCreationOrder) {
  Collider* near = nullptr;
  for (Collider* c : Physics::OverlapSphere(Vector3(0), 3.6f))
    if (c->gameObject().name == "near") near = c;
  ASSERT_NE(near, nullptr);
  near->SetEnabled(false);
  std::vector<Collider*> buf{near};  // stale contents are cleared
  // The return value is the number of colliders written to the buffer.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0), 3.6f, buf), 3);
  EXPECT_EQ(Names(buf), (std::vector<std::string>{"far", "key", "slot"}));
  near->SetEnabled(true);
  // Switching a collider back on restores its old place between "key" and "slot" and does not
  // append it at the end.
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0), 3.6f)), (std::vector<std::string>{"far", "key", "near", "slot"}));
}

TEST_F(PhysicsTest, RaycastFindsNearestHitHonouringMaskTriggersAndStartInside) {
  auto wall = [&](const char* name, float x, int layer, bool trigger) {
    GameObject* go = Make(name, Vector3(x, 0, 0));
    go->layer = layer;
    Box(go, Vector3(1, 4, 4), trigger);
  };
  wall("start", 0, Layers::Wall, false);  // the ray begins inside it
  wall("glass", 3, Layers::Wall, true);
  wall("far", 8, Layers::Wall, false);
  // Created after "far", so a cast that returned the first match in creation order would fail.
  wall("near", 5, Layers::Character, false);
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;  // null: no hit
    float distance;
  };
  // Distances run to the near faces, half a unit before each centre. In the second case the mask
  // drops "near" and the trigger setting drops "glass", leaving "far" at 7.5. In the last, "near"
  // at 4.5 lies beyond the limit of 4.
  const Case cases[] = {
      {Physics::AllLayers, QueryTriggerInteraction::Ignore, 100, "near", 4.5f},
      {LayerMask::Of(Layers::Wall), QueryTriggerInteraction::Ignore, 100, "far", 7.5f},
      {Physics::AllLayers, QueryTriggerInteraction::Collide, 100, "glass", 2.5f},
      {Physics::AllLayers, QueryTriggerInteraction::Ignore, 4.0f, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must come back in world units, not in
    // multiples of the vector passed in.
    bool got = Physics::Raycast(Vector3(0), Vector3(2, 0, 0), hit, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(got);
      // Without a hit there is nothing in the hit record to compare.
      continue;
    }
    ASSERT_TRUE(got) << c.expected;
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  }
}

TEST_F(PhysicsTest, SphereCastStopsItsCentreOneRadiusShortOfTheSurface) {
  GameObject* player = Character("player", Vector3(0, 0, 0));
  GameObject* wall = Make("wall", Vector3(0, 1, -6));
  wall->layer = Layers::Wall;
  Box(wall, Vector3(10, 4, 1));
  // A camera probe from the player's head backwards: the player's own capsule, which the sphere
  // starts inside, is no hit even when its layer is in the mask.
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vector3(0, 1.5f, 0), 0.3f, Vector3(0, 0, -1), hit, 20, Physics::AllLayers));
  EXPECT_EQ(hit.collider->gameObject().name, "wall");
  // The distance is the travel of the sphere's centre, 5.2, while the hit point lies on the wall's
  // face at z = -5.5.
  EXPECT_NEAR(hit.distance, 5.5f - 0.3f, 1e-2f);
  EXPECT_NEAR(hit.point.z, -5.5f, 1e-2f);
  // A range of 5.0 ends 0.2 short of the 5.2 needed to touch the wall.
  EXPECT_FALSE(Physics::SphereCast(Vector3(0, 1.5f, 0), 0.3f, Vector3(0, 0, -1), hit, 5.0f, Physics::AllLayers));
  // With the wall masked out, only the player's own capsule is left, and it must not be reported.
  EXPECT_FALSE(Physics::SphereCast(Vector3(0, 1.5f, 0), 0.3f, Vector3(0, 0, -1), hit, 20,
                                   ~LayerMask::Of(Layers::Wall)));
  (void)player;
}

}  // namespace
}  // namespace physics_test
