#pragma once
// Slider bar that drops at once and rises with a short tween, flashing its fill on each change.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class MyProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> imgFill;
  engine::Color normalColor;
  engine::Color increaseColor;
  engine::Color decreaseColor;
  float fillSpeed = 0.1f;
  float currentFillAmount = 1.f;

  void Awake() override { SetFull(); }
  // Shows the bar full; currentFillAmount stays, so the next SetProgress compares with the
  // fraction given before.
  void SetFull();
  void SetProgress(float progress, float total);

 private:
  void Flash(const engine::Color& colour);
};
