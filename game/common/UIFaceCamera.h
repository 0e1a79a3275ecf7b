#pragma once
// Keeps a world-space label turned toward the camera: snaps when far off, eases when close.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class UIFaceCamera : public engine::Component {
 public:
  // Empty: the main camera, taken at the first frame that has one and kept while it lives.
  engine::Ref<engine::Camera> targetCamera;

  void Update() override;

 private:
  void Settle(engine::Camera& cam);
  // Set when a turn found the label already facing the camera; while neither moves since (same
  // world stamps) the answer stays the same, so the turn is skipped.
  bool settled_ = false;
  engine::Ref<engine::Camera> settledCamera_;
  uint64_t settledCameraVersion_ = 0;
  uint64_t settledVersion_ = 0;
};
