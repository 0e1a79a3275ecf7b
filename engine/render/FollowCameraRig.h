#pragma once
// A follow camera with three orbits (top, middle, bottom; each a height over the target and a
// radius around it). Two axes move it: x is the heading in degrees around the world up axis,
// y blends the orbits from 0 (bottom) through 0.5 (middle) to 1 (top). Each frame, after
// LateUpdate, an axis value changes by its input value × its max speed × the frame time; the
// camera then sits on the blended orbit, looks at the target and is pulled in front of static
// geometry between the target and itself, but never into the followed body: when the pull-in
// would put it there, it rises over the body's top.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FollowCameraRig : public Component {
 public:
  struct Orbit {
    float height = 0;
    float radius = 0;
  };
  struct AxisState {
    float value = 0;
    float maxSpeed = 0;
    float inputAxisValue = 0;  // written by the game each frame
    bool invert = false;
    bool wrap = false;
    float minValue = 0, maxValue = 1;
  };

  Ref<Transform> follow;
  Ref<Transform> lookAt;  // the follow target when empty
  std::array<Orbit, 3> orbits{{{4.5f, 1.75f}, {2.5f, 3.f}, {0.4f, 1.3f}}};
  AxisState xAxis{0, 300, 0, false, true, 0, 360};
  AxisState yAxis{0.5f, 2, 0, false, false, 0, 1};
  // Pull-in: layers that stop the camera, and the camera's own radius.
  int collideAgainst = ~0;
  float cameraRadius = 0.2f;
  float minimumDistance = 0.3f;
  // The followed body, a vertical cylinder around the follow point: `bodyRadius` wide, reaching
  // `bodyTop` above the point. A pull-in that would bring the camera into it lifts the camera over
  // its top instead. A radius of 0 turns this off.
  float bodyRadius = 0;
  float bodyTop = 0;

  // The orbit at y (0..1), blended linearly between the three.
  Orbit BlendedOrbit(float y) const;
  // Where the camera wants to be for the current axis values, before the pull-in.
  Vector3 DesiredPosition() const;
  // Moves and turns the camera; run by the rig module once a frame.
  void UpdateRig(float dt);
  bool pulledIn() const { return pulledIn_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The point between `target` and `desired` nearest the target where the camera no longer
  // passes into static geometry (colliders without a body).
  Vector3 PullInFromWalls(const Vector3& target, const Vector3& desired);
  // Lifts a pulled-in position that lies inside the followed body over its top.
  Vector3 ClearOfBody(const Vector3& base, const Vector3& target, const Vector3& pos) const;
  bool pulledIn_ = false;
};

// Runs the rigs after LateUpdate.
class CameraRigModule : public Module {
 public:
  void AfterLateUpdate() override;
  std::vector<Ref<FollowCameraRig>> rigs;
};

}  // namespace engine
