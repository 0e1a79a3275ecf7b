/*
 * Plays one designer-configured tween on its own transform, or through a callback for
 * Type::Custom. The start value is captured once and kept, and each DORestart kills the running
 * tween, puts that value back and builds a new tween from the current settings. Start, DOPlay and
 * outside callers all begin playback through DORestart.
 */
#include "engine/core/TweenAnimation.h"

#include "engine/core/GameObject.h"

namespace engine {

void TweenAnimation::CaptureStart() {
  // Capturing once keeps a restart in mid-animation from taking a half-way value as the start.
  if (captured_) return;
  captured_ = true;
  Transform& t = transform();
  switch (type) {
    case Type::LocalMove: startVector_ = t.localPosition(); break;
    case Type::Move: startVector_ = t.position(); break;
    case Type::Scale: startVector_ = t.localScale(); break;
    case Type::LocalRotate: startRotation_ = t.localRotation(); break;
    case Type::Custom: break;
  }
}

void TweenAnimation::Reset() {
  Transform& t = transform();
  switch (type) {
    case Type::LocalMove: t.SetLocalPosition(startVector_); break;
    case Type::Move: t.SetPosition(startVector_); break;
    case Type::Scale: t.SetLocalScale(startVector_); break;
    case Type::LocalRotate: t.SetLocalRotation(startRotation_); break;
    case Type::Custom:
      if (custom) custom(0);
      break;
  }
}

void TweenAnimation::Start() {
  CaptureStart();
  // A tween begun before Start ran is left alone rather than restarted.
  if (autoPlay && !tween_.state()) DORestart();
}

void TweenAnimation::DORestart() {
  CaptureStart();
  tween_.Kill();
  Reset();
  // The step works on copies, so editing the fields affects the next restart, not the running
  // tween. The Ref lets it stop writing once the transform is gone.
  Ref<Transform> tr(&transform());
  Vector3 from = startVector_;
  Quaternion fromRot = startRotation_;
  Vector3 to = endValue;
  Type ty = type;
  auto fn = custom;
  tween_ = detail::MakeTween(&gameObject(), this, duration, nullptr, [tr, from, fromRot, to, ty, fn](float p) {
    if (!tr) return;
    switch (ty) {
      case Type::LocalMove: tr->SetLocalPosition(from + (to - from) * p); break;
      case Type::Move: tr->SetPosition(from + (to - from) * p); break;
      case Type::Scale: tr->SetLocalScale(from + (to - from) * p); break;
      // Here endValue is a turn in degrees relative to the start, unlike the absolute targets
      // above: starting at 30 about y with endValue 90 ends at 120. The slerp takes the shorter
      // way round, so 270 turns back by 90.
      case Type::LocalRotate: tr->SetLocalRotation(glm::slerp(fromRot, fromRot * math::Euler(to), p)); break;
      case Type::Custom:
        if (fn) fn(p);
        break;
    }
  });
  tween_.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(ignoreTimeScale);
}

void TweenAnimation::DOPlay() {
  if (tween_.IsActive())
    tween_.Play();
  else
    DORestart();
}

void TweenAnimation::DOPause() { tween_.Pause(); }
void TweenAnimation::DOKill() { tween_.Kill(); }
void TweenAnimation::OnDestroy() { tween_.Kill(); }

}  // namespace engine
