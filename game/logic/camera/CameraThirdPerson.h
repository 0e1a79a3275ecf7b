#pragma once
// Scales the rig's orbits for a zoom and feeds its axes.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/FollowCameraRig.h"

namespace Game {

class CameraThirdPerson : public engine::Component {
 public:
  engine::Ref<engine::FollowCameraRig> _orbitRig;
  engine::Ref<engine::Transform> _followTransform;
  engine::Ref<engine::Transform> _followTarget;
  engine::Vector3 _followOffset{0};
  // Recorded when the component starts.
  std::optional<std::vector<engine::FollowCameraRig::Orbit>> _orbitOrigin;
  engine::Vector3 _followOffsetOrigin{0};

  // Sizes relative to the recorded orbits, so zooms do not compound.
  void Zoom(float zoom);
  void UpdateInput(const engine::Vector3& input);

  void Start() override;
};

}  // namespace Game
