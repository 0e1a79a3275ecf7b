#pragma once
// A hold-to-confirm button: the press must be held for `timeLoading` seconds while a fill drains.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

namespace engine {
class Image;
}
class UIMyButton;

class BtnLoadingProgress : public engine::Component {
 public:
  using Action = std::function<void()>;

  float timeLoading = 3;
  engine::Ref<engine::GameObject> viewFill;
  engine::Ref<engine::Image> imgFill;
  engine::Ref<UIMyButton> btnClick;
  Action actionClickStart;
  Action actionClickComplete;
  Action actionClickCancel;
  bool isLoading = false;
  engine::Tween tweenLoading;

  void SetOnClick(Action start, Action complete, Action cancel) {
    actionClickStart = std::move(start);
    actionClickComplete = std::move(complete);
    actionClickCancel = std::move(cancel);
  }

  // Press: the fill restarts from full and drains over timeLoading.
  void OnClickDown();
  // Release before the fill has drained: the hold is cancelled.
  void OnClickUp();
  // The fill has drained while the press was held.
  void OnLoadingComplete();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
};
