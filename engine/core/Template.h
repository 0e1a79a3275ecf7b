#pragma once
// Named factories that build object trees (designer templates), and Instantiate.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Builds the template's tree under `parent` (may be null) and returns its root.
using TemplateFactory = std::function<GameObject*(Transform* parent)>;

// A designer reference to a template, by name; empty when unset.
struct Prefab {
  std::string name;
  bool empty() const { return name.empty(); }
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const Prefab&, const Prefab&) = default;
};

class Templates {
 public:
  static void Register(const std::string& name, TemplateFactory factory);
  static bool Has(const std::string& name);
  static void Clear();
};

// Builds the template whole, then runs Awake/OnEnable of everything in it before returning.
// An unknown template is logged and gives null.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateFactory& factory, Transform* parent = nullptr);

}  // namespace engine
