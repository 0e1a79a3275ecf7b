#pragma once
// World-space primitive shapes and the exact overlap tests used for triggers and overlap queries.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};
  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& o) const;
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

// A collider's volume placed in the world, with scale already applied.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 halfExtents{0};  // box
  float radius = 0;        // sphere, capsule
  float halfHeight = 0;    // capsule: half the distance between the two cap centres
  int axis = 1;            // capsule: 0 X, 1 Y, 2 Z (local)

  Vector3 CapA() const;
  Vector3 CapB() const;
  Bounds WorldBounds() const;
};

namespace geometry {
bool Overlap(const WorldShape& a, const WorldShape& b);
// Touching counts as overlapping; a zero radius tests a point.
bool OverlapsSphere(const WorldShape& s, const Vector3& centre, float radius);
Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2);
}  // namespace geometry

}  // namespace engine
