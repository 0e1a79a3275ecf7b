/*
 * Keeps one table from template name to factory and turns an entry into a live object tree. The
 * overloads taking a Prefab look the name up and pass the factory on to the overload that brackets
 * it with BeginBuild and EndBuild. The placed variant wraps the factory in a lambda, so both share
 * that one build step.
 */
#include "engine/core/Template.h"

#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Built on the first call, so a static initializer that registers a template finds it ready
// whatever the order of initialization.
std::unordered_map<std::string, TemplateFactory>& Registry() {
  static std::unordered_map<std::string, TemplateFactory> r;
  return r;
}
}  // namespace

void Templates::Register(const std::string& name, TemplateFactory factory) { Registry()[name] = std::move(factory); }
bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }
void Templates::Clear() { Registry().clear(); }

GameObject* Instantiate(const TemplateFactory& factory, Transform* parent) {
  Engine& e = Engine::Get();
  GameObject* root = nullptr;
  e.BeginBuild();
  Engine::Safe("template", [&] { root = factory(parent); });
  // The creation steps run by EndBuild may destroy the new object, so the result is read back
  // through a Ref instead of the raw pointer.
  Ref<GameObject> ref(root);
  e.EndBuild();
  return ref.get();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  auto it = Registry().find(prefab.name);
  if (it == Registry().end()) {
    Debug::LogError("The template '" + prefab.name + "' you want to instantiate is null.");
    return nullptr;
  }
  TemplateFactory f = it->second;  // a factory may register templates
  return Instantiate(f, parent);
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  auto it = Registry().find(prefab.name);
  if (it == Registry().end()) {
    Debug::LogError("The template '" + prefab.name + "' you want to instantiate is null.");
    return nullptr;
  }
  TemplateFactory f = it->second;
  // Placed before the creation steps run, so Awake sees the final placement.
  return Instantiate(
      [&](Transform* p) -> GameObject* {
        GameObject* go = f(p);
        if (go) go->transform().SetPositionAndRotation(position, rotation);
        return go;
      },
      parent);
}

}  // namespace engine
