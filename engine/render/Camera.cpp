/*
 * Converts points between world, viewport and pixel coordinates, builds the view and projection
 * matrices, and keeps the list of enabled cameras that main() searches. The screen functions only
 * scale by the pixel size; the viewport ones hold the perspective maths. Nothing is cached, so a
 * result holds for the transform, fields and screen size at the time of the call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Camera* Camera::main() {
  auto* reg = Engine::Exists() ? Engine::Get().FindModule<RenderRegistry>() : nullptr;
  if (!reg) return nullptr;
  static const std::string kTag = "MainCamera";
  for (auto& c : reg->cameras) {
    Camera* cam = c.get();
    if (cam && cam->isActiveAndEnabled() && cam->CompareTag(kTag)) return cam;
  }
  return nullptr;
}

void Camera::OnEnable() {
  auto& list = Engine::Get().GetModule<RenderRegistry>().cameras;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Camera>& r) { return !r; }), list.end());
  // Added at the end, so of two tagged cameras main() returns the one enabled earlier; switching a
  // camera off and on moves it behind the others.
  list.emplace_back(this);
}

void Camera::OnDisable() {
  auto& list = Engine::Get().GetModule<RenderRegistry>().cameras;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& r) { return !r || r.get() == this; }),
             list.end());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(std::max(1, pixelHeight())); }

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled object does not stretch the view.
  glm::mat4 m = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
  // View space looks along +Z; GL clip space expects w = depth, so depth maps straight to w.
  float f = 1.f / std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
  float n = nearClipPlane, fa = farClipPlane;
  glm::mat4 p(0);
  p[0][0] = f / aspect();
  p[1][1] = f;
  // After the divide by w, depth n lands on -1 and depth fa on +1: at z = n the two terms sum to
  // -n, and w is n.
  p[2][2] = (fa + n) / (fa - n);
  p[3][2] = -2.f * fa * n / (fa - n);
  p[2][3] = 1.f;
  return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 v = worldToCameraMatrix() * Vector4(world, 1);
  float depth = v.z;
  float f = 1.f / std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
  // Keeps the divide finite at the camera's own plane. Behind it d is negative and x and y come
  // out mirrored, so callers must look at the returned z first.
  float d = std::abs(depth) < 1e-6f ? 1e-6f : depth;
  float nx = v.x * f / aspect() / d;
  float ny = v.y * f / d;
  return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

// Undoes WorldToViewportPoint; vp.z is depth along forward, not distance. At 60 degrees f is about
// 1.732, so {0.5, 1, 10} lies about 5.77 units above the axis.
Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  float f = 1.f / std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
  float x = (vp.x * 2.f - 1.f) * aspect() / f * vp.z;
  float y = (vp.y * 2.f - 1.f) / f * vp.z;
  return transform().position() + transform().rotation() * Vector3(x, y, vp.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  return ViewportToWorldPoint({s.x / pixelWidth(), s.y / pixelHeight(), s.z});
}

Ray Camera::ViewportPointToRay(const Vector2& vp) const {
  Vector3 far = ViewportToWorldPoint({vp.x, vp.y, 1.f});
  Vector3 origin = transform().position();
  return {origin, math::Normalized(far - origin)};
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
  return ViewportPointToRay({s.x / pixelWidth(), s.y / pixelHeight()});
}

}  // namespace engine
