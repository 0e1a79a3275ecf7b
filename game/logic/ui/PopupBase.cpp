/*
 * Runs the opening and closing shared by popups. Closing clears isShowing at once, but the object
 * stays active until the shrink tween completes.
 */
#include "game/logic/ui/PopupBase.h"

#include "engine/core/Debug.h"
#include "engine/core/Scheduler.h"
#include "sdk/ads/OrvaneAdsSdk.h"

void PopupBase::Awake() {
  if (btnClose) btnClose->onClick.AddListener([this] { HidePopup(); });
}

void PopupBase::ShowPopup() {
  engine::Debug::Log("ShowPopup");
  if (!popup) return;
  engine::Transform& panel = popup->transform();
  // A close still animating must not deactivate the popup we are reopening.
  engine::DOKill(&panel, false);
  gameObject().SetActive(true);
  // Restarting from zero replays the whole opening, even when a killed close left the panel half
  // shrunk.
  panel.SetLocalScale(engine::Vector3(0));
  engine::DOScale(panel, 1.f, animationDuration).SetEase(engine::Ease::OutBack);
  isShowing = true;
}

void PopupBase::HidePopup() {
  engine::Debug::Log("HidePopup");
  if (!popup) return;
  engine::Transform& panel = popup->transform();
  engine::DOKill(&panel, false);
  // The tween can outlive the popup, so its callback tests a Ref instead of using this.
  engine::Ref<engine::GameObject> self(&gameObject());
  engine::DOScale(panel, 0.f, animationDuration).SetEase(engine::Ease::InBack).OnComplete([self] {
    if (self) self->SetActive(false);
  });
  isShowing = false;
  Orvane::OrvaneAdsSdk::ShowInterstitial("ClosePopup " + gameObject().name, {});
}
