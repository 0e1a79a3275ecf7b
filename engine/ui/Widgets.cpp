/*
 * Turns pointer events into button clicks and slider values, and keeps the linked graphics in
 * step. A button derives its tint from its own flag, the canvas groups above it and the pressed
 * state. Slider changes, from a pointer or from code, pass through Clamp before they are stored,
 * and the fill and handle are then placed from the normalized value.
 */
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

// --- Button ----------------------------------------------------------------------------------

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // Drops a press in progress, so that enabling the button again does not show it as pressed.
  if (!on) pressed_ = false;
  ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && GroupsAllow(); }

bool Button::GroupsAllow() const {
  // The list of groups on this object and its ancestors is rebuilt only when the hierarchy version
  // moves. The flags of each group are read afresh below, so switching one takes effect without a
  // rebuild.
  if (groupsVersion_ != Transform::hierarchyVersion()) {
    groups_.clear();
    for (const Transform* t = &transform(); t; t = t->parent()) {
      if (!(t->gameObject().componentFlags() & component_flags::kCanvasGroup)) continue;
      for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) groups_.emplace_back(g);
    }
    groupsVersion_ = Transform::hierarchyVersion();
  }
  for (const auto& ref : groups_) {
    const CanvasGroup* g = ref.get();
    if (g && g->enabled() && !g->interactable) return false;
  }
  return true;
}

void Button::ApplyTint() {
  if (Graphic* g = targetGraphic.get()) {
    g->tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
  }
}

// Groups and colours can change without a call to this button, so the tint is refreshed here too.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  // Not gated by IsInteractable, so a button disabled during a press still gets released.
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

// --- Slider ----------------------------------------------------------------------------------

float Slider::Clamp(float v) const {
  // NaN would pass through std::clamp unchanged, and it never equals value_, so SetValue would
  // notify each time.
  if (std::isnan(v)) v = minValue;
  // Accepts reversed limits: std::clamp needs lo <= hi.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float c = Clamp(v);
  if (c == value_) return;
  // Value and visuals are updated before the callback, so a listener sees the new state, and one
  // that sets the same value again stops at the check above.
  value_ = c;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.f;
  // Also works for reversed limits: min 10, max 0 and value 4 give -6 / -10 = 0.6.
  return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(n)); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    // The fill's width comes from its anchors alone, hence the zero size and offset in x. The
    // vertical layout is kept.
    f->SetAnchors({0, f->anchorMin().y}, {n, f->anchorMax().y});
    f->SetSizeDelta({0, f->sizeDelta().y});
    f->SetAnchoredPosition({0, f->anchoredPosition().y});
  }
  if (RectTransform* h = handleRect.get()) {
    h->SetAnchors({n, h->anchorMin().y}, {n, h->anchorMax().y});
    h->SetAnchoredPosition({0, h->anchoredPosition().y});
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!interactable || !GroupsAllowInteraction(gameObject())) return;
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  Vector2 local;
  if (!rt || !Engine::Get().GetModule<UiModule>().ScreenToLocal(*rt, e.position, local)) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  // r.x is the left edge in local space. With r.x = -50, width 200 and local.x = 0, the result is
  // 50 / 200 = 0.25.
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e); }
void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

}  // namespace engine
