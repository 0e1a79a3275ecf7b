#pragma once
// Silhouette outline of every mesh under its object, drawn around the meshes.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Outline : public Component {
 public:
  enum class Mode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

  Mode OutlineMode = Mode::OutlineAll;
  Color OutlineColor = Color::white();
  float OutlineWidth = 2.f;  // pixels

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
