/*
 * Draws known icons as child images laid over their own image, which is made transparent. A static
 * table maps sprite names to lists of pieces in relative units. Awake records the image's colour
 * and builds once; LateUpdate then compares the sprite name with the last one built and calls
 * Rebuild on a difference. Rebuild removes the old pieces, looks the name up and scales the new
 * pieces to the current box.
 */
#include "game/common/IconShape.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/common/UiFactory.h"

using engine::Color;
using engine::Vector2;

namespace {

// One piece of an icon, in units of the icon's shorter side, centred on it: centre, size,
// rotation in degrees (counter-clockwise), colour, and round (a circle of the width) or not.
struct Piece {
  Vector2 at, size;
  // Negative degrees turn clockwise, so -45 leans an upright bar toward the upper right, as with
  // the stick's 0.14 by 0.95 piece.
  float degrees;
  Color color;
  bool round = false;
};

const Color kWood{0.6f, 0.38f, 0.2f, 1}, kDarkWood{0.36f, 0.22f, 0.12f, 1}, kIron{0.2f, 0.2f, 0.24f, 1},
    kSteel{0.62f, 0.66f, 0.72f, 1}, kWhite{1, 1, 1, 1};

Color Rgb(float r, float g, float b) { return {r, g, b, 1}; }

const std::map<std::string, std::vector<Piece>>& Icons() {
  // Built once, at the first call. The order within an icon matters: pieces are listed from back
  // to front, so a map's backdrop comes first and the pan's smaller, lighter circle follows the
  // dark one it lies on.
  static const std::map<std::string, std::vector<Piece>> kIcons = {
      {"weapon_stick",
       {{{0, 0}, {0.14f, 0.95f}, -45, kWood}, {{0.1f, 0.12f}, {0.1f, 0.1f}, 0, kDarkWood, true},
        {{-0.14f, -0.1f}, {0.09f, 0.09f}, 0, kDarkWood, true}}},
      {"weapon_pan",
       {{{-0.2f, -0.2f}, {0.12f, 0.5f}, -45, kWood}, {{0.14f, 0.14f}, {0.62f, 0.62f}, 0, kIron, true},
        {{0.14f, 0.14f}, {0.46f, 0.46f}, 0, Rgb(0.38f, 0.38f, 0.42f), true}}},
      {"weapon_bat",
       {{{-0.26f, -0.26f}, {0.1f, 0.36f}, -45, kDarkWood}, {{0.08f, 0.08f}, {0.2f, 0.66f}, -45, Rgb(0.85f, 0.65f, 0.38f)},
        {{0.3f, 0.3f}, {0.2f, 0.2f}, 0, Rgb(0.85f, 0.65f, 0.38f), true}}},
      {"weapon_hammer",
       {{{-0.06f, -0.06f}, {0.12f, 0.8f}, -45, kWood}, {{0.22f, 0.22f}, {0.56f, 0.24f}, -45, kSteel},
        {{0.22f, 0.22f}, {0.56f, 0.06f}, -45, Rgb(0.45f, 0.48f, 0.54f)}}},
      {"weapon_fish",
       {{{-0.32f, 0}, {0.3f, 0.3f}, 45, Rgb(0.95f, 0.45f, 0.15f)}, {{0.06f, 0}, {0.62f, 0.62f}, 0, Rgb(1, 0.6f, 0.2f), true},
        {{0.22f, 0.06f}, {0.1f, 0.1f}, 0, kIron, true}, {{0.02f, -0.14f}, {0.3f, 0.06f}, 0, Rgb(1, 0.8f, 0.45f)}}},
      // A map's own palette: its floor, road and walls, with a mark of its place.
      {"map_garden",
       {{{0, 0}, {2, 1}, 0, Rgb(0.45f, 0.7f, 0.35f)}, {{0, -0.05f}, {2, 0.22f}, 0, Rgb(0.75f, 0.65f, 0.45f)},
        {{-0.38f, 0.3f}, {0.34f, 0.26f}, 0, Rgb(0.9f, 0.85f, 0.75f)}, {{0.38f, 0.3f}, {0.34f, 0.26f}, 0, Rgb(0.9f, 0.85f, 0.75f)},
        {{-0.38f, -0.36f}, {0.34f, 0.2f}, 0, Rgb(0.9f, 0.85f, 0.75f)}, {{0.38f, -0.36f}, {0.34f, 0.2f}, 0, Rgb(0.9f, 0.85f, 0.75f)},
        {{0, 0.3f}, {0.16f, 0.16f}, 0, Rgb(1, 0.45f, 0.6f), true}, {{0, 0.3f}, {0.06f, 0.06f}, 0, Rgb(1, 0.9f, 0.3f), true},
        {{0.05f, -0.36f}, {0.12f, 0.12f}, 0, Rgb(1, 0.9f, 0.3f), true}}},
      {"map_harbor",
       {{{0, 0}, {2, 1}, 0, Rgb(0.3f, 0.55f, 0.8f)}, {{0, -0.05f}, {2, 0.22f}, 0, Rgb(0.5f, 0.4f, 0.3f)},
        {{-0.38f, 0.3f}, {0.34f, 0.26f}, 0, Rgb(0.7f, 0.75f, 0.8f)}, {{0.38f, 0.3f}, {0.34f, 0.26f}, 0, Rgb(0.7f, 0.75f, 0.8f)},
        {{-0.38f, -0.36f}, {0.34f, 0.2f}, 0, Rgb(0.55f, 0.6f, 0.7f)}, {{0.38f, -0.36f}, {0.34f, 0.2f}, 0, Rgb(0.55f, 0.6f, 0.7f)},
        {{0, 0.27f}, {0.26f, 0.08f}, 0, Rgb(0.85f, 0.3f, 0.2f)}, {{0.02f, 0.36f}, {0.03f, 0.16f}, 0, kWhite},
        {{0.06f, 0.38f}, {0.08f, 0.1f}, 0, kWhite}}},
      {"map_sky",
       {{{0, 0}, {2, 1}, 0, Rgb(0.55f, 0.75f, 1)}, {{0, -0.32f}, {2, 0.36f}, 0, Rgb(0.75f, 0.87f, 1)},
        {{-0.3f, 0.12f}, {0.3f, 0.3f}, 0, kWhite, true}, {{-0.12f, 0.16f}, {0.38f, 0.38f}, 0, kWhite, true},
        {{0.08f, 0.1f}, {0.28f, 0.28f}, 0, kWhite, true}, {{0.45f, -0.1f}, {0.2f, 0.2f}, 0, kWhite, true},
        {{0.35f, 0.32f}, {0.16f, 0.16f}, 0, Rgb(1, 0.85f, 0.3f), true}}},
      {"icon_settings",
       {{{0, 0.2f}, {0.5f, 0.09f}, 0, kWhite}, {{0, 0}, {0.5f, 0.09f}, 0, kWhite}, {{0, -0.2f}, {0.5f, 0.09f}, 0, kWhite}}},
  };
  return kIcons;
}

}  // namespace

// Looks in the same table as Rebuild, so a true answer means that pieces will be drawn for the
// name.
bool IconShape::Has(const std::string& sprite) { return Icons().count(sprite) > 0; }

void IconShape::Awake() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) {
    // Has to be read before Rebuild, which sets the alpha to 0 for a known icon; plain_ is what
    // the image gets back when its sprite is no longer one.
    plain_ = image->color;
    Rebuild(*image);
  }
}

void IconShape::LateUpdate() {
  auto* image = gameObject().GetComponent<engine::Image>();
  // hasBuilt_ covers the first build, when built_ is still empty and could equal an empty sprite
  // name. Only the name is compared, so a change of size alone does not redraw the pieces.
  if (image && (!hasBuilt_ || image->sprite != built_)) Rebuild(*image);
}

void IconShape::Rebuild(engine::Image& image) {
  hasBuilt_ = true;
  // Recorded before the lookup, so an unknown name also counts as built and is not tried again
  // each frame.
  built_ = image.sprite;
  // Walks a copy of the child list, so the loop does not depend on what Destroy does to the
  // original. Only children with the name given to pieces below are removed; others stay.
  for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) {
    if (child->gameObject().name == "IconPiece") engine::Engine::Get().Destroy(&child->gameObject());
  }
  auto it = Icons().find(built_);
  if (it == Icons().end()) {
    image.color = plain_;
    return;
  }
  // Only the alpha changes, so the image component and its sprite name stay in place for
  // LateUpdate to watch.
  image.color = Color(plain_.r, plain_.g, plain_.b, 0);
  auto& rt = static_cast<engine::RectTransform&>(transform());
  Vector2 box = rt.size();
  // In a box of 150 by 100 the unit is 100: a backdrop of {2, 1} asks for 200 by 100 and is cut to
  // 150 by 100, while a {0.3, 0.3} piece becomes 30 by 30.
  float unit = std::min(box.x, box.y);
  int index = 0;
  for (const Piece& p : it->second) {
    // Pieces wider than the icon (a map's backdrop) are clipped to its box.
    Vector2 size(std::min(p.size.x * unit, box.x), std::min(p.size.y * unit, box.y));
    // The centre anchor makes p.at an offset from the middle of the icon, as the table expects.
    auto* piece = UiFactory::Image("IconPiece", &transform(), {0.5f, 0.5f}, p.at * unit, size, p.color,
                                   p.round ? "Knob" : "");
    // Pieces are only decoration and must not catch pointer events meant for the icon or what it
    // sits on.
    piece->raycastTarget = false;
    if (p.degrees != 0) piece->transform().SetLocalEulerAngles({0, 0, p.degrees});
    // Counting from 0 keeps the table's order and puts the pieces ahead of the image's other
    // children.
    piece->transform().SetSiblingIndex(index++);
  }
}
