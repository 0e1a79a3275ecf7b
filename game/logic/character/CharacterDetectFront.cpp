/*
 * Both searches first collect the colliders within the radius on the chosen layers, then keep
 * those whose position lies inside the cone around the forward direction. One returns the closest
 * or null, the other returns them all in query order. The debug drawing shows the same radius and
 * angle.
 */
#include "game/logic/character/CharacterDetectFront.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

// For d (1, 0, 2) and forward (0, 0, 1) the cosine is 2 / 2.236 = 0.894, about 26.6 degrees, which
// is inside the default 45.
float CharacterDetectFront::AngleBetween(const Vector3& d, const Vector3& forward) {
  double lengths = std::sqrt(double(glm::dot(d, d)) * double(glm::dot(forward, forward)));
  if (lengths < 1e-15) return 0.f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  double c = std::clamp(double(glm::dot(d, forward)) / lengths, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 57.29577951308232);
}

engine::GameObject* CharacterDetectFront::GetNearestTargetInFront() {
  Vector3 origin = transform().position();
  Vector3 forward = transform().forward();
  engine::Physics::OverlapSphereNonAlloc(origin, detectRadius, hits_, detectLayer);
  engine::GameObject* nearest = nullptr;
  float best = 0;
  for (engine::Collider* c : hits_) {
    Vector3 d = c->transform().position() - origin;
    // The limit itself is outside. An object exactly at the origin has angle 0 and so counts as in
    // front.
    if (!(AngleBetween(d, forward) < detectAngle)) continue;
    // Squared distances order the same way as real ones and need no root.
    float sq = glm::dot(d, d);
    if (!nearest || sq < best) {
      nearest = &c->gameObject();
      best = sq;
    }
  }
  return nearest;
}

std::vector<engine::GameObject*> CharacterDetectFront::GetTargetDetected() {
  Vector3 origin = transform().position();
  Vector3 forward = transform().forward();
  std::vector<engine::GameObject*> found;
  for (engine::Collider* c : engine::Physics::OverlapSphere(origin, detectRadius, detectLayer)) {
    if (AngleBetween(c->transform().position() - origin, forward) < detectAngle) found.push_back(&c->gameObject());
  }
  return found;
}

void CharacterDetectFront::OnDebugDraw() {
  Vector3 origin = transform().position();
  Vector3 forward = transform().forward();
  engine::DebugDraw::DrawWireSphere(origin, detectRadius, engine::Color(1, 0.92f, 0.016f, 1));
  // The two edges are the forward direction turned about the vertical axis by plus and minus the
  // half-opening.
  for (float sign : {1.f, -1.f}) {
    Vector3 edge = engine::math::AngleAxis(sign * detectAngle, Vector3(0, 1, 0)) * forward;
    engine::DebugDraw::DrawLine(origin, origin + edge * detectRadius, engine::Color(1, 0, 0, 1));
  }
}
