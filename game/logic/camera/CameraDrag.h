/*
 * Turns the event system's drag callbacks into three public events, so that other components can
 * follow a drag without implementing the handler interfaces. A drag arrives as one begin, a run of
 * drag events and an end, and is passed on at once without being stored.
 */
#pragma once
// The look area: reports the drags of a finger over it.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

class CameraDrag : public engine::Component,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IBeginDragHandler {
 public:
  // The event data travels by reference, so listeners work on the event system's own object.
  engine::UnityEventT<engine::PointerEventData&> eventDragBegin;
  engine::UnityEventT<engine::PointerEventData&> eventDrag;
  engine::UnityEventT<engine::PointerEventData&> eventDragEnd;

  void OnDrag(engine::PointerEventData& e) override {
    if (eventDrag.listenerCount() > 0) eventDrag.Invoke(e);
  }
  void OnEndDrag(engine::PointerEventData& e) override {
    if (eventDragEnd.listenerCount() > 0) eventDragEnd.Invoke(e);
  }
  void OnBeginDrag(engine::PointerEventData& e) override {
    if (eventDragBegin.listenerCount() > 0) eventDragBegin.Invoke(e);
  }
};
