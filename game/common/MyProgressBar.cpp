/*
 * Compares each new fraction with the last one given and picks the motion and the flash colour
 * from the direction of the change.
 */
#include "game/common/MyProgressBar.h"

#include "engine/ui/UiTweens.h"

void MyProgressBar::SetFull() {
  if (slider) slider->SetValue(1.f);
  if (imgFill) imgFill->color = normalColor;
}

void MyProgressBar::SetProgress(float progress, float total) {
  float p = progress / total;
  if (p < currentFillAmount) {
    if (slider) slider->SetValue(p);
    Flash(decreaseColor);
  } else if (p > currentFillAmount) {
    if (slider) engine::DOValue(*slider, p, fillSpeed, false);
    Flash(increaseColor);
  }
  currentFillAmount = p;
}

void MyProgressBar::Flash(const engine::Color& colour) {
  if (!imgFill) return;
  engine::Ref<engine::Image> fill = imgFill;
  engine::Color back = normalColor;
  // Runs after Flash has returned, so it holds its own copies and checks again that the image
  // still exists.
  engine::DOColor(*imgFill, colour, 0.1f).OnComplete([fill, back] {
    if (fill) engine::DOColor(*fill, back, 0.2f);
  });
}
