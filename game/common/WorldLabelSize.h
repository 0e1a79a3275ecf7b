#pragma once
// Keeps a world label readable at every distance: beyond `nearDistance` its scale grows with the
// distance to the camera to the power `growth`, so its text shrinks on screen much more slowly
// than the world does; nearer than that it keeps its on-screen size, so a label by the camera
// never covers the HUD. At `referenceDistance` the label has the scale it was built with.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

class WorldLabelSize : public engine::Component {
 public:
  float referenceDistance = 10.f;
  float nearDistance = 4.f;
  float growth = 0.6f;

  // The factor on the built scale at a distance from the camera.
  float ScaleAt(float distance) const;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vector3 builtScale_{1};
  // The inputs of the last turn (world stamps of the label and the camera, and the settings):
  // while none changes the scale it wrote still holds. A handle, so a camera destroyed and another
  // made at its address is not taken for the same one.
  engine::Ref<engine::Camera> lastCamera_;
  uint64_t lastCameraVersion_ = 0, lastVersion_ = 0;
  engine::Vector3 lastSettings_{-1};
};
