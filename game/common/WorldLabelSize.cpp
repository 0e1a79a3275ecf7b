#include "game/common/WorldLabelSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

float WorldLabelSize::ScaleAt(float distance) const {
  float d = std::max(distance, 1e-3f);
  float from = std::max(d, nearDistance);
  // Up to nearDistance the factor is proportional to the distance: a constant size on screen.
  return std::pow(from / referenceDistance, growth) * (d / from);
}

void WorldLabelSize::Awake() { builtScale_ = transform().localScale(); }

void WorldLabelSize::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 settings(referenceDistance, nearDistance, growth);
  const uint64_t camVersion = cam->transform().worldVersion();
  if (cam == lastCamera_.get() && camVersion == lastCameraVersion_ && transform().worldVersion() == lastVersion_ &&
      settings == lastSettings_)
    return;
  float d = glm::length(transform().position() - cam->transform().position());
  engine::Vector3 s = builtScale_ * ScaleAt(d);
  if (s != transform().localScale()) transform().SetLocalScale(s);
  lastCamera_ = cam;
  lastCameraVersion_ = cam->transform().worldVersion();
  lastVersion_ = transform().worldVersion();
  lastSettings_ = settings;
}
