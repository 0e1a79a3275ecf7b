#include "game/logic/character/player/BtnLoadingProgress.h"

#include "engine/core/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/common/UIMyButton.h"

void BtnLoadingProgress::Awake() {
  // A template that names no pointer button gets the one on this object.
  if (!btnClick) {
    btnClick = GetComponent<UIMyButton>();
    if (!btnClick) btnClick = gameObject().AddComponent<UIMyButton>();
  }
  engine::Ref<BtnLoadingProgress> self(this);
  if (UIMyButton* b = btnClick.get()) {
    b->AddPointerListener(
        [self] {
          if (auto* s = self.get()) s->OnClickDown();
        },
        [self] {
          if (auto* s = self.get()) s->OnClickUp();
        },
        nullptr);
  }
  if (auto* v = viewFill.get()) v->SetActive(false);
}

void BtnLoadingProgress::OnClickDown() {
  isLoading = true;
  if (auto* img = imgFill.get()) img->SetFillAmount(1.f);
  if (auto* v = viewFill.get()) v->SetActive(true);
  tweenLoading.Kill();
  engine::Ref<BtnLoadingProgress> self(this);
  auto done = [self] {
    if (auto* s = self.get()) s->OnLoadingComplete();
  };
  if (auto* img = imgFill.get()) {
    tweenLoading = engine::DOFillAmount(*img, 0.f, timeLoading);
    tweenLoading.SetEase(engine::Ease::Linear).OnComplete(done);
  } else {
    // Without a fill image the hold still takes timeLoading of game time.
    tweenLoading = engine::DelayedCall(&gameObject(), timeLoading, done, false);
  }
  if (actionClickStart) {
    auto action = actionClickStart;
    action();
  }
}

void BtnLoadingProgress::OnLoadingComplete() {
  if (!isLoading) return;
  // Cleared first: the action may open a popup whose backdrop releases the pointer.
  isLoading = false;
  if (actionClickComplete) {
    auto action = actionClickComplete;
    action();
  }
  if (auto* v = viewFill.get()) v->SetActive(false);
}

void BtnLoadingProgress::OnClickUp() {
  if (!isLoading) return;
  isLoading = false;
  tweenLoading.Kill();
  if (auto* v = viewFill.get()) v->SetActive(false);
  if (actionClickCancel) {
    auto action = actionClickCancel;
    action();
  }
}

void BtnLoadingProgress::Update() {
  // A pointer button that is hidden or shut off mid-hold will never report the release.
  if (!isLoading) return;
  UIMyButton* b = btnClick.get();
  bool usable = b && b->isActiveAndEnabled() && b->isEnable && (!b->button || b->button->interactable());
  if (!usable) OnClickUp();
}

void BtnLoadingProgress::OnDisable() { OnClickUp(); }

void BtnLoadingProgress::OnDestroy() { tweenLoading.Kill(); }
