#pragma once
// Restarts the designer tween of its object from the beginning at every enabling.
#include "engine/core/Component.h"
#include "engine/core/TweenAnimation.h"

class AutoPlayTween : public engine::Component {
 public:
  engine::Ref<engine::TweenAnimation> tween;

  void Awake() override { tween = GetComponent<engine::TweenAnimation>(); }
  void OnEnable() override {
    if (tween) tween->DORestart();
  }
};
