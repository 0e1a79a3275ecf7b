#include "engine/render/FollowCameraRig.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void FollowCameraRig::OnEnable() { RegistryAdd(Engine::Get().GetModule<CameraRigModule>().rigs, this); }

void FollowCameraRig::OnDisable() {
  if (auto* m = Engine::Get().FindModule<CameraRigModule>()) RegistryRemove(m->rigs, this);
}

FollowCameraRig::Orbit FollowCameraRig::BlendedOrbit(float y) const {
  y = math::Clamp01(y);
  const Orbit& top = orbits[0];
  const Orbit& mid = orbits[1];
  const Orbit& bottom = orbits[2];
  if (y >= 0.5f) {
    float t = (y - 0.5f) * 2.f;
    return {math::Lerp(mid.height, top.height, t), math::Lerp(mid.radius, top.radius, t)};
  }
  float t = y * 2.f;
  return {math::Lerp(bottom.height, mid.height, t), math::Lerp(bottom.radius, mid.radius, t)};
}

Vector3 FollowCameraRig::DesiredPosition() const {
  Vector3 base = follow ? follow->position() : transform().position();
  Orbit o = BlendedOrbit(yAxis.value);
  // Heading 0 puts the camera behind the target (on -Z), looking along +Z.
  Vector3 offset = math::AngleAxis(xAxis.value, {0, 1, 0}) * Vector3(0, o.height, -o.radius);
  return base + offset;
}

namespace {
void Advance(FollowCameraRig::AxisState& a, float dt) {
  float input = a.invert ? -a.inputAxisValue : a.inputAxisValue;
  a.value += input * a.maxSpeed * dt;
  if (a.wrap) {
    float span = a.maxValue - a.minValue;
    if (span > 0) a.value = a.minValue + std::fmod(std::fmod(a.value - a.minValue, span) + span, span);
  } else {
    a.value = std::clamp(a.value, a.minValue, a.maxValue);
  }
}
}  // namespace

void FollowCameraRig::UpdateRig(float dt) {
  if (!follow) return;
  Advance(xAxis, dt);
  Advance(yAxis, dt);
  Vector3 target = lookAt ? lookAt->position() : follow->position();
  Vector3 pos = PullInFromWalls(target, DesiredPosition());
  pos = ClearOfBody(follow->position(), target, pos);
  // A pose that did not change is not written again: labels facing the camera and other
  // watchers of its world stamp then have nothing to redo.
  Transform& t = transform();
  if (t.parent() || pos != t.localPosition()) t.SetPosition(pos);
  if (glm::length(target - pos) > 1e-4f) {
    Vector3 d = target - t.position();
    if (glm::length(d) >= 1e-6f) {
      Quaternion q = math::LookRotation(d, Vector3(0, 1, 0));
      if (t.parent() || glm::normalize(q) != t.localRotation()) t.SetRotation(q);
    }
  }
}

Vector3 FollowCameraRig::PullInFromWalls(const Vector3& target, const Vector3& desired) {
  pulledIn_ = false;
  Vector3 d = desired - target;
  float dist = glm::length(d);
  if (dist < 1e-4f) return desired;
  Vector3 dir = d / dist;
  // Bodies (characters, pets) do not push the camera; step past them to what lies behind.
  Vector3 from = target;
  float travelled = 0;
  for (int i = 0; i < 4 && travelled < dist; ++i) {
    RaycastHit hit;
    if (!Physics::SphereCast(from, cameraRadius, dir, hit, dist - travelled, collideAgainst)) break;
    if (hit.collider && !hit.collider->attachedRigidbody()) {
      pulledIn_ = true;
      // In front of the wall; ClearOfBody keeps the distance from the target by rising.
      float at = std::max(0.f, travelled + hit.distance);
      return target + dir * std::min(at, dist);
    }
    float step = hit.distance + cameraRadius * 2.f + 0.01f;
    travelled += step;
    from = target + dir * travelled;
  }
  return desired;
}

Vector3 FollowCameraRig::ClearOfBody(const Vector3& base, const Vector3& target, const Vector3& pos) const {
  Vector3 out = pos;
  if (bodyRadius > 0 && std::hypot(pos.x - base.x, pos.z - base.z) < bodyRadius + cameraRadius) {
    out.y = std::max(out.y, base.y + bodyTop + cameraRadius);
  }
  // Too close to the target frames nothing: rise until the minimum distance is kept.
  float flat = std::hypot(out.x - target.x, out.z - target.z);
  if (glm::length(out - target) < minimumDistance) {
    out.y = std::max(out.y, target.y + std::sqrt(std::max(0.f, minimumDistance * minimumDistance - flat * flat)));
  }
  return out;
}

void CameraRigModule::AfterLateUpdate() {
  float dt = Time::deltaTime();
  for (size_t i = 0; i < rigs.size(); ++i) {
    FollowCameraRig* r = rigs[i].get();
    if (r && r->isActiveAndEnabled()) Engine::Safe("camera rig", [&] { r->UpdateRig(dt); });
  }
}

}  // namespace engine
