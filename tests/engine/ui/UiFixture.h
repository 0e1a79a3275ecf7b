#pragma once
// Small widget builders and an event recorder shared by the UI tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ui_test {

using namespace engine;

// Writes "<object>:<event>" for every press event its object receives.
class PressRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
 public:
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  void Add(const char* what) { log->push_back(name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
};

// The same, with the drag events and their deltas.
class Recorder : public PressRecorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  std::vector<Vector2> dragDeltas;
  void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
  void OnDrag(PointerEventData& e) override {
    Add("drag");
    dragDeltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
};

inline GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
  auto* go = GameObject::CreateWith<RectTransform>(name);
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return go;
}

// A widget whose centre is at `centre` pixels of a screen canvas (anchored at the canvas centre).
inline GameObject* MakeWidget(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto& rt = static_cast<RectTransform&>(go->transform());
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(centre - Vector2(640, 360));
  return go;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
  return MakeWidget(name, parent, centre, size)->AddComponent<Image>();
}

inline RectTransform& RT(GameObject* go) { return static_cast<RectTransform&>(go->transform()); }

// Screen-space centre of a widget, in pixels.
inline Vector2 Centre(GameObject* go) {
  Vector3 c[4];
  RT(go).GetWorldCorners(c);
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

}  // namespace ui_test
