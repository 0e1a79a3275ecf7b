/*
 * Translates between layer numbers, their names and bit masks, all from one table indexed by layer
 * number.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {
namespace {
const std::array<const char*, Layers::Count>& Names() {
  static const std::array<const char*, Layers::Count> names = [] {
    std::array<const char*, Layers::Count> n{};
    // Filling first gives an unnamed layer a valid string; a null would break the comparison in
    // NameToLayer and the conversion in LayerToName.
    n.fill("");
    n[Layers::Default] = "Default";
    n[Layers::TransparentFX] = "TransparentFX";
    n[Layers::IgnoreRaycast] = "Ignore Raycast";
    n[Layers::Floor] = "Floor";
    n[Layers::Water] = "Water";
    n[Layers::UI] = "UI";
    n[Layers::Wall] = "Wall";
    n[Layers::Character] = "Character";
    n[Layers::Pet] = "Pet";
    n[Layers::LockKey] = "LockKey";
    n[Layers::Interact] = "Interact";
    n[Layers::Trigger] = "Trigger";
    n[Layers::Weapon] = "Weapon";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < Layers::Count; ++i) {
    if (name == n[i]) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= Layers::Count) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  int mask = 0;
  // Each name adds its own bit: "Floor" (3) and "Wall" (6) give 8 | 64 = 72. An unknown name
  // becomes -1, for which Of returns 0.
  for (const auto& name : names) mask |= Of(NameToLayer(name));
  return mask;
}

}  // namespace engine
