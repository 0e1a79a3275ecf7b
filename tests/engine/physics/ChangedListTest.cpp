// A sync (before every query and every step) visits only the bodies and colliders whose
// transforms or settings changed, and still sees every change.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class ChangedListTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor();
    for (int i = 0; i < 40; ++i) {
      bodies.push_back(Character("c" + std::to_string(i), Vector3(float(i % 8) * 3 - 12, 0, float(i / 8) * 3 - 6), true));
    }
    StepPhysics(2);
    Physics::SyncTransforms();
  }
  PhysicsWorld& physics() { return world.engine().GetModule<PhysicsWorld>(); }
  std::vector<GameObject*> bodies;
};

TEST_F(ChangedListTest, AQueryVisitsOnlyWhatMoved) {
  ASSERT_EQ(physics().bodyCount(), 40u);
  // Nothing moved: nothing to look at.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 50, 30), Vector3(0, 1, 0), 10.f));
  EXPECT_EQ(physics().lastSyncChecks(), 0u);
  // One body moved by game code: its body and its capsule, and the query sees it where it went.
  bodies[17]->transform().SetPosition({0, 0, 30});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 40), Vector3(0, 0, -1), hit, 20.f));
  EXPECT_EQ(&hit.collider->gameObject(), bodies[17]);
  EXPECT_EQ(physics().lastSyncChecks(), 2u);
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 1, 30), 1.f, LayerMask::Of(Layers::Character)).size(), 1u);
  EXPECT_EQ(physics().lastSyncChecks(), 0u);
}

TEST_F(ChangedListTest, MovedParentsSettingsAndLayersAreSeen) {
  // A collider under a moved parent.
  GameObject* holder = Make("holder", Vector3(0, 0, -40));
  GameObject* child = Make("child", Vector3(0, 1, -40), &holder->transform());
  Box(child, Vector3(1, 1, 1));
  Physics::SyncTransforms();
  holder->transform().SetPosition({20, 0, -40});
  auto found = Physics::OverlapSphere(Vector3(20, 1, -40), 0.5f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), child);
  EXPECT_EQ(physics().lastSyncChecks(), 1u);

  // A size change.
  child->GetComponent<BoxCollider>()->SetSize(Vector3(6, 1, 1));
  EXPECT_EQ(Physics::OverlapSphere(Vector3(22.5f, 1, -40), 0.2f).size(), 1u);
  EXPECT_EQ(physics().lastSyncChecks(), 1u);

  // A layer written as a plain field: seen from the next physics step on.
  child->layer = Layers::Pet;
  StepPhysics();
  EXPECT_EQ(Physics::OverlapSphere(Vector3(20, 1, -40), 0.5f, LayerMask::Of(Layers::Pet)).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(20, 1, -40), 0.5f, LayerMask::Of(Layers::Default)).empty());

  // Destroyed while its move is waiting for the next sync.
  holder->transform().SetPosition({30, 0, -40});
  Engine::Get().DestroyImmediate(holder);
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(30, 1, -40), 2.f, LayerMask::Of(Layers::Pet)).empty());
  EXPECT_EQ(physics().lastSyncChecks(), 0u);
}

}  // namespace
}  // namespace physics_test
