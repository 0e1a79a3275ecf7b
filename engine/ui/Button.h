#pragma once
// Clickable widgets: a button with click listeners, and a slider.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A list of listeners; a listener may add or remove listeners while it runs.
template <class... Args>
class UnityEventT {
 public:
  using Fn = std::function<void(Args...)>;
  int AddListener(Fn fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void RemoveListener(int id) { std::erase_if(listeners_, [id](auto& l) { return l.first == id; }); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Fn>> listeners_;
  int nextId_ = 0;
};
using UnityEvent = UnityEventT<>;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class CanvasGroup;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  UnityEvent onClick;
  Ref<Graphic> targetGraphic;  // tinted by press and interactable state; its own Image when empty
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable and not shut off by a canvas group.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void ApplyTint();
  bool GroupsAllow() const;
  bool interactable_ = true;
  bool pressed_ = false;
  // The canvas groups on this object and above it, looked up again when the hierarchy changes.
  mutable std::vector<Ref<CanvasGroup>> groups_;
  mutable uint64_t groupsVersion_ = ~0ull;
};

class RectTransform;

// A bar from minValue to maxValue; the fill's right anchor and the handle follow the value.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UnityEventT<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void Awake() override { UpdateVisuals(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void UpdateVisuals();

 private:
  float Clamp(float v) const;
  void SetFromPointer(const PointerEventData& e);
  float value_ = 0.f;
};

}  // namespace engine
