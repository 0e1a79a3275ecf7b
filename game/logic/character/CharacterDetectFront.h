#pragma once
// Finds the nearest object of its layers inside a forward cone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/DebugDraw.h"

namespace engine {
class Collider;
}

class CharacterDetectFront : public engine::Component, public engine::IDebugDrawer {
 public:
  float detectRadius = 5;
  // Half-opening of the cone, degrees.
  float detectAngle = 45;
  int detectLayer = 0;

  // Nearest by the objects' positions; equal distances keep the first in query order.
  engine::GameObject* GetNearestTargetInFront();
  std::vector<engine::GameObject*> GetTargetDetected();

  // The 3D angle in degrees between `d` and `forward`, 0 when either is (nearly) zero.
  static float AngleBetween(const engine::Vector3& d, const engine::Vector3& forward);

  void OnDebugDraw() override;

 private:
  // Reused by the per-frame query.
  std::vector<engine::Collider*> hits_;
};
