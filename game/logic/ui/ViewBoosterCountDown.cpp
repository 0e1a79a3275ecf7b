/*
 * Shows a booster's percentage and drains its bar linearly from full to empty, then runs the
 * completion action and hides the object.
 */
#include "game/logic/ui/ViewBoosterCountDown.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UiTweens.h"

void ViewBoosterCountDown::StartCoundDown(float upPercent, float duration, std::function<void()> completeAction) {
  const auto& culture = *engine::Culture::Current();
  engine::Debug::Log("StartCoundDown: " + engine::text::ToText(duration, culture));
  gameObject().SetActive(true);
  if (textUpPercent) textUpPercent->text = "+" + engine::text::ToText(upPercent, culture) + "%";
  engine::Ref<engine::GameObject> self(&gameObject());
  // The action runs before the object is hidden, and the Ref is tested afterwards because the
  // object may be gone by then.
  auto finish = [self, completeAction] {
    if (completeAction) completeAction();
    if (self) self->SetActive(false);
  };
  // With no bar to animate, a delayed call of the same length ends the countdown.
  if (!imgFill) {
    engine::DelayedCall(&gameObject(), duration, finish, false);
    return;
  }
  imgFill->SetFillAmount(1.f);
  engine::DOFillAmount(*imgFill, 0.f, duration).SetEase(engine::Ease::Linear).OnComplete(finish);
}
