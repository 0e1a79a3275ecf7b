/*
 * Queues messages and shows them one at a time. ShowToast starts a chain only when none is
 * running; ShowNextToast then shows the front message, waits, fades it out and calls itself until
 * the queue is empty, which clears isShowing.
 */
#include "game/logic/ui/ToastManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/UiTweens.h"

engine::Ref<ToastManager> ToastManager::INSTANCE;

void ToastManager::Awake() {
  // A second manager destroys its own object and leaves INSTANCE and its visuals untouched.
  if (INSTANCE && INSTANCE.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  INSTANCE = this;
  if (toastCanvasGroup) toastCanvasGroup->alpha = 0.f;
  if (toastTransform) toastTransform->SetLocalScale(engine::Vector3(0));
}

void ToastManager::ShowToast(const std::string& message, float duration) {
  if (duration == 0.f) duration = timneDisplay;
  toastQueue.push_back(message);
  if (!isShowing) ShowNextToast(duration);
}

void ToastManager::ShowNextToast(float duration) {
  if (toastQueue.empty()) {
    isShowing = false;
    return;
  }
  isShowing = true;
  if (toast) toast->SetActive(true);
  if (toastText) toastText->text = toastQueue.front();
  toastQueue.pop_front();
  engine::Transform* tr = toastTransform.get();
  engine::CanvasGroup* group = toastCanvasGroup.get();
  if (tr) {
    engine::DOKill(tr, false);
    tr->SetLocalScale(engine::Vector3(0));
    engine::DOScale(*tr, 1.f, 0.3f).SetEase(engine::Ease::OutBack);
  }
  if (group) {
    engine::DOKill(group, false);
    group->alpha = 0.f;
    engine::DOFade(*group, 1.f, 0.3f);
  }
  engine::Ref<ToastManager> self(this);
  // The wait starts together with the 0.3 s opening, and the fade-out follows it: with a duration
  // of 2, the next message appears after about 2.3 s.
  engine::DelayedCall(&gameObject(), duration, [self, duration] {
    if (!self) return;
    engine::Transform* t = self->toastTransform.get();
    engine::CanvasGroup* g = self->toastCanvasGroup.get();
    if (t) engine::DOScale(*t, 0.f, 0.3f).SetEase(engine::Ease::InBack);
    if (g) {
      engine::DOFade(*g, 0.f, 0.3f).OnComplete([self, duration] {
        if (self) self->ShowNextToast(duration);
      });
    } else {
      // Without a canvas group there is no fade to wait for, so the chain moves on at once.
      self->ShowNextToast(duration);
    }
  });
}
