#pragma once
// An overlay of the mean frame rate: the mean of the real per-frame rates over each interval of
// game time, shown as "59.87FPS" at the top left.
#include "engine/core/Component.h"
#include "engine/ui/GUI.h"

namespace Quarrow {

class FPSCounter : public engine::Component {
 public:
  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  float fps = 0;
  engine::GUIStyle textStyle;

  void Start() override;
  void Update() override;
  void OnGUI() override;
};

}  // namespace Quarrow
