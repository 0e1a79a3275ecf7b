#pragma once
// The two stored tables from which the data cipher builds its key and IV at run time.
// The tables and multipliers are a build setting (KeyTables.cmake); never log them.
#include <array>
#include <cstdint>

namespace Quarrow {

class Key {
 public:
  static const std::array<uint8_t, 32> key;
  static const std::array<uint8_t, 16> vector;
  static const uint8_t keyMultiplier;
  static const uint8_t vectorMultiplier;
  // True while the build uses the development default tables (public values).
  static const bool isDevelopmentDefault;
};

}  // namespace Quarrow
