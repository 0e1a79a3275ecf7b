/*
 * Checks how a camera maps world points to pixels and viewport fractions and back, and which
 * camera counts as the main one. The expected numbers assume a 1280 by 720 screen and a 60 degree
 * vertical view.
 */
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::WorldTest;

// The position is set before LookAt, since the direction to the target depends on it.
Camera* MakeCamera(Vector3 at, Vector3 lookAt, const char* tag = "MainCamera") {
  auto* go = GameObject::Create("Camera");
  go->tag = tag;
  go->transform().SetPosition(at);
  go->transform().LookAt(lookAt);
  return go->AddComponent<Camera>();
}

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(WorldTest, PointsProjectToPixelsFromTheBottomLeftWithDepth) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  // Straight ahead: the screen centre, depth = distance along the view.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {640, 360, 15});
  ExpectNear(cam->WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 15});
  // Behind the camera: negative depth.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0);
  // Up and right on screen are +y and +x in pixels. A point at the top edge of a 60 degree view.
  float top = 10.f * std::tan(30.f * math::kDeg2Rad);
  ExpectNear(cam->WorldToScreenPoint({0, top, 0}), {640, 720, 10});
  // The half width is the half height times the aspect: about 5.77 * 1280 / 720 = 10.26.
  float right = top * 1280.f / 720.f;
  ExpectNear(cam->WorldToViewportPoint({right, 0, 0}), {1, 0.5f, 10});
}

TEST_F(WorldTest, ScreenPointsAndRaysInvertTheProjection) {
  Camera* cam = MakeCamera({3, 5, -9}, {3, 0.5f, 0});
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(6, 2, 1), Vector3(-2, 1, 4)}) {
    Vector3 s = cam->WorldToScreenPoint(p);
    ExpectNear(cam->ScreenToWorldPoint(s), p);
    Ray r = cam->ScreenPointToRay({s.x, s.y});
    // Measured from the ray's own origin, so the check holds wherever along the view the ray
    // starts.
    float d = glm::length(p - r.origin);
    ExpectNear(r.GetPoint(d), p, 2e-3f);
  }
  ExpectNear(cam->transform().forward(), math::Normalized(Vector3(0, -4.5f, 9)), 1e-5f);
}

TEST_F(WorldTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 1});
  Camera* b = MakeCamera({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
  // The component itself stays enabled here; an inactive object is enough to rule its camera out.
  b->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::main(), a);
  (void)other;
}

TEST_F(WorldTest, ProjectionFollowsTheScreenAspect) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  // Resized after the camera was made, so the aspect must be picked up later. On a square screen
  // the same offset reaches both edges.
  Screen::SetSize(720, 720);
  float top = std::tan(30.f * math::kDeg2Rad);
  ExpectNear(cam->WorldToScreenPoint({top, top, 1}), {720, 720, 1});
  // The screen size is static, so leaving it square would upset tests that expect 1280 by 720.
  Screen::Reset();
}

}  // namespace
