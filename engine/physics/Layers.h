#pragma once
// The one table of named layers (GameObject::layer indexes it) and layer masks.
#include <initializer_list>
#include <string>

namespace engine {

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Floor = 3;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Wall = 6;
inline constexpr int Character = 7;
inline constexpr int Pet = 8;
inline constexpr int LockKey = 9;
inline constexpr int Interact = 10;
inline constexpr int Trigger = 11;
inline constexpr int Weapon = 12;
inline constexpr int Count = 32;
}  // namespace Layers

class LayerMask {
 public:
  static constexpr int Everything = ~0;
  static constexpr int Nothing = 0;
  // -1 for a name not in the table.
  static int NameToLayer(const std::string& name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Unknown names add nothing.
  static int GetMask(std::initializer_list<std::string> names);
  static constexpr int Of(int layer) { return (layer >= 0 && layer < Layers::Count) ? (1 << layer) : 0; }
};

}  // namespace engine
