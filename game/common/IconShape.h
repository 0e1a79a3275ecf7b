#pragma once
// Icons drawn as coloured shapes where there are no image files: on an image whose sprite names
// a known icon (a weapon, a map, the settings menu), child shapes draw that icon over a clear
// image; they are rebuilt when the sprite changes. Other sprite names leave the image plain.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

class IconShape : public engine::Component {
 public:
  // Whether a sprite name has a drawn shape.
  static bool Has(const std::string& sprite);

  void Awake() override;
  void LateUpdate() override;

 private:
  void Rebuild(engine::Image& image);
  std::string built_;
  bool hasBuilt_ = false;
  engine::Color plain_{1, 1, 1, 1};
};
