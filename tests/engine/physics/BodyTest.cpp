/*
 * Checks how rigid bodies move, stop, fall and stay in step with their transforms, against values
 * worked out by hand. The fixture tests build a scene, usually let it settle for a few steps, then
 * request motion through MovePosition, AddForce or a transform write and step the world to see the
 * result. A request has to precede the step that carries it out, so the loops pair one request
 * with one step. The expected distances rest on a fixed step of 0.02 s. The determinism test
 * builds its own worlds and compares two runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, MovePositionIntoWallStopsAtTheWallWithNoVelocityLeft) {
  Floor();
  GameObject* wall = Make("wall", Vector3(3.5f, 1, 0));
  wall->layer = Layers::Wall;
  Box(wall, Vector3(1, 2, 10));
  GameObject* player = Character("player", Vector3(0, 0, 0));
  auto* rb = player->GetComponent<Rigidbody>();
  StepPhysics(10);

  // Unblocked, 40 steps of 0.2 would carry the player 8 units, far past the wall. The target is
  // taken from the current position each time, so a blocked body asks for only 0.2 more per step
  // and builds up no backlog.
  for (int i = 0; i < 40; ++i) {
    rb->MovePosition(rb->position() + Vector3(10, 0, 0) * Time::fixedDeltaTime());
    StepPhysics();
  }
  // The capsule's surface (radius 0.5) rests against the wall's face at x = 3.
  EXPECT_NEAR(rb->position().x, 2.5f, 0.06f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);

  // Let go: it stays where it stopped.
  float stopped = rb->position().x;
  StepPhysics(20);
  EXPECT_NEAR(rb->position().x, stopped, 0.02f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_NEAR(player->transform().position().x, rb->position().x, 1e-5f);
}

TEST_F(PhysicsTest, MoveInOpenSpaceCoversTheDistanceAndStopsOnRelease) {
  Floor();
  GameObject* player = Character("player", Vector3(0, 0, 0));
  auto* rb = player->GetComponent<Rigidbody>();
  StepPhysics(10);
  for (int i = 0; i < 25; ++i) {
    rb->MovePosition(rb->position() + Vector3(0, 0, 10) * Time::fixedDeltaTime());
    rb->MoveRotation(math::LookRotation(Vector3(0, 0, 1)));
    StepPhysics();
  }
  // 25 steps x 10 units/s x 0.02 s = 5.
  EXPECT_NEAR(rb->position().z, 5.0f, 0.1f);
  EXPECT_NEAR(rb->position().y, 0.0f, 0.05f);
  // The first step without a request is left out of the comparison: z is read after it, and the
  // next ten steps must not add to it.
  StepPhysics();
  float z = rb->position().z;
  StepPhysics(10);
  EXPECT_NEAR(rb->position().z, z, 0.01f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
}

TEST_F(PhysicsTest, KnockBackImpulseFliesUpAndAwayThenRestsOnTheFloor) {
  Floor();
  GameObject* bot = Character("bot", Vector3(0, 0, 0));
  auto* rb = bot->GetComponent<Rigidbody>();
  StepPhysics(10);
  ASSERT_NEAR(rb->position().y, 0.0f, 0.05f);

  rb->AddForce(Vector3(3, 3, 4), ForceMode::Impulse);
  float peak = 0;
  // 30 steps are 0.6 s, about the whole flight (2 x 3 / 9.81 = 0.61 s). The body is nearly down
  // again by the end, so the peak has to be sampled after each step.
  for (int i = 0; i < 30; ++i) {
    StepPhysics();
    peak = std::max(peak, rb->position().y);
  }
  EXPECT_GT(peak, 0.3f);  // v = 3 up gives about 0.46
  Vector3 p = rb->position();
  EXPECT_GT(p.x, 0.5f);
  EXPECT_GT(p.z, 0.7f);
  // The ground track keeps the impulse's direction, 4 along z for 3 along x.
  EXPECT_NEAR(p.z / p.x, 4.0f / 3.0f, 0.1f);

  // Another 4 s, long enough for the slide after landing to die out.
  StepPhysics(200);
  EXPECT_NEAR(rb->position().y, 0.0f, 0.05f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  // Upright all along.
  EXPECT_NEAR(glm::dot(bot->transform().up(), Vector3(0, 1, 0)), 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ImpulseWhileTheMoverPushesStillPlaysOut) {
  Floor();
  GameObject* bot = Character("bot", Vector3(0, 0, 0));
  auto* rb = bot->GetComponent<Rigidbody>();
  StepPhysics(10);
  rb->AddForce(Vector3(0, 3, -4), ForceMode::Impulse);
  float peak = 0;
  for (int i = 0; i < 20; ++i) {
    // The target repeats the body's present y and z and adds 0.1 along x. The mover must therefore
    // leave the impulse's share of the motion alone: x gains 20 x 0.1 = 2 while y and z follow the
    // impulse.
    rb->MovePosition(rb->position() + Vector3(5, 0, 0) * Time::fixedDeltaTime());
    StepPhysics();
    peak = std::max(peak, rb->position().y);
  }
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(rb->position().z, -0.7f);
  EXPECT_NEAR(rb->position().x, 2.0f, 0.1f);
}

TEST_F(PhysicsTest, TransformWritesPlaceBodiesAndOnlyThoseCountAsTeleports) {
  Floor();
  GameObject* player = Character("player", Vector3(0, 0, 0));
  auto* rb = player->GetComponent<Rigidbody>();
  StepPhysics(5);
  // Read after settling, so that the later comparisons count only what happens from here on.
  uint64_t stamp = rb->teleportStamp();

  // The body's own motion is no teleport.
  for (int i = 0; i < 5; ++i) {
    rb->MovePosition(rb->position() + Vector3(0.1f, 0, 0));
    StepPhysics();
  }
  EXPECT_EQ(rb->teleportStamp(), stamp);

  // Placing the character at its start point moves the body before the next step.
  player->transform().SetPosition(Vector3(-7, 0, 2));
  StepPhysics();
  EXPECT_NEAR(rb->position().x, -7.0f, 1e-3f);
  EXPECT_NEAR(rb->position().z, 2.0f, 1e-3f);
  // One write followed by one step raises the stamp by exactly one.
  EXPECT_EQ(rb->teleportStamp(), stamp + 1);

  // Queries see the write at once, before any step.
  player->transform().SetPosition(Vector3(20, 0, 20));
  // The floor reaches this far out too, but its top is at y = 0 and the probe's lowest point is at
  // 0.9, so the capsule is the single result.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(20, 1, 20), 0.1f).size(), 1u);
}

TEST_F(PhysicsTest, KinematicSwitchAtRunTime) {
  Floor();
  GameObject* pet = Character("pet", Vector3(0, 3, 0));
  auto* rb = pet->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  StepPhysics(20);
  EXPECT_NEAR(rb->position().y, 3.0f, 1e-5f);  // carried: no gravity
  rb->SetIsKinematic(false);
  // Falling 3 units takes about 0.78 s, or 39 steps; 60 leave time to come to rest.
  StepPhysics(60);
  EXPECT_NEAR(rb->position().y, 0.0f, 0.05f);  // dropped: falls to the floor
}

TEST_F(PhysicsTest, ColliderBoundsFollowCentreScaleAndRotation) {
  GameObject* go = Make("box", Vector3(1, 2, 3));
  go->transform().SetLocalScale(Vector3(2, 1, 1));
  go->transform().SetRotation(math::Euler(0, 90, 0));
  auto* box = Box(go, Vector3(1, 2, 4));
  box->SetCenter(Vector3(0, 1, 0));
  // Read with no step in between, so the bounds must reflect the setters above at once.
  Bounds b = box->bounds();
  // Object height 2 plus the centre offset 1 at a y scale of 1; a turn about Y leaves that offset
  // alone.
  EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
  // Scaled size (2, 2, 4), turned a quarter about Y: x and z swap.
  EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
  EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
}

// Runs a small busy scene and returns where everything ended up.
std::vector<float> RunScene() {
  // The world lives only as long as this call, so the poses are returned as plain floats and not
  // as pointers to bodies.
  testing_support::TestWorld w(7);
  GameObject* floor = GameObject::Create("floor");
  floor->transform().SetPosition(Vector3(0, -0.5f, 0));
  floor->AddComponent<BoxCollider>()->SetSize(Vector3(50, 1, 50));
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 6; ++i) {
    GameObject* go = GameObject::Create("c" + std::to_string(i));
    go->transform().SetPosition(Vector3(i * 0.7f - 2, 0.5f + i * 0.3f, i % 2));
    auto* rb = go->AddComponent<Rigidbody>();
    // Even bodies stay upright while odd ones may tumble, which brings rotation into the compared
    // result.
    rb->SetFreezeRotation(i % 2 == 0);
    go->AddComponent<CapsuleCollider>()->SetCenter(Vector3(0, 1, 0));
    bodies.push_back(rb);
  }
  bodies[0]->AddForce(Vector3(3, 3, 4), ForceMode::Impulse);
  for (int f = 0; f < 120; ++f) {
    // Starts at 1: body 0 is driven by its impulse alone, the others by a steady move whose z part
    // grows with the index.
    for (size_t i = 1; i < bodies.size(); ++i)
      bodies[i]->MovePosition(bodies[i]->position() + Vector3(0.05f, 0, -0.03f * i));
    w.engine().Frame(0.02);
  }
  std::vector<float> out;
  for (auto* rb : bodies) {
    Vector3 p = rb->position();
    Quaternion q = rb->rotation();
    // Seven floats per body, position then rotation; the index printed on a mismatch follows this
    // order. Value 16, for example, is body 16 / 7 = 2, component 16 % 7 = 2, its z position.
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalPoses) {
  std::vector<float> a = RunScene();
  std::vector<float> b = RunScene();
  ASSERT_EQ(a.size(), b.size());
  // Exact equality on purpose: a tolerance would hide small drift between the runs.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "value " << i;
}

}  // namespace
TEST_F(PhysicsTest, BodyPositionReadsATransformWriteMadeSinceTheLastStep) {
  GameObject* go = Make("mover", {0, 5, 0});
  auto* rb = go->AddComponent<Rigidbody>();
  go->AddComponent<SphereCollider>();
  rb->SetUseGravity(false);
  StepPhysics(2);
  go->transform().SetPosition({5, 5, 0});
  // No step has run since the write. A stale position here would also spoil the next move, which
  // would aim for x = 1 instead of 6.
  EXPECT_FLOAT_EQ(rb->position().x, 5.f);
  rb->MovePosition(rb->position() + Vector3(1, 0, 0));
  StepPhysics(2);
  EXPECT_NEAR(go->transform().position().x, 6.f, 0.05f);
}

// A body whose only collider is a trigger (a pet) collides with nothing, yet moves, falls, takes
// impulses and raises trigger events like any other body.
TEST_F(PhysicsTest, ABodyWithOnlyATriggerMovesFallsTakesImpulsesAndTriggers) {
  GameObject* zone = Make("zone", Vector3(4, 0, 0));
  Box(zone, Vector3(1, 4, 4), true);
  Record(zone);
  GameObject* wall = Make("wall", Vector3(2, 0, 0));
  wall->layer = Layers::Wall;
  Box(wall, Vector3(0.2f, 4, 4));
  GameObject* pet = Make("pet", Vector3(0, 0, 0));
  auto* rb = pet->AddComponent<Rigidbody>();
  // There is no floor in this scene, and a trigger would not rest on one, so gravity stays off
  // until the fall is measured.
  rb->SetUseGravity(false);
  rb->SetFreezeRotation(true);
  auto* s = pet->AddComponent<SphereCollider>();
  s->SetIsTrigger(true);
  StepPhysics();

  // Straight through the wall in 0.1 steps, with no velocity left behind, into the zone.
  for (int i = 0; i < 40; ++i) {
    rb->MovePosition(rb->position() + Vector3(0.1f, 0, 0));
    StepPhysics();
  }
  EXPECT_NEAR(pet->transform().position().x, 4, 1e-4f);
  EXPECT_LT(glm::length(rb->velocity()), 1e-5f);
  // Must be an ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.front().find("zone enter pet"), std::string::npos) << log.lines.front();

  // An impulse plays out at its velocity; gravity, once on, pulls at g.
  rb->AddForce(Vector3(0, 0, 1), ForceMode::Impulse);
  // 50 steps are 1 s, so a velocity of 1 covers 1 unit.
  StepPhysics(50);
  EXPECT_NEAR(pet->transform().position().z, 1, 0.03f);
  // Clears the drift left by the impulse, so the fall starts from rest: after 1 s the speed is
  // 9.81 and the drop about 4.9.
  rb->SetVelocity(Vector3(0));
  rb->SetUseGravity(true);
  const float y0 = pet->transform().position().y;
  StepPhysics(50);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
  EXPECT_LT(pet->transform().position().y, y0 - 4.5f);
}

}  // namespace physics_test
