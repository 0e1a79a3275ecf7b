#pragma once
// A perspective camera looking along its transform's forward axis (+Z), up along +Y.
//
// Screen points are in pixels of the screen (Screen::width x height), origin bottom left, y up;
// their z is the depth in world units along the camera's forward axis (negative behind it).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.45f, 0.62f, 0.82f, 1.f};
  int depth = 0;  // the lowest depth draws first

  // The first enabled camera on an active object tagged "MainCamera".
  static Camera* main();

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // x and y from 0 to 1 across the view.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // View space of the camera: +Z forward (left-handed, as the world).
  glm::mat4 worldToCameraMatrix() const;
  // From the camera's view space (+Z forward) to GL clip space.
  glm::mat4 projectionMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
