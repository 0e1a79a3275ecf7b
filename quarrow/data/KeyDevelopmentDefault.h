#pragma once
// DEVELOPMENT DEFAULT key tables of the data cipher.
//
// These values are public (they are in the source tree): files written under them are only
// obfuscated. A release build supplies its own tables through the QUARROW_KEY_FILE build
// setting (see KeyTables.cmake), which replaces this header with a generated one.
#include <array>
#include <cstdint>

namespace Quarrow::key_tables {

inline constexpr bool isDevelopmentDefault = true;

inline constexpr std::array<uint8_t, 32> key = {
    0x77, 0x17, 0x0A, 0x20, 0x1A, 0x19, 0x91, 0xB0, 0x0A, 0xC6, 0xF5, 0x55, 0x89, 0x4D, 0x7B, 0xCA,
    0x65, 0xEB, 0x21, 0x99, 0xAA, 0x5A, 0xCA, 0x8F, 0x0B, 0x9C, 0x71, 0x2A, 0x57, 0x96, 0x01, 0xA1};
inline constexpr std::array<uint8_t, 16> vector = {
    0x9B, 0x31, 0x49, 0x0A, 0xF6, 0xB4, 0x9C, 0x0D, 0xD4, 0x64, 0x81, 0xA5, 0xB3, 0xAA, 0x1C, 0x64};
// Odd, so that multiplying modulo 256 maps distinct bytes to distinct bytes.
inline constexpr uint8_t keyMultiplier = 0x9D;
inline constexpr uint8_t vectorMultiplier = 0x3B;

}  // namespace Quarrow::key_tables
