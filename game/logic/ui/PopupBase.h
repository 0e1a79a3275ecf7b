#pragma once
// Base of every popup: scales its panel in and out, closes from its close button, and asks for
// an interstitial ("ClosePopup " + its object's name) at every close.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class PopupBase : public engine::Component {
 public:
  // The panel that scales; a child of the popup's own object.
  engine::Ref<engine::GameObject> popup;
  float animationDuration = 0.3f;
  engine::Ref<engine::Button> btnClose;
  bool isShowing = false;

  // Subclasses call this first, before their own wiring.
  void Awake() override;
  virtual void ShowPopup();
  void HidePopup();
};
