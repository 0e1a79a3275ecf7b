#pragma once
// What the renderer draws, kept as components enable and disable so no frame searches all objects.
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class Outline;

struct RenderRegistry : Module {
  std::vector<Ref<Camera>> cameras;
  std::vector<Ref<MeshRenderer>> renderers;
  std::vector<Ref<ParticleSystem>> particles;
  std::vector<Ref<Outline>> outlines;
};

// Adds or removes a handle from a registry list, dropping dead handles as it goes.
template <class T>
void RegistryAdd(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
  list.emplace_back(item);
}
template <class T>
void RegistryRemove(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

}  // namespace engine
