// The forward cone detector.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/DebugDraw.h"
#include "game/logic/character/CharacterDetectFront.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Places sphere triggers around a detector and checks which of them its forward query returns. A
// test builds its objects with Target and asks through Nearest, which steps the world first so
// that the query sees what was created, moved or destroyed since the last one. The detector starts
// unturned at the origin, looking along +z, so the coordinates in the tests double as offsets from
// it. Where a test needs a fresh scene it destroys the old targets and steps again before placing
// new ones.
class DetectFrontTest : public testing_support::WorldTest {
 protected:
  CharacterDetectFront* detector = nullptr;
  void SetUp() override {
    auto* go = GameObject::Create("Detector");
    detector = go->AddComponent<CharacterDetectFront>();
    detector->detectLayer = engine::LayerMask::Of(engine::Layers::Pet);
  }
  GameObject* Target(const std::string& name, Vector3 at, float radius = 0.3f, int layer = engine::Layers::Pet) {
    auto* go = GameObject::Create(name);
    go->layer = layer;
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<engine::SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(true);
    return go;
  }
  GameObject* Nearest() {
    world.Step();
    return detector->GetNearestTargetInFront();
  }
};

// The cone edge is exclusive: {1, 0, 1} lies at exactly 45 degrees and is refused, while {0.98, 0,
// 1} lies at about 44.4 and is found. The angle is taken to the object's position, so a sphere
// that merely overlaps the edge does not count.
TEST_F(DetectFrontTest, ConeTable) {
  struct Case {
    const char* what;
    Vector3 at;
    bool found;
  } cases[] = {
      {"at the detector", {0, 0, 0}, true},
      {"straight ahead", {0, 0, 3}, true},
      {"straight above", {0, 2, 0}, false},
      {"exactly 45 degrees", {1, 0, 1}, false},
      {"just inside 45 degrees", {0.98f, 0, 1}, true},
      {"behind", {0, 0, -2}, false},
      {"beyond the radius", {0, 0, 5.5f}, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The small radius matters for the last row: at 5.5 the sphere's near side is at 5.3, still
    // outside the detector's reach of 5.
    GameObject* t = Target("T", k.at, 0.2f);
    EXPECT_EQ(Nearest(), k.found ? t : nullptr);
    EXPECT_EQ(detector->GetTargetDetected().size(), k.found ? 1u : 0u);
    engine::Engine::Get().Destroy(t);
    world.Step();
  }
}

TEST_F(DetectFrontTest, NearestWinsAndTiesKeepTheFirstInQueryOrder) {
  // The farther target is created first, so a detector that simply took the first hit would fail
  // here.
  GameObject* far = Target("Far", {0, 0, 4});
  GameObject* near = Target("Near", {0, 0, 2});
  EXPECT_EQ(Nearest(), near);
  engine::Engine::Get().Destroy(near);
  engine::Engine::Get().Destroy(far);
  world.Step();

  // Both stand at the same distance, the square root of 5, and at about 26.6 degrees, so only the
  // query order can decide.
  GameObject* left = Target("Left", {-1, 0, 2});
  GameObject* right = Target("Right", {1, 0, 2});
  EXPECT_EQ(Nearest(), left);
  auto all = detector->GetTargetDetected();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], left);
  EXPECT_EQ(all[1], right);
  engine::Engine::Get().Destroy(left);
  engine::Engine::Get().Destroy(right);
  world.Step();

  // The same two places in the opposite creation order: now the right one wins, so the tie does
  // not depend on the side.
  GameObject* second = Target("Right2", {1, 0, 2});
  Target("Left2", {-1, 0, 2});
  EXPECT_EQ(Nearest(), second);
}

TEST_F(DetectFrontTest, AVolumeReachingIntoTheSphereCountsWhateverItsPosition) {
  // The centre at 6 is out of reach, but a radius of 2 brings the near side to 4.
  GameObject* big = Target("Big", {0, 0, 6}, 2.f);
  EXPECT_EQ(Nearest(), big);
}

TEST_F(DetectFrontTest, LayersLimitTheQuery) {
  Target("OtherLayer", {0, 0, 2}, 0.3f, engine::Layers::Interact);
  EXPECT_EQ(Nearest(), nullptr);
  GameObject* pet = Target("Pet", {0, 0, 3});
  EXPECT_EQ(Nearest(), pet);
  // An empty mask finds nothing, not even the pet returned a moment ago.
  detector->detectLayer = 0;
  EXPECT_EQ(Nearest(), nullptr);
}

TEST_F(DetectFrontTest, TheConeTurnsWithTheDetector) {
  GameObject* t = Target("Right", {3, 0, 0});
  EXPECT_EQ(Nearest(), nullptr);
  // A yaw of 90 degrees turns forward from +z to +x, which takes the target from 90 degrees off to
  // straight ahead.
  detector->transform().SetEulerAngles({0, 90, 0});
  EXPECT_EQ(Nearest(), t);
}

// A zero vector has no direction, and the result of 0 agrees with the table above, where an object
// exactly at the detector is found.
TEST_F(DetectFrontTest, AngleIsZeroForDegenerateVectors) {
  EXPECT_EQ(CharacterDetectFront::AngleBetween({0, 0, 0}, {0, 0, 1}), 0.f);
  EXPECT_EQ(CharacterDetectFront::AngleBetween({0, 0, 2}, {0, 0, 0}), 0.f);
  EXPECT_FLOAT_EQ(CharacterDetectFront::AngleBetween({0, 0, -1}, {0, 0, 1}), 180.f);
}

}  // namespace

namespace {

TEST_F(DetectFrontTest, DebugDrawingShowsTheSphereInYellowAndTheConeEdgesInRed) {
  engine::DebugDraw::SetEnabled(true);
  detector->transform().SetPosition({1, 0, 0});
  auto lines = engine::DebugDraw::Collect();
  // The switch is static, so it goes off before the first assertion can leave the test early.
  engine::DebugDraw::SetEnabled(false);
  std::vector<engine::DebugDraw::Line> red;
  size_t yellow = 0;
  for (const auto& l : lines) {
    if (l.color == engine::Color(1, 0, 0, 1)) red.push_back(l);
    if (l.color.r == 1 && l.color.g > 0.9f && l.color.b < 0.1f) ++yellow;
  }
  EXPECT_GT(yellow, 0u);
  ASSERT_EQ(red.size(), 2u);
  // The edges have length 5 at 45 degrees, so c is about 3.536 and, from the detector at x = 1,
  // they end near (4.536, 0, 3.536) and (-2.536, 0, 3.536).
  const float c = 5 * 0.70710678f;
  std::vector<Vector3> ends{red[0].b, red[1].b};
  for (const Vector3& expected : {Vector3(1 + c, 0, c), Vector3(1 - c, 0, c)}) {
    bool found = false;
    // The two edges may be drawn in either order, so each expected end is searched for among both.
    for (const Vector3& e : ends) found |= glm::length(e - expected) < 1e-3f;
    EXPECT_TRUE(found) << expected.x << "," << expected.z;
  }
  for (const auto& l : red) EXPECT_LT(glm::length(l.a - Vector3(1, 0, 0)), 1e-5f);
}

}  // namespace
