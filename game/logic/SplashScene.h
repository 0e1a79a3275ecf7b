#pragma once
// Scene 0: starts the SDK, fills the progress bar and then opens the home scene.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class SplashScene : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> textPercent;
  float loadingSpeed = 10;  // percent per second
  float value = 0;

  void Start() override;
  void Update() override;
};
