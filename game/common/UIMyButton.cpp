/*
 * Turns pointer events into scaling, fading, callbacks and flags that other code can poll. Awake
 * records the normal colours of the object's image and of its direct children, and later tints are
 * computed from those records. Press and Release raise the down and up flags, which GetKeyDown and
 * GetKeyUp clear as they read them, so each event reaches one reader.
 */
#include "game/common/UIMyButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void UIMyButton::Awake() {
  button = GetComponent<engine::Button>();
  normalScale = transform().localScale();
  if (auto* img = GetComponent<engine::Image>()) {
    normalColorDic.emplace_back(&transform(), img->color);
    images.emplace_back(img);
  }
  for (engine::Transform* child : transform().children()) {
    // Text is looked for first; a child with both a text and an image is recorded by its text
    // alone.
    if (auto* text = child->gameObject().GetComponent<engine::Text>()) {
      normalColorDic.emplace_back(child, text->color);
      texts.emplace_back(text);
    } else if (auto* img = child->gameObject().GetComponent<engine::Image>()) {
      normalColorDic.emplace_back(child, img->color);
      images.emplace_back(img);
    }
  }
  // Has to come last: it tints through the lists filled above.
  SetEnable(isEnable);
}

// An object without a Button is never blocked.
bool UIMyButton::Blocked() const { return button && !button->interactable(); }

void UIMyButton::Press() {
  if (Blocked()) return;
  if (useScale) transform().SetLocalScale(normalScale * 1.2f);
  if (useFade) ApplyAlpha(disableAlphaRatio);
  if (pointerDown) pointerDown();
  click = true;
  down = true;
  timeDown = CurrentTimeMiliseconds();
  up = false;
  press = true;
}

void UIMyButton::Release() {
  if (Blocked()) return;
  if (useScale) transform().SetLocalScale(engine::Vector3(1));
  if (useFade) ApplyAlpha(1.f);
  if (pointerUp) pointerUp();
  click = false;
  up = true;
  press = false;
  // Sets the alpha again after the fade, so an unselected button ends at 0.48 of its normal alpha,
  // not at full.
  SetSelect(enableSelect);
}

void UIMyButton::AddPointerListener(Action onDown, Action onUp, Action onPress) {
  pointerDown = std::move(onDown);
  pointerUp = std::move(onUp);
  pointerPress = std::move(onPress);
}

// A press counts only if it is polled in time: with a limit of 200, asking after 150 ms gives true
// and after 250 ms false. The flag is used up either way.
bool UIMyButton::GetKeyDown() {
  if (!down) return false;
  down = false;
  return CurrentTimeMiliseconds() - timeDown < deltaTimeDown;
}

bool UIMyButton::GetKeyUp() {
  bool was = up;
  up = false;
  return was;
}

void UIMyButton::SetEnable(bool enable) {
  if (button) button->SetInteractable(enable);
  isEnable = enable;
  ApplyAlpha(enable ? 1.f : disableAlphaRatio);
}

void UIMyButton::SetSelect(bool enable) {
  enableSelect = enable;
  ApplyAlpha(enable ? 1.f : 0.48f);
}

int64_t UIMyButton::CurrentTimeMiliseconds() { return engine::Time::UtcNowMillis(); }

engine::Color UIMyButton::GetNormalColor(const engine::Transform* t) const {
  for (const auto& [key, colour] : normalColorDic) {
    if (key.get() == t) return colour;
  }
  return engine::Color::white();
}

void UIMyButton::ApplyAlpha(float ratio) {
  auto tint = [&](engine::Graphic& g) {
    // Starts from the recorded colour, not the current one, so repeated calls do not add up: a
    // normal alpha of 0.5 at ratio 0.6 gives 0.3 each time.
    engine::Color c = GetNormalColor(&g.transform());
    c.a *= ratio;
    g.color = c;
  };
  for (auto& img : images) {
    if (img) tint(*img);
  }
  for (auto& text : texts) {
    if (text) tint(*text);
  }
}
