/*
 * Builds UI objects in code, from bare canvases up to buttons and bars. Rect sets up the
 * placement, Image and Label add a graphic to it, and Button and Bar are put together from those.
 * Each builder returns the new object or its main component, so callers can go on adjusting it.
 */
#include "game/common/UiFactory.h"

#include "game/common/UIFaceCamera.h"
#include "game/common/WorldLabelSize.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

GameObject* UiFactory::ScreenCanvas(const std::string& name, int sortingOrder) {
  auto* go = GameObject::CreateWith<RectTransform>(name);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return go;
}

GameObject* UiFactory::WorldCanvas(const std::string& name, engine::Transform* parent, Vector2 pixels,
                                   float worldWidth) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  canvas->sortingOrder = kWorldLabelOrder;
  // The cast holds because CreateWith was asked for a RectTransform as the object's transform; the
  // other casts here rely on the same.
  auto* rt = static_cast<RectTransform*>(&go->transform());
  rt->SetSizeDelta(pixels);
  // A canvas 200 pixels wide with a worldWidth of 2 gets a scale of 0.01. The height uses the same
  // factor, so the proportions stay; pixels.x must not be 0.
  float s = worldWidth / pixels.x;
  rt->SetLocalScale({s, s, s});
  go->AddComponent<UIFaceCamera>();
  go->AddComponent<WorldLabelSize>();
  return go;
}

GameObject* UiFactory::Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(&go->transform());
  // With both anchors on one point the size delta is the full size, and the rectangle does not
  // grow with its parent.
  rt->SetAnchors(anchor, anchor);
  // The pivot follows the anchor, so with {1, 1} the upper right corner is placed against the
  // parent's upper right corner and a negative position moves it inward.
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go;
}

engine::Image* UiFactory::Image(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                                Vector2 size, Color color, const std::string& sprite) {
  auto* img = Rect(name, parent, anchor, position, size)->AddComponent<engine::Image>();
  img->color = color;
  img->sprite = sprite;
  return img;
}

engine::Text* UiFactory::Label(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                               Vector2 size, const std::string& text, int fontSize, Color color) {
  auto* t = Rect(name, parent, anchor, position, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  // Lets pointer events pass through the text to what lies under it, such as the image of a
  // Button.
  t->raycastTarget = false;
  return t;
}

engine::Button* UiFactory::Button(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                  Vector2 position, Vector2 size, Color color, const std::string& caption,
                                  int fontSize) {
  auto* img = Image(name, parent, anchor, position, size, color);
  auto* button = img->gameObject().AddComponent<engine::Button>();
  // Without a caption no text child is made, so callers cannot count on finding one.
  if (!caption.empty()) {
    auto* label = Label("Text", &img->transform(), {0.5f, 0.5f}, {0, 0}, size, caption, fontSize);
    label->fontStyle = engine::FontStyle::Bold;
  }
  return button;
}

engine::Slider* UiFactory::Bar(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                               Vector2 size, Color back, Color fill) {
  auto* bg = Image(name, parent, anchor, position, size, back);
  // The fill sits in its own area, apart from the background. The sizes passed here and for the
  // fill are replaced by Stretch, which ties both to their parents, so they follow when the bar is
  // resized.
  auto* area = Rect("Fill Area", &bg->transform(), {0, 0}, {0, 0}, size);
  Stretch(*area);
  auto* fillImage = Image("Fill", &area->transform(), {0, 0}, {0, 0}, size, fill);
  Stretch(fillImage->gameObject());
  auto* slider = bg->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = static_cast<RectTransform*>(&fillImage->transform());
  // The bar only displays a value; the player cannot drag it.
  slider->interactable = false;
  return slider;
}

namespace {
// Spans the part of the parent between the two anchor points.
void StretchBetween(GameObject& go, Vector2 min, Vector2 max) {
  // Once the anchors are apart, the size delta is measured against the span between them, so zero
  // means exactly that span. The zero position removes any offset left from Rect.
  auto* rt = static_cast<RectTransform*>(&go.transform());
  rt->SetAnchors(min, max);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}
}  // namespace

void UiFactory::StretchHalf(GameObject& go, bool left) {
  // In a parent 400 wide the left half covers 0 to 200 and the right half 200 to 400, both at full
  // height.
  StretchBetween(go, {left ? 0.f : 0.5f, 0}, {left ? 0.5f : 1.f, 1});
}

void UiFactory::Stretch(GameObject& go) { StretchBetween(go, {0, 0}, {1, 1}); }
