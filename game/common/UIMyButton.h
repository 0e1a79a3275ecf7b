#pragma once
// Pointer button with press feedback (grow, optional fade), disabled and unselected tints, and
// pollable tap / release / held state. Enter and exit count as press and release, so a finger
// sliding onto the button presses it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

class UIMyButton : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  using Action = std::function<void()>;

  engine::Vector3 normalScale{1};
  // Keyed by the transform that carries the image or label; a handful of entries at most.
  std::vector<std::pair<engine::Ref<engine::Transform>, engine::Color>> normalColorDic;
  std::vector<std::pair<engine::Ref<engine::Transform>, float>> normalADic;
  float disableAlphaRatio = 0.6f;
  bool click = false;
  int64_t timeDown = 0;
  int64_t deltaTimeDown = 200;
  bool useScale = true;
  bool useFade = false;
  bool enableSelect = true;
  std::vector<engine::Ref<engine::Image>> images;
  std::vector<engine::Ref<engine::Text>> texts;
  engine::Ref<engine::Button> button;
  Action pointerDown;
  Action pointerPress;
  Action pointerUp;
  bool down = false;
  bool up = false;
  bool press = false;
  bool isEnable = true;

  void Awake() override;

  void OnPointerDown(engine::PointerEventData&) override { Press(); }
  void OnPointerEnter(engine::PointerEventData&) override { Press(); }
  void OnPointerUp(engine::PointerEventData&) override { Release(); }
  void OnPointerExit(engine::PointerEventData&) override { Release(); }

  void AddPointerListener(Action pointerDown, Action pointerUp, Action pointerPress);
  bool GetKeyDown();
  bool GetKeyUp();
  bool GetKeyPress() const { return press; }
  void SetEnable(bool enable);
  void SetSelect(bool enable);
  static int64_t CurrentTimeMiliseconds();
  engine::Color GetNormalColor(const engine::Transform* t) const;

 private:
  bool Blocked() const;
  void Press();
  void Release();
  // Every image, then every label, at its normal colour with the alpha scaled by `ratio`.
  void ApplyAlpha(float ratio);
};
