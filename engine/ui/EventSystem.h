#pragma once
// Pointer events: handler interfaces, the data they receive, and the entry points through which
// the window (touch fingers, the mouse) and tests report pointers.
//
// Down, up, click and the drag events go to the nearest object, from the one hit up through its
// ancestors, that has a handler. Enter and exit go to every object between the old and the new
// hit and their common ancestor, and are delivered only while a pointer is pressed (touch
// semantics: a hovering mouse presses nothing). They are tested again every frame, so a widget
// moving under a pointer held still gets them too. Positions and deltas are screen pixels,
// origin bottom left, y up.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0};
  Vector2 delta{0};  // movement since the previous notification of this pointer
  Vector2 pressPosition{0};
  Ref<GameObject> pointerCurrentRaycast;  // what is under the pointer now
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

class EventSystem {
 public:
  // Pixels a pressed pointer travels before a drag begins.
  static constexpr float kDragThreshold = 10.f;
  static constexpr int kMouseId = -1;

  // Reported between frames, handled in order at the input phase of the next frame.
  static void PointerDown(int id, const Vector2& position);
  static void PointerMove(int id, const Vector2& position);
  static void PointerUp(int id, const Vector2& position);
  // Handles what is queued now, and tests enter and exit again.
  static void Process();

  // The topmost widget under a screen point, or null.
  static GameObject* RaycastTop(const Vector2& position);
  // Hit widgets from the top down.
  static std::vector<GameObject*> RaycastAll(const Vector2& position);
  // Whether a pressed pointer is over a widget (any pointer when id is omitted).
  static bool IsPointerOverGameObject(int id = kMouseId);
  static int pressedPointerCount();

  // The handler of T on `go` or its nearest ancestor that has one.
  template <class T>
  static GameObject* GetEventHandler(GameObject* go);
};

namespace detail {
bool HasHandler(const GameObject& go, bool (*test)(Component*));
}

template <class T>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return &t->gameObject();
    }
  }
  return nullptr;
}

}  // namespace engine
