/*
 * Starts tweens that animate one value of an image, text, canvas group or slider. The public
 * functions differ only in the getter and setter they hand to Make, which wraps both and passes
 * them to TweenTo along with the widget's object as owner and the widget as target.
 */
#include "engine/ui/UiTweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Getter and setter through a handle, so a widget removed before its object does not dangle.
template <class W, class T, class Get, class Set>
Tween Make(W& w, T end, float duration, Get get, Set set) {
  // The lambdas below capture this handle and not w, since they run long after the call has
  // returned. Once the widget is gone the getter yields T{} and the setter does nothing.
  Ref<W> ref(&w);
  return TweenTo<T>(
      &w.gameObject(), &w, [ref, get]() { return ref ? get(*ref) : T{}; },
      [ref, set](const T& v) {
        if (ref) set(*ref, v);
      },
      end, duration);
}
}  // namespace

Tween DOColor(Image& image, const Color& end, float duration) {
  // The setter writes all of the colour, alpha included, so a DOFade running on the same image
  // competes with it for alpha.
  return Make(image, end, duration, [](Image& i) { return i.color; }, [](Image& i, const Color& c) { i.color = c; });
}

Tween DOFade(Image& image, float endAlpha, float duration) {
  return Make(image, endAlpha, duration, [](Image& i) { return i.color.a; }, [](Image& i, float a) { i.color.a = a; });
}

Tween DOFillAmount(Image& image, float end, float duration) {
  return Make(image, end, duration, [](Image& i) { return i.fillAmount(); }, [](Image& i, float f) { i.SetFillAmount(f); });
}

Tween DOColor(Text& text, const Color& end, float duration) {
  return Make(text, end, duration, [](Text& t) { return t.color; }, [](Text& t, const Color& c) { t.color = c; });
}

Tween DOFade(Text& text, float endAlpha, float duration) {
  return Make(text, endAlpha, duration, [](Text& t) { return t.color.a; }, [](Text& t, float a) { t.color.a = a; });
}

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
  return Make(group, endAlpha, duration, [](CanvasGroup& g) { return g.alpha; },
              [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween DOValue(Slider& slider, float end, float duration, bool snapping) {
  // Going through SetValue clamps each step and fires onValueChanged only when the stored value
  // changes. With snapping, a step to 0.4 gives 0 and a step to 0.6 gives 1.
  return Make(slider, end, duration, [](Slider& s) { return s.value(); },
              [snapping](Slider& s, float v) { s.SetValue(snapping ? std::round(v) : v); });
}

}  // namespace engine
