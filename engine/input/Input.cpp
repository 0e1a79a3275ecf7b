/*
 * Keeps one state per key and answers key and axis queries from it. SetKey makes the changes: it
 * flips held at once and stamps the coming frame, which GetKeyDown and GetKeyUp compare with the
 * current one. The table has no lock.
 */
#include "engine/input/Input.h"

#include <array>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct KeyState {
  bool held = false;
  int downFrame = -1;  // frame in which GetKeyDown reads true
  int upFrame = -1;
};

std::array<KeyState, static_cast<size_t>(KeyCode::Count)>& Keys() {
  static std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys{};
  return keys;
}

KeyState* Find(KeyCode k) {
  auto i = static_cast<size_t>(k);
  // None has slot 0 but never counts as a key; a negative code casts to a huge index and is
  // refused too.
  if (k == KeyCode::None || i >= Keys().size()) return nullptr;
  return &Keys()[i];
}

// Opposite keys held together cancel to 0.
float Pair(bool plus, bool minus) { return (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f); }

}  // namespace

bool Input::GetKey(KeyCode key) {
  auto* s = Find(key);
  return s && s->held;
}

bool Input::GetKeyDown(KeyCode key) {
  auto* s = Find(key);
  return s && s->downFrame == Time::frameCount();
}

bool Input::GetKeyUp(KeyCode key) {
  auto* s = Find(key);
  return s && s->upFrame == Time::frameCount();
}

void Input::SetKey(KeyCode key, bool down) {
  auto* s = Find(key);
  // A repeated press is dropped here, so it cannot stamp downFrame again.
  if (!s || s->held == down) return;
  // A press and a release both reported at frame count 41 stamp 42: in that frame GetKeyDown and
  // GetKeyUp are true while GetKey is false.
  s->held = down;
  // Changes arrive between frames, so they show in the next one.
  (down ? s->downFrame : s->upFrame) = Time::frameCount() + 1;
}

void Input::ReleaseAllKeys() {
  for (size_t i = 1; i < Keys().size(); ++i) SetKey(static_cast<KeyCode>(i), false);
}

float Input::GetAxis(const std::string& name) {
  using K = KeyCode;
  if (name == "HorizontalArrow") return Pair(GetKey(K::RightArrow), GetKey(K::LeftArrow));
  if (name == "VerticalArrow") return Pair(GetKey(K::UpArrow), GetKey(K::DownArrow));
  if (name == "Horizontal")
    return Pair(GetKey(K::D) || GetKey(K::RightArrow), GetKey(K::A) || GetKey(K::LeftArrow));
  if (name == "Vertical") return Pair(GetKey(K::W) || GetKey(K::UpArrow), GetKey(K::S) || GetKey(K::DownArrow));
  return 0.f;
}

}  // namespace engine
