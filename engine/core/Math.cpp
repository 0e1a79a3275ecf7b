/*
 * Implements the rotation and vector helpers on top of glm, taking and returning angles in
 * degrees. Degenerate input gets a defined result instead of NaN: near-zero vectors normalise to
 * zero, and the rotations built from them fall back to identity.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalized(axis);
  if (n == Vector3(0)) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion Euler(const Vector3& d) {
  Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
  // The rightmost factor acts on a vector first, so this order gives Z, then X, then Y.
  // EulerAngles relies on the same order.
  return qy * qx * qz;
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  // Adding 360 to a tiny negative value can round to exactly 360, which has to become 0. An
  // ordinary case: -30 becomes 330.
  if (a >= 360.f) a -= 360.f;
  return a;
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; element m[col][row].
  float sx = -m[2][1];
  // Rounding can push the value just past 1, where asin returns NaN.
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 degrees, Y and Z turn about the same axis and only their combination can be
    // recovered. Z is set to 0 and Y takes it all: Euler(90, 50, 20) reads back as (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Normalized(forward);
  if (z == Vector3(0)) return Identity();
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // forward parallel to up: pick any perpendicular right axis
    x = glm::cross(std::abs(z.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  // Recomputed from z and x, so the three columns are perpendicular even when up was tilted
  // towards forward.
  Vector3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // Take the short way round.
  Quaternion e = glm::dot(a, b) < 0 ? -b : b;
  Quaternion q = a * (1 - t) + e * t;
  float len = glm::length(q);
  return len > 1e-12f ? q / len : Identity();
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value is needed because q and -q are the same rotation.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // The dot product is the cosine of half the angle, hence the factor 2. Differences below about
  // 0.16 degrees read as 0.
  return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Snaps to the target and avoids dividing by zero. Otherwise, 90 degrees apart with a limit of
  // 30 gives a fraction of 1/3.
  if (angle == 0.f) return to;
  return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.f;
  float d = std::clamp(glm::dot(a, b) / denom, -1.f, 1.f);
  return std::acos(d) * kRad2Deg;
}

Vector3 Normalized(const Vector3& v) {
  float m = glm::length(v);
  return m > 1e-5f ? v / m : Vector3(0);
}

float Magnitude(const Vector3& v) { return glm::length(v); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float dist = glm::length(d);
  // The second test matters for a negative maxDelta, where the division below would otherwise be
  // 0/0.
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + d / dist * maxDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine::math
