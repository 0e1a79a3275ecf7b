#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::WorldTest;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class RigTest : public WorldTest {
 protected:
  void SetUp() override {
    target = GameObject::Create("Player");
    auto* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    rig = cam->AddComponent<FollowCameraRig>();
    rig->follow = &target->transform();
    rig->orbits = {{{6, 2}, {3, 5}, {0.5f, 3}}};
    rig->yAxis.value = 0.5f;
  }
  GameObject* Wall(Vector3 at, Vector3 size) {
    auto* w = GameObject::Create("Wall");
    w->transform().SetPosition(at);
    w->AddComponent<BoxCollider>()->SetSize(size);
    return w;
  }
  GameObject* target = nullptr;
  FollowCameraRig* rig = nullptr;
};

TEST_F(RigTest, SitsOnTheMiddleOrbitBehindTheTargetAndFollowsIt) {
  world.Step();
  ExpectNear(rig->transform().position(), {0, 3, -5});
  ExpectNear(rig->transform().forward(), math::Normalized({0, -3, 5}));
  target->transform().SetPosition({10, 0, 4});
  world.Step();
  ExpectNear(rig->transform().position(), {10, 3, -1});
}

TEST_F(RigTest, OrbitsBlendLinearlyBetweenTopMiddleAndBottom) {
  struct Case {
    float y, height, radius;
  };
  const Case cases[] = {{1, 6, 2}, {0.75f, 4.5f, 3.5f}, {0.5f, 3, 5}, {0.25f, 1.75f, 4}, {0, 0.5f, 3}, {-2, 0.5f, 3}};
  for (auto& c : cases) {
    auto o = rig->BlendedOrbit(c.y);
    EXPECT_NEAR(o.height, c.height, 1e-5f) << c.y;
    EXPECT_NEAR(o.radius, c.radius, 1e-5f) << c.y;
  }
}

TEST_F(RigTest, AxisInputTurnsByValueTimesSpeedTimesFrameTime) {
  rig->xAxis.maxSpeed = 120;  // degrees per second
  rig->yAxis.maxSpeed = 0.6f;
  rig->xAxis.inputAxisValue = 1.5f;
  rig->yAxis.inputAxisValue = -0.5f;
  world.Step(30);  // 0.5 s
  EXPECT_NEAR(rig->xAxis.value, 90, 1e-2f);
  EXPECT_NEAR(rig->yAxis.value, 0.35f, 1e-4f);
  // A quarter turn: the camera is now on the target's -X side.
  Vector3 p = rig->transform().position();
  EXPECT_LT(p.x, -3.9f);
  EXPECT_NEAR(p.z, 0, 1e-2f);
  rig->yAxis.inputAxisValue = -10;
  world.Step(30);
  EXPECT_EQ(rig->yAxis.value, 0);  // clamped at the bottom orbit
  rig->xAxis.inputAxisValue = 3;
  world.Step(60);
  EXPECT_GE(rig->xAxis.value, 0);
  EXPECT_LT(rig->xAxis.value, 360);  // the heading wraps
}

TEST_F(RigTest, StaticWallPullsTheCameraInButABodyDoesNot) {
  world.Step();
  EXPECT_FALSE(rig->pulledIn());
  // A character between player and camera does not move the camera.
  auto* bot = GameObject::Create("Bot");
  bot->transform().SetPosition({0, 1.5f, -2.5f});
  bot->AddComponent<Rigidbody>()->SetIsKinematic(true);
  bot->AddComponent<SphereCollider>()->SetRadius(0.5f);
  world.Step();
  EXPECT_FALSE(rig->pulledIn());
  ExpectNear(rig->transform().position(), {0, 3, -5});
  // A wall behind the bot: the camera stops in front of it, on the line to the target.
  Wall({0, 0, -4}, {10, 10, 0.2f});
  world.Step();
  EXPECT_TRUE(rig->pulledIn());
  Vector3 p = rig->transform().position();
  EXPECT_GT(p.z, -3.9f);
  EXPECT_LT(p.z, -3.4f);
  ExpectNear(math::Normalized(p), math::Normalized({0, 3, -5}), 1e-3f);
}

TEST_F(RigTest, AWallCloseBehindLiftsTheCameraOverTheBodyAtTheMinimumDistance) {
  rig->bodyRadius = 0.6f;
  rig->bodyTop = 0.9f;
  rig->minimumDistance = 2.5f;
  // Far from walls the orbit is kept as it is.
  world.Step();
  ExpectNear(rig->transform().position(), {0, 3, -5});
  // A wall 0.5 behind the followed point: the pull-in alone would end inside the body.
  Wall({0, 0, -0.6f}, {10, 10, 0.2f});
  world.Step();
  EXPECT_TRUE(rig->pulledIn());
  Vector3 p = rig->transform().position();
  EXPECT_GT(p.z, -0.5f) << "still in front of the wall";
  EXPECT_GE(p.y, 0.9f + rig->cameraRadius - 1e-4f) << "over the top of the body";
  EXPECT_GE(glm::length(p), 2.5f - 1e-3f) << "the minimum distance from the followed point";
  EXPECT_GT(rig->transform().forward().y, -1.f + 1e-3f);
  // With the body switched off the old pull-in stands: in front of the wall, on the line.
  rig->bodyRadius = 0;
  rig->minimumDistance = 0;
  world.Step();
  EXPECT_LT(rig->transform().position().y, 0.5f);
}

}  // namespace
