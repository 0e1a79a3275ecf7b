#pragma once
// Holder of the orbit camera rig.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/FollowCameraRig.h"

class CameraManager : public engine::Component {
 public:
  engine::Ref<engine::FollowCameraRig> _freeLook;

  // z is ignored.
  void UpdateInput(const engine::Vector3& input) {
    if (auto* rig = _freeLook.get()) {
      rig->xAxis.inputAxisValue = input.x;
      rig->yAxis.inputAxisValue = input.y;
    }
  }
};
