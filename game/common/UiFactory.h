#pragma once
// Small builders for the widgets of the game's scenes and templates.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class UiFactory {
 public:
  static engine::GameObject* ScreenCanvas(const std::string& name, int sortingOrder = 0);
  // World labels draw under every screen canvas, so the HUD stays on top.
  static constexpr int kWorldLabelOrder = -10;
  // The outline of world label texts.
  static constexpr engine::Color kLabelOutline{0.08f, 0.06f, 0.05f, 0.85f};
  // A world-space canvas of `pixels` size scaled to `worldWidth` units (its size at 10 units from
  // the camera), kept facing the camera and readable at every distance (WorldLabelSize).
  static engine::GameObject* WorldCanvas(const std::string& name, engine::Transform* parent, engine::Vector2 pixels,
                                         float worldWidth);
  // A rectangle at `position` (pixels from the anchor) of `size`, anchored at `anchor` with the
  // same pivot.
  static engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size);
  static engine::Image* Image(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, engine::Color color,
                              const std::string& sprite = "");
  static engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, const std::string& text, int fontSize,
                             engine::Color color = engine::Color::white());
  static engine::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                const std::string& caption, int fontSize = 28);
  static engine::Slider* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, engine::Color back, engine::Color fill);
  // Stretches a rectangle over its parent.
  static void Stretch(engine::GameObject& go);
  // Stretches a rectangle over the left or the right half of its parent.
  static void StretchHalf(engine::GameObject& go, bool left);
};
