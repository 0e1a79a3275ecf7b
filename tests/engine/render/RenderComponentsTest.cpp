/*
 * Checks the state behind what gets drawn, without opening a window: animator parameters and
 * poses, particle bursts, primitive meshes and debug lines. The world is stepped by hand and the
 * components are read back afterwards. A step is 1/60 s, so frame counts in the tests stand for
 * times. The mesh test needs no world, and the debug line test changes a static switch that it has
 * to turn off again.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::WorldTest;

// Playing a state replaces the current one and leaves the parameters alone; both Play calls are
// counted, though only the second state remains.
TEST_F(WorldTest, AnimatorKeepsParametersAndTheStateLastPlayed) {
  auto* anim = GameObject::Create("Pet")->AddComponent<Animator>();
  EXPECT_EQ(anim->GetInteger("State"), 0);  // unknown parameters read as defaults
  EXPECT_FALSE(anim->GetBool("Steal"));
  anim->SetInteger("State", 1);
  anim->SetBool("Steal", true);
  anim->SetFloat("MoveSpeed", 10);
  anim->Play("Walk");
  anim->Play("Attack_Sword");
  EXPECT_EQ(anim->GetInteger("State"), 1);
  EXPECT_TRUE(anim->GetBool("Steal"));
  EXPECT_EQ(anim->GetFloat("MoveSpeed"), 10);
  EXPECT_EQ(anim->currentState(), "Attack_Sword");
  EXPECT_EQ(anim->playCount(), 2);
  world.Step(6);
  // Six frames of 1/60 s make 0.1 s, counted from the last Play.
  EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-4f);
}

// The pose is computed from three inputs: the MoveSpeed parameter gives the bob, the played state
// the swing, and the State integer the flash.
TEST_F(WorldTest, AnimatorPoseReflectsWalkingAttackingAndHits) {
  auto* anim = GameObject::Create("Bot")->AddComponent<Animator>();
  // Sampled some frames in, so an idle pose that drifts with time would show up too.
  world.Step(7);
  Animator::Pose still = anim->CurrentPose();
  EXPECT_EQ(still.bob, 0);
  EXPECT_EQ(still.swingDegrees, 0);
  EXPECT_EQ(still.flash, 0);
  anim->SetFloat("MoveSpeed", 10);
  float maxBob = 0;
  for (int i = 0; i < 20; ++i) {
    world.Step();
    // The bob varies from frame to frame and one sample could fall near zero, so the largest of 20
    // frames is kept.
    maxBob = std::max(maxBob, anim->CurrentPose().bob);
  }
  EXPECT_GT(maxBob, 0.03f);
  anim->SetFloat("MoveSpeed", 0);
  anim->Play("Attack");
  // 15 frames are 0.25 s into the swing; the 30 after them bring it to 0.75 s, when the angle must
  // be exactly zero again.
  world.Step(15);  // mid swing
  EXPECT_GT(anim->CurrentPose().swingDegrees, 20);
  world.Step(30);  // swing over
  EXPECT_EQ(anim->CurrentPose().swingDegrees, 0);
  anim->SetInteger("State", 3);
  bool flashed = false;
  for (int i = 0; i < 10; ++i) {
    world.Step();
    // The flash is short, so it counts if it shows in any of the ten frames.
    flashed |= anim->CurrentPose().flash > 0;
  }
  EXPECT_TRUE(flashed);
}

// Follows a burst from Play to its end, then a stopped burst, then a looping one. isAlive tells
// whether particles remain, idle whether the system still needs updating.
TEST_F(WorldTest, ParticleBurstFliesAndFadesAway) {
  auto* go = GameObject::Create("Fx");
  go->transform().SetPosition({1, 2, 3});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->burstCount = 12;
  EXPECT_FALSE(ps->isAlive());
  ps->Play();
  ASSERT_EQ(ps->particles().size(), 12u);
  EXPECT_EQ(ps->particles()[0].position, Vector3(1, 2, 3));
  world.Step(10);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NE(ps->particles()[0].position, Vector3(1, 2, 3));
  // The extra 0.1 s makes sure that the whole burst has outlived its lifetime.
  world.StepSeconds(ps->startLifetime + 0.1);
  EXPECT_FALSE(ps->isAlive());
  EXPECT_TRUE(ps->idle());  // nothing left to do: the frame skips it
  ps->Play();
  EXPECT_FALSE(ps->idle());
  ps->Stop();  // the burst in flight still flies and fades
  Vector3 before = ps->particles()[0].position;
  world.Step(2);
  EXPECT_NE(ps->particles()[0].position, before);
  world.StepSeconds(ps->startLifetime + 0.1);
  EXPECT_TRUE(ps->idle());
  ps->loop = true;
  ps->Play();
  // Two and a half lifetimes is longer than one burst can live, so particles still present must
  // come from a later emission.
  world.StepSeconds(ps->startLifetime * 2.5);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->particles().empty());
  // Passing true removes the particles at once, unlike the plain Stop above, so no step is needed
  // before the check.
  ps->Stop(true);
  EXPECT_FALSE(ps->isAlive());
  EXPECT_TRUE(ps->idle());
}

TEST(Primitives, MeshesHaveUnitNormalsAndTheirDocumentedSizes) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  };
  const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}}, {PrimitiveType::Sphere, {1, 1, 1}},
                        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
                        {PrimitiveType::Plane, {10, 0, 10}}};
  for (auto& c : cases) {
    MeshData m = BuildPrimitive(c.type);
    ASSERT_FALSE(m.indices.empty());
    // The bounds start inside out, so the first vertex sets both of them.
    Vector3 lo(1e9f), hi(-1e9f);
    // Six floats make one vertex: position in the first three, normal in the last three.
    for (size_t i = 0; i < m.vertices.size(); i += 6) {
      Vector3 p(m.vertices[i], m.vertices[i + 1], m.vertices[i + 2]);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      EXPECT_NEAR(glm::length(Vector3(m.vertices[i + 3], m.vertices[i + 4], m.vertices[i + 5])), 1.f, 1e-4f);
    }
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(hi[a] - lo[a], c.size[a], 1e-3f) << int(c.type) << " axis " << a;
    // Dividing by six gives the vertex count; an index at or above it would read past the buffer.
    for (uint32_t idx : m.indices) EXPECT_LT(idx, m.vertices.size() / 6);
  }
}

TEST_F(WorldTest, DebugLinesComeFromComponentHooksOnlyWhenEnabled) {
  struct Cone : Component, IDebugDrawer {
    void OnDebugDraw() override { DebugDraw::DrawWireSphere(transform().position(), 2, Color::red()); }
  };
  GameObject::Create("Detector")->AddComponent<Cone>();
  DebugDraw::SetEnabled(false);
  EXPECT_TRUE(DebugDraw::Collect().empty());
  DebugDraw::SetEnabled(true);
  DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color::green());
  auto lines = DebugDraw::Collect();
  // The loose line comes first, followed by the sphere's three circles of 24 segments: 1 + 72 =
  // 73.
  ASSERT_EQ(lines.size(), 1u + 3 * 24);
  EXPECT_EQ(lines[0].color, Color::green());
  // The detector stands at the origin, so the length of an end point is the sphere's radius.
  EXPECT_NEAR(glm::length(lines[1].a), 2.f, 1e-5f);
  EXPECT_TRUE(DebugDraw::Collect().size() == 3u * 24);  // the hook runs again; the loose line is gone
  // The switch is static and would stay on for later tests.
  DebugDraw::SetEnabled(false);
}

}  // namespace
