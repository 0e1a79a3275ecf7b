#pragma once
// Kinds of booster pads; the kind only names the pad's advertisement placement.
#include <cstdint>
#include <string>

enum class BoosterType : int32_t { UP_SPEED = 0, UP_DMG = 1, UP_HP = 2, COIN_BOX = 3 };

// The enumerator's name; a value outside the enumeration gives its number.
inline std::string ToString(BoosterType type) {
  switch (type) {
    case BoosterType::UP_SPEED: return "UP_SPEED";
    case BoosterType::UP_DMG: return "UP_DMG";
    case BoosterType::UP_HP: return "UP_HP";
    case BoosterType::COIN_BOX: return "COIN_BOX";
  }
  return std::to_string(static_cast<int32_t>(type));
}
