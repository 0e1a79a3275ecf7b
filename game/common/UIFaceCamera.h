#pragma once
// Keeps a world-space label turned toward the camera: snaps when far off, eases when close.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class UIFaceCamera : public engine::Component {
 public:
  // Empty: the main camera, taken at the first frame that has one and kept while it lives.
  engine::Ref<engine::Camera> targetCamera;

  void Update() override;
};
