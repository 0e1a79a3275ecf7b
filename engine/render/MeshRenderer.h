#pragma once
// Shaded primitives with a per-object colour.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Unit sizes: cube 1, sphere diameter 1, capsule and cylinder 1 wide and 2 tall, plane 10x10 on XZ.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane };

class MeshRenderer : public Component {
 public:
  PrimitiveType primitive = PrimitiveType::Cube;
  Color color = Color::white();

  void OnEnable() override;
  void OnDisable() override;
};

// A new object carrying a MeshRenderer of that shape.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "", Transform* parent = nullptr);
// The same at a local position and scale, in a colour.
GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, const Vector3& localPosition,
                            const Vector3& localScale, const Color& color);

}  // namespace engine
