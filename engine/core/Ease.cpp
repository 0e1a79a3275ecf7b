/*
 * Turns linear tween progress into eased progress with one closed formula per curve and no state
 * between calls. Progress at or beyond either end is clamped before a curve is chosen, so rounding
 * in a formula can't shift the end points, while the back curves may leave the range 0 to 1 in
 * between.
 */
#include "engine/core/Ease.h"

#include <cmath>

namespace engine {

float Evaluate(Ease ease, float t) {
  constexpr float kPi = 3.14159265358979f;
  constexpr float s = 1.70158f;  // standard overshoot of the back curves
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    // At t = 0.25, u is 0.5 and the result is about -0.1, the dip before the rise.
    case Ease::InOutBack: {
      float s2 = s * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      u -= 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
  }
  return t;
}

}  // namespace engine
