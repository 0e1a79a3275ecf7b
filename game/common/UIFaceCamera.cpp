#include "game/common/UIFaceCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void UIFaceCamera::Update() {
  if (!targetCamera) targetCamera = engine::Camera::main();
  engine::Camera* cam = targetCamera.get();
  if (!cam) return;
  if (settled_ && settledCamera_.get() == cam && cam->transform().worldVersion() == settledCameraVersion_ &&
      transform().worldVersion() == settledVersion_)
    return;
  settled_ = false;
  engine::Vector3 dir = transform().position() - cam->transform().position();
  // The label sits on the camera: no direction to face.
  if (engine::math::Magnitude(dir) < 1e-6f) return Settle(*cam);
  engine::Quaternion target = engine::math::LookRotation(dir, engine::math::Up());
  engine::Quaternion current = transform().rotation();
  float angle = engine::math::Angle(target, current);
  if (angle > 20.f) {
    transform().SetRotation(target);
    return;
  }
  // Already facing it: leave the transform (and everything under it) untouched.
  if (angle < 1e-3f) return Settle(*cam);
  float t = engine::math::Clamp01(engine::Time::deltaTime() * 10.f);
  // Normalised lerp along the shorter arc.
  if (glm::dot(current, target) < 0.f) target = -target;
  transform().SetRotation(glm::normalize(current * (1.f - t) + target * t));
}

void UIFaceCamera::Settle(engine::Camera& cam) {
  settled_ = true;
  settledCamera_ = &cam;
  settledCameraVersion_ = cam.transform().worldVersion();
  settledVersion_ = transform().worldVersion();
}
