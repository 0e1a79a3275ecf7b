/*
 * Checks geometry::Overlap on pairs of boxes, spheres and capsules placed just inside or just
 * outside contact. Small builders fill a WorldShape for each kind, and one table of cases is run
 * through the test in both argument orders. No engine world is needed, as the shapes are plain
 * values.
 */
#include <gtest/gtest.h>

#include "engine/physics/Geometry.h"

namespace {
using namespace engine;

WorldShape Box(Vector3 c, Vector3 half, Quaternion r = Quaternion(1, 0, 0, 0)) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = c;
  s.halfExtents = half;
  s.rotation = r;
  return s;
}
WorldShape Sphere(Vector3 c, float r) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = c;
  s.radius = r;
  return s;
}
WorldShape Capsule(Vector3 c, float r, float halfHeight, Quaternion rot = Quaternion(1, 0, 0, 0)) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.center = c;
  s.radius = r;
  s.halfHeight = halfHeight;
  s.rotation = rot;
  return s;
}

TEST(GeometryOverlap, PairsOfShapesNearTheirLimits) {
  const Quaternion turned45 = math::Euler(0, 45, 0);
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  };
  // Exact contact counts as overlap. At a box corner the straight distance decides: a sphere
  // offset by 0.5 on two axes is 0.71 away and misses with radius 0.6, while 0.4 gives 0.57 and
  // hits.
  const Case cases[] = {
      {"boxes apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
      {"boxes touching", Box({0, 0, 0}, {1, 1, 1}), Box({2.0f, 0, 0}, {1, 1, 1}), true},
      // Bounds overlap but the turned box's corner stops short of the other's corner region.
      {"turned box beside corner", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 0, 2.3f}, {1, 1, 1}, turned45), false},
      {"turned box corner in", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 0, 0}, {1, 1, 1}, turned45), true},
      {"sphere near box corner", Box({0, 0, 0}, {1, 1, 1}), Sphere({1.5f, 1.5f, 0}, 0.6f), false},
      {"sphere on box corner", Box({0, 0, 0}, {1, 1, 1}), Sphere({1.4f, 1.4f, 0}, 0.6f), true},
      {"capsule cap above box", Box({0, 0, 0}, {1, 1, 1}), Capsule({0, 2.6f, 0}, 0.5f, 0.5f), false},
      {"capsule cap into box", Box({0, 0, 0}, {1, 1, 1}), Capsule({0, 1.9f, 0}, 0.5f, 0.5f), true},
      {"lying capsule past box edge", Box({0, 0, 0}, {1, 1, 1}),
       Capsule({1.9f, 1.9f, 0}, 0.5f, 2.0f, math::Euler(0, 0, 90)), false},
      {"lying capsule over box edge", Box({0, 0, 0}, {1, 1, 1}),
       Capsule({1.3f, 1.3f, 0}, 0.5f, 2.0f, math::Euler(0, 0, 90)), true},
      {"crossed capsules", Capsule({0, 0, 0}, 0.5f, 2), Capsule({0.9f, 0, 0}, 0.5f, 2, math::Euler(90, 0, 0)), true},
      {"parallel capsules apart", Capsule({0, 0, 0}, 0.5f, 2), Capsule({1.01f, 0, 0}, 0.5f, 2), false},
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({0, 0, 1.5f}, 0.5f), true},
      {"capsule above sphere", Capsule({0, 0, 0}, 0.5f, 1), Sphere({0, 2.05f, 0}, 0.5f), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geometry::Overlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on which shape comes first.
    EXPECT_EQ(geometry::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

}  // namespace
