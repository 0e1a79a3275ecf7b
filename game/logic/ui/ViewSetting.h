#pragma once
// The settings popup: sound switches and the way home. Its popup behaviour (scale tweens, close
// button, interstitial on close) comes with the popup base.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class ViewSetting : public engine::Component {
 public:
  engine::Ref<engine::Button> btnHome;

  void Awake() override;
  virtual void ShowPopup();
  virtual void HidePopup();
};
