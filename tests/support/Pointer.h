#pragma once
// A finger on the UI through the pointer event path, at a widget's centre (for test targets that
// link the UI library).
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace testing_support {

inline engine::Vector2 Centre(const engine::Component& c) {
  engine::Vector3 k[4];
  static_cast<const engine::RectTransform&>(c.transform()).GetWorldCorners(k);
  return {(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f};
}

// Down, one frame, up, one frame.
inline void Tap(TestWorld& world, const engine::Component& c) {
  engine::Vector2 at = Centre(c);
  engine::EventSystem::PointerDown(0, at);
  world.Step();
  engine::EventSystem::PointerUp(0, at);
  world.Step();
}

// Down for `seconds`, up, one frame.
inline void Hold(TestWorld& world, const engine::Component& c, double seconds) {
  engine::Vector2 at = Centre(c);
  engine::EventSystem::PointerDown(0, at);
  world.StepSeconds(seconds);
  engine::EventSystem::PointerUp(0, at);
  world.Step();
}

}  // namespace testing_support
