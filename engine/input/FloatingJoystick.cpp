/*
 * Turns one pointer's press and drag into a steering vector. A press claims the stick and places
 * the base; press and drag then both go through Follow, which stores the deflection in input_ and
 * moves the handle. Release zeroes the vector and hides the base. Direction returns the vector
 * while the stick is held, otherwise the keys.
 */
#include "engine/input/FloatingJoystick.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {
bool LocalPoint(const Component& c, const Vector2& screen, Vector2& local) {
  auto* rt = dynamic_cast<RectTransform*>(&c.transform());
  return rt && Engine::Get().GetModule<UiModule>().ScreenToLocal(*rt, screen, local);
}
}  // namespace

void FloatingJoystick::Start() {
  if (background) background->gameObject().SetActive(false);
}

Vector2 FloatingJoystick::Direction() const {
  if (held_) return input_;
  if (!keyboardFallback) return Vector2(0);
  using K = KeyCode;
  Vector2 k((Input::GetKey(K::D) || Input::GetKey(K::RightArrow) ? 1.f : 0.f) - (Input::GetKey(K::A) || Input::GetKey(K::LeftArrow) ? 1.f : 0.f),
            (Input::GetKey(K::W) || Input::GetKey(K::UpArrow) ? 1.f : 0.f) - (Input::GetKey(K::S) || Input::GetKey(K::DownArrow) ? 1.f : 0.f));
  float len = glm::length(k);
  // W and D together give (1, 1) of length 1.41, scaled to about (0.71, 0.71), so a diagonal is no
  // stronger than a straight push.
  return len > 1.f ? k / len : k;
}

void FloatingJoystick::OnPointerDown(PointerEventData& e) {
  if (held_) return;  // one finger steers; others pass by
  held_ = true;
  pointerId_ = e.pointerId;
  Vector2 local;
  if (background && LocalPoint(*this, e.position, local)) {
    // The base sits at the press point, in the area's own space.
    background->gameObject().SetActive(true);
    background->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* area = dynamic_cast<RectTransform*>(&transform());
    Vector2 centre = area ? area->rect().center() : Vector2(0);
    // The anchors are at the area's middle, so the position is an offset from its centre: local x
    // 150 with centre 200 gives -50.
    background->SetAnchoredPosition(local - centre);
  }
  // Follow measures against the base, so the base must already be in place.
  Follow(e.position);
}

void FloatingJoystick::OnDrag(PointerEventData& e) {
  if (held_ && e.pointerId == pointerId_) Follow(e.position);
}

void FloatingJoystick::OnPointerUp(PointerEventData& e) {
  if (!held_ || e.pointerId != pointerId_) return;
  held_ = false;
  input_ = Vector2(0);
  if (handle) handle->SetAnchoredPosition(Vector2(0));
  if (background) background->gameObject().SetActive(false);
}

void FloatingJoystick::Follow(const Vector2& screen) {
  if (!background) return;
  Vector2 local;
  if (!LocalPoint(*background, screen, local)) return;
  Vector2 radius = background->size() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return;
  Vector2 centre = background->rect().center();
  Vector2 v = (local - centre) / radius;
  float len = glm::length(v);
  // With radius 100, a drag 150 to the right gives (1.5, 0), clamped to (1, 0).
  if (len > 1.f) v /= len;
  // The length is not rescaled past the dead zone: with deadZone 0.2, 0.1 reads 0 and 0.25 stays
  // 0.25.
  if (len < deadZone) v = Vector2(0);
  input_ = v;
  if (handle) handle->SetAnchoredPosition(v * radius * handleRange);
}

}  // namespace engine
