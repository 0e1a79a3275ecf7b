#pragma once
// A tween set up by the designer on an object; it can be restarted from its start.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"

namespace engine {

class TweenAnimation : public Component {
 public:
  enum class Type { LocalMove, Move, Scale, LocalRotate, Custom };

  Type type = Type::Scale;
  Vector3 endValue{1};
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  bool ignoreTimeScale = false;
  // For Type::Custom: applies the eased progress (0..1) of the animation, e.g. a fade.
  std::function<void(float)> custom;

  void Start() override;
  void OnDestroy() override;

  // Puts the object back at its start value and plays the animation again from there.
  void DORestart();
  void DOPlay();
  void DOPause();
  void DOKill();
  bool isPlaying() const { return tween_.IsPlaying(); }

 private:
  void CaptureStart();
  void Reset();
  Tween tween_;
  bool captured_ = false;
  Vector3 startVector_{0};
  Quaternion startRotation_{1, 0, 0, 0};
};

}  // namespace engine
