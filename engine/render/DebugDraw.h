#pragma once
// Wire spheres and lines for developers, shown with --dev. Components implement IDebugDrawer to
// add theirs each frame; calls outside the hook last for one frame too.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct IDebugDrawer {
  virtual ~IDebugDrawer() = default;
  virtual void OnDebugDraw() = 0;
};

class DebugDraw {
 public:
  struct Line {
    Vector3 a, b;
    Color color;
  };
  static void DrawLine(const Vector3& a, const Vector3& b, const Color& color = Color::white());
  static void DrawWireSphere(const Vector3& center, float radius, const Color& color = Color::white());
  static void DrawRay(const Vector3& from, const Vector3& dir, const Color& color = Color::white());

  static bool enabled();
  static void SetEnabled(bool on);
  // Runs every component's hook and returns the lines of this frame; the list is then emptied.
  static std::vector<Line> Collect();
};

}  // namespace engine
