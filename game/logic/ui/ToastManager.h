#pragma once
// Short messages shown one after another at the top of the screen.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

class ToastManager : public engine::Component {
 public:
  static engine::Ref<ToastManager> INSTANCE;

  engine::Ref<engine::GameObject> toast;
  engine::Ref<engine::Transform> toastTransform;
  engine::Ref<engine::CanvasGroup> toastCanvasGroup;
  engine::Ref<engine::Text> toastText;
  float timneDisplay = 2.f;
  std::deque<std::string> toastQueue;
  bool isShowing = false;

  void Awake() override;
  // A duration of 0 means timneDisplay. Queued messages take the duration of the running chain.
  void ShowToast(const std::string& message, float duration = 0.f);
  void ShowNextToast(float duration);
};
