// Many colliders moving, turning, resizing and switching on and off at random: after every step,
// what each one has been told (enters less exits) is exactly what a test of every pair says.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "PhysicsFixture.h"
#include "engine/physics/Geometry.h"

namespace physics_test {
namespace {

// Keeps the set of colliders its object is inside, from the enters and exits it hears.
struct Inside : Component {
  std::set<const Collider*> others;
  void OnTriggerEnter(Collider& c) override { EXPECT_TRUE(others.insert(&c).second) << gameObject().name; }
  void OnTriggerExit(Collider& c) override { EXPECT_EQ(others.erase(&c), 1u) << gameObject().name; }
};

struct Thing {
  GameObject* go;
  Collider* collider;
  Inside* inside;
  bool body;
};

TEST_F(PhysicsTest, RandomMotionKeepsEveryToldOverlapTrue) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  auto spot = [&] { return Vector3(unit(rng) * 12 - 6, unit(rng) * 2, unit(rng) * 12 - 6); };
  std::vector<Thing> things;
  for (int i = 0; i < 60; ++i) {
    GameObject* go = Make("t" + std::to_string(i), spot());
    bool body = i % 2 == 0;
    if (body) go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Collider* c;
    if (i % 3 == 0) {
      auto* s = go->AddComponent<SphereCollider>();
      s->SetRadius(0.5f + unit(rng) * 1.5f);
      c = s;
    } else {
      c = Box(go, Vector3(0.5f + unit(rng) * 3, 0.5f + unit(rng) * 2, 0.5f + unit(rng) * 3));
    }
    c->SetIsTrigger(i % 4 != 1);
    things.push_back({go, c, go->AddComponent<Inside>(), body});
  }
  auto& physics = world.engine().GetModule<PhysicsWorld>();
  size_t checkedPairs = 0, overlaps = 0;
  for (int step = 0; step < 600; ++step) {
    for (Thing& t : things) {
      float r = unit(rng);
      Transform& tr = t.go->transform();
      if (r < 0.25f) {
        tr.SetPosition(tr.position() + Vector3(unit(rng) - 0.5f, 0, unit(rng) - 0.5f) * 0.8f);
      } else if (r < 0.28f) {
        tr.SetPosition(spot());
      } else if (r < 0.31f) {
        tr.SetRotation(math::Euler(0, unit(rng) * 360, 0));
      } else if (r < 0.32f) {
        if (auto* box = dynamic_cast<BoxCollider*>(t.collider)) box->SetSize(box->size() * (0.7f + unit(rng) * 0.6f));
      } else if (r < 0.335f) {
        bool on = !t.collider->enabled();
        t.collider->SetEnabled(on);
        if (!on) t.inside->others.clear();  // the side that leaves hears nothing
      }
    }
    StepPhysics();
    for (const Thing& x : things) {
      for (const Thing& y : things) {
        if (&x == &y) continue;
        bool can = x.collider->enabled() && y.collider->enabled() && (x.collider->isTrigger() || y.collider->isTrigger()) &&
                   (x.body || y.body);
        bool want = can && geometry::Overlap(x.collider->worldShape(), y.collider->worldShape());
        ASSERT_EQ(x.inside->others.count(y.collider), want ? 1u : 0u)
            << "step " << step << ": " << x.go->name << " in " << y.go->name;
        ++checkedPairs;
        overlaps += want;
      }
    }
  }
  EXPECT_GT(overlaps, checkedPairs / 100);  // the scene is busy enough to mean something
  EXPECT_EQ(physics.triggerPairListReads(), 1u);
}

}  // namespace
}  // namespace physics_test
