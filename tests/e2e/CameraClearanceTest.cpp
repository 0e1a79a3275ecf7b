// The orbit camera in the shipped garden map stays outside the player's body on the two roads
// that used to put it inside: against the room's wall with the view dragged round, and walking
// toward the camera until a wall stops the pull. A drag turns it by a measured amount.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameMapFixture.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"

namespace {

using engine::Vector3;

class CameraClearance : public game_map_test::GameMapTest {
 protected:
  // Distance from the camera to the player's capsule collider's surface (negative inside).
  float Clearance() const {
    auto* capsule = Player::INSTANCE->gameObject().GetComponent<engine::CapsuleCollider>();
    Vector3 base = Me().position();
    float r = capsule->radius();
    float half = std::max(0.f, capsule->height() * 0.5f - r);
    Vector3 c = base + capsule->center();
    Vector3 a = c - Vector3(0, half, 0), b = c + Vector3(0, half, 0);
    Vector3 p = Cam()->position();
    float t = std::clamp(glm::dot(p - a, b - a) / std::max(1e-6f, glm::dot(b - a, b - a)), 0.f, 1.f);
    return glm::length(p - (a + (b - a) * t)) - r;
  }
  // Steps `frames` frames and keeps the smallest clearance seen.
  void Watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Step();
      worst = std::min(worst, Clearance());
    }
  }
  void Hold(engine::KeyCode key, double seconds) {
    engine::Input::SetKey(key, true);
    Watch(static_cast<int>(seconds * 60));
    engine::Input::ReleaseAllKeys();
  }
  // A finger on the right half moving `pixels` to the right in 10-pixel steps, one a frame.
  void Drag(float pixels) {
    engine::Vector2 at{1000, 360};
    engine::EventSystem::PointerDown(0, at);
    Watch(1);
    for (float moved = 0; moved < pixels; moved += 10) {
      at.x += 10;
      engine::EventSystem::PointerMove(0, at);
      Watch(1);
    }
    engine::EventSystem::PointerUp(0, at);
    Watch(2);
  }
  float worst = 1e9f;
};

TEST_F(CameraClearance, AgainstTheWallWithTheViewDraggedRound) {
  StartGarden();
  worst = Clearance();
  Hold(engine::KeyCode::D, 0.5);
  Hold(engine::KeyCode::W, 0.3);
  // Into the wall for a while longer, so the player really stands against it.
  Hold(engine::KeyCode::W, 1.0);
  for (int i = 0; i < 4; ++i) Drag(300);
  EXPECT_GT(worst, 0.2f) << "the camera came within the player's collider";
  Vector3 toCam = Cam()->position() - (Me().position() + Vector3(0, 1.6f, 0));
  EXPECT_GT(glm::length(toCam), 1.f) << "far enough to frame the player";
}

TEST_F(CameraClearance, WalkingTowardTheCamera) {
  StartGarden();
  worst = Clearance();
  Hold(engine::KeyCode::S, 2.0);
  // Keep pushing into whatever stopped the player, turning the view on the way.
  Hold(engine::KeyCode::S, 2.0);
  Drag(150);
  Hold(engine::KeyCode::S, 1.0);
  EXPECT_GT(worst, 0.2f) << "the camera came within the player's collider";
}

TEST_F(CameraClearance, ADragOfTwoAndAHalfInchesTurnsTheViewAboutAQuarter) {
  StartGarden();
  auto* rig = engine::Camera::main()->gameObject().GetComponent<engine::FollowCameraRig>();
  ASSERT_TRUE(rig);
  ASSERT_FLOAT_EQ(engine::Screen::dpi(), 160.f);
  float before = rig->xAxis.value;
  Drag(400);  // 2.5 inches at 160 dpi, 10 pixels a frame
  float turned = std::fmod(rig->xAxis.value - before + 360.f, 360.f);
  EXPECT_NEAR(turned, 90.f, 9.f);
}

}  // namespace
