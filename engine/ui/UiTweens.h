#pragma once
// Tweens of widget values. Each belongs to the widget's object and targets the widget, so
// DOKill(&widget) stops it.
#include "engine/core/Scheduler.h"

namespace engine {

class Image;
class Text;
class CanvasGroup;
class Slider;

Tween DOColor(Image& image, const Color& end, float duration);
Tween DOFade(Image& image, float endAlpha, float duration);
Tween DOFillAmount(Image& image, float end, float duration);
Tween DOColor(Text& text, const Color& end, float duration);
Tween DOFade(Text& text, float endAlpha, float duration);
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
// With `snapping` the value moves in whole numbers.
Tween DOValue(Slider& slider, float end, float duration, bool snapping = false);

}  // namespace engine
