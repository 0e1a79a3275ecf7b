/*
 * Finds the rectangle behind a widget and answers questions about its ancestors by walking parent
 * links, testing component flags before any costlier lookup.
 */
#include "engine/core/ComponentFlags.h"
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The flag stands in for a dynamic_cast, so it must be set only where the transform really is a
// RectTransform; otherwise gives null.
RectTransform* RectOf(const Component& c) {
  Transform& t = c.transform();
  return (c.gameObject().componentFlags() & component_flags::kRectTransform) ? static_cast<RectTransform*>(&t) : nullptr;
}
}  // namespace

RectTransform* Graphic::rectTransform() const { return RectOf(*this); }

// NaN becomes 0, the rest is clamped.
void Image::SetFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.f : math::Clamp01(f); }

RectTransform* Canvas::rectTransform() const { return RectOf(*this); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().componentFlags() & component_flags::kCanvas) return false;
  }
  return true;
}

// Starts at the object itself; disabled groups are passed over.
bool GroupsAllowInteraction(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    if (!(t->gameObject().componentFlags() & component_flags::kCanvasGroup)) continue;
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->enabled() && !g->interactable) return false;
    }
  }
  return true;
}

}  // namespace engine
