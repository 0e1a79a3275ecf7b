#pragma once
// The on-screen floating joystick: its base appears where a finger presses inside its area and
// the handle follows the drag. While no pointer holds it, W/A/S/D and the arrow keys steer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class FloatingJoystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  // Put on the touch area (a RectTransform with a raycast-target Image); background and handle
  // are its child and grandchild.
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  float handleRange = 1.f;
  float deadZone = 0.f;
  bool keyboardFallback = true;

  // Each from -1 to 1; the deflection is at most 1 long.
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  Vector2 Direction() const;
  bool held() const { return held_; }

  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  void Follow(const Vector2& screen);
  Vector2 input_{0};
  bool held_ = false;
  int pointerId_ = 0;
};

}  // namespace engine
