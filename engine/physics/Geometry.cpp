/*
 * Places box, sphere and capsule volumes in the world and decides whether two of them touch.
 * Overlap is the main entry: it rejects by axis-aligned bounds, hands a pair with a sphere to
 * OverlapsSphere, measures capsules as segments thickened by a radius, and leaves two boxes to a
 * separating axis test. The distance helpers return squares, which are compared with squared radii
 * so that no root is taken. Comparisons are inclusive, so touching shapes overlap.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
  Vector3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 d = glm::abs(o.center - center);
  Vector3 e = extents + o.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

namespace {
Vector3 AxisVector(int axis) {
  Vector3 v(0);
  // The index is clamped, so an axis of 7 acts as Z instead of writing past the vector.
  v[std::clamp(axis, 0, 2)] = 1;
  return v;
}
}  // namespace

// The cap centres lie halfHeight either side of the centre, and the tips a further radius out. At
// halfHeight 0 both coincide and the capsule acts as a sphere.
Vector3 WorldShape::CapA() const { return center - rotation * (AxisVector(axis) * halfHeight); }
Vector3 WorldShape::CapB() const { return center + rotation * (AxisVector(axis) * halfHeight); }

Bounds WorldShape::WorldBounds() const {
  Bounds b;
  b.center = center;
  switch (kind) {
    case ShapeKind::Sphere:
      b.extents = Vector3(radius);
      break;
    case ShapeKind::Capsule:
      b.extents = glm::abs(rotation * (AxisVector(axis) * halfHeight)) + Vector3(radius);
      break;
    case ShapeKind::Box: {
      glm::mat3 r = glm::mat3_cast(rotation);
      for (int i = 0; i < 3; ++i) {
        // Each world extent sums how far the three rotated half axes reach along it. Half extents
        // (2, 1, 1) turned 90 degrees about Z give (1, 2, 1).
        b.extents[i] = std::abs(r[0][i]) * halfExtents.x + std::abs(r[1][i]) * halfExtents.y +
                       std::abs(r[2][i]) * halfExtents.z;
      }
      break;
    }
  }
  return b;
}

namespace geometry {
namespace {

struct Obb {
  Vector3 c;
  glm::mat3 r;  // columns are the box axes
  Vector3 h;
};

Obb ToObb(const WorldShape& s) { return {s.center, glm::mat3_cast(s.rotation), s.halfExtents}; }

// The transpose undoes the rotation, which holds because the columns of r are orthonormal for a
// unit quaternion.
Vector3 ToLocal(const Obb& b, const Vector3& p) { return glm::transpose(b.r) * (p - b.c); }

float PointBoxLocalDistanceSq(const Vector3& local, const Vector3& h) {
  // Clamping yields the point of the box nearest to `local`; a point inside is its own nearest, so
  // its distance is 0.
  Vector3 q = glm::clamp(local, -h, h);
  Vector3 d = local - q;
  return glm::dot(d, d);
}

// Slab test of a local segment against the box.
bool SegmentHitsBoxLocal(const Vector3& a, const Vector3& b, const Vector3& h) {
  float t0 = 0, t1 = 1;
  Vector3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to this slab never crosses its planes: it misses if it starts outside,
    // else the slab sets no limit. This also keeps the division below finite.
    if (std::abs(d[i]) < 1e-12f) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float ta = (-h[i] - a[i]) * inv, tb = (h[i] - a[i]) * inv;
    if (ta > tb) std::swap(ta, tb);
    // t0 to t1 is the part inside the slabs seen so far; entering after leaving means a miss. From
    // x = -3 to 3 with h.x = 1 it is 1/3 to 2/3.
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Distance from a segment to a box is convex along the segment, so a golden-section search
// converges on the minimum.
float SegmentBoxDistanceSq(const Vector3& wa, const Vector3& wb, const Obb& box) {
  Vector3 a = ToLocal(box, wa), b = ToLocal(box, wb);
  if (SegmentHitsBoxLocal(a, b, box.h)) return 0;
  auto f = [&](float t) { return PointBoxLocalDistanceSq(a + (b - a) * t, box.h); };
  constexpr float kPhi = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - kPhi * (hi - lo), x2 = lo + kPhi * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  // 40 rounds shrink the interval to about 4e-9 of the segment. One inner point is reused in each,
  // so a round costs a single evaluation.
  for (int i = 0; i < 40; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kPhi * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kPhi * (hi - lo);
      f2 = f(x2);
    }
  }
  // The ends are tested too, as the inner points only approach t = 0 and t = 1.
  return std::min({f1, f2, f(0), f(1)});
}

bool BoxBox(const Obb& a, const Obb& b) {
  // Separating axis test over the 15 candidate axes.
  constexpr float kEps = 1e-6f;
  glm::mat3 R, AbsR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.r[i], b.r[j]);
      // For nearly parallel edges the cross product axis is close to zero and rounding could
      // report a false gap; the epsilon widens the projected radii to prevent that.
      AbsR[i][j] = std::abs(R[i][j]) + kEps;
    }
  Vector3 tw = b.c - a.c;
  Vector3 t(glm::dot(tw, a.r[0]), glm::dot(tw, a.r[1]), glm::dot(tw, a.r[2]));
  float ra, rb;
  for (int i = 0; i < 3; ++i) {
    ra = a.h[i];
    rb = b.h[0] * AbsR[i][0] + b.h[1] * AbsR[i][1] + b.h[2] * AbsR[i][2];
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    ra = a.h[0] * AbsR[0][i] + a.h[1] * AbsR[1][i] + a.h[2] * AbsR[2][i];
    rb = b.h[i];
    if (std::abs(t[0] * R[0][i] + t[1] * R[1][i] + t[2] * R[2][i]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      ra = a.h[i1] * AbsR[i2][j] + a.h[i2] * AbsR[i1][j];
      rb = b.h[j1] * AbsR[i][j2] + b.h[j2] * AbsR[i][j1];
      // The axis is a's axis i crossed with b's axis j. It is perpendicular to both, so only the
      // other two half extents of each box count.
      if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 < 1e-12f) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s, t;
  constexpr float kEps = 1e-12f;
  if (a <= kEps && e <= kEps) return glm::dot(r, r);
  if (a <= kEps) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEps) {
      t = 0;
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments leave denom near 0, where many s are equally good; 0 is taken and t
      // follows from it.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // A t outside the segment is pinned to that end, and s must then be solved again for the
      // pinned point.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  Vector3 d = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(d, d);
}

bool OverlapsSphere(const WorldShape& s, const Vector3& c, float r) {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      float rr = s.radius + r;
      Vector3 d = c - s.center;
      return glm::dot(d, d) <= rr * rr;
    }
    case ShapeKind::Capsule: {
      float rr = s.radius + r;
      Vector3 d = c - ClosestPointOnSegment(c, s.CapA(), s.CapB());
      return glm::dot(d, d) <= rr * rr;
    }
    case ShapeKind::Box: {
      Obb b = ToObb(s);
      return PointBoxLocalDistanceSq(ToLocal(b, c), b.h) <= r * r;
    }
  }
  return false;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (!a.WorldBounds().Intersects(b.WorldBounds())) return false;
  // Spheres are dealt with first, so the cases below see only capsules and boxes.
  if (a.kind == ShapeKind::Sphere) return OverlapsSphere(b, a.center, a.radius);
  if (b.kind == ShapeKind::Sphere) return OverlapsSphere(a, b.center, b.radius);
  if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule) {
    float rr = a.radius + b.radius;
    return SegmentSegmentDistanceSq(a.CapA(), a.CapB(), b.CapA(), b.CapB()) <= rr * rr;
  }
  if (a.kind == ShapeKind::Capsule) return SegmentBoxDistanceSq(a.CapA(), a.CapB(), ToObb(b)) <= a.radius * a.radius;
  if (b.kind == ShapeKind::Capsule) return SegmentBoxDistanceSq(b.CapA(), b.CapB(), ToObb(a)) <= b.radius * b.radius;
  return BoxBox(ToObb(a), ToObb(b));
}

}  // namespace geometry
}  // namespace engine
