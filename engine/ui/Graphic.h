#pragma once
// Drawn widgets: coloured images with fills, and text.
#include "engine/core/ComponentFlags.h"
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  uint32_t ComponentFlags() const override { return component_flags::kGraphic; }
  Color color = Color::white();
  // Hits on this graphic count for the pointer events; off lets presses through.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Multiplied into the colour when drawn (button transitions); not part of `color`.
  Color tint = Color::white();
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  // A sprite by name: assets/sprites/<name>.png, or the built-in "Knob" (a disc); empty draws
  // a plain rectangle.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);

 private:
  float fillAmount_ = 1.f;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 24;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // An outline around the glyphs, about a sixteenth of the drawn size wide; none while clear.
  Color outlineColor{0, 0, 0, 0};
  Text() { color = Color(0.2f, 0.2f, 0.2f, 1.f); }
};

}  // namespace engine
