#pragma once
// Easing curves of the tween library.

namespace engine {

enum class Ease { Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack };

// Eased value of t in [0, 1]. Unset is the library default, out-quad.
float Evaluate(Ease ease, float t);

}  // namespace engine
