/*
 * Defines the constants of Key from tables chosen at compile time: those of the header named by
 * QUARROW_KEY_TABLES_HEADER if it is defined, otherwise the development defaults.
 */
#include "quarrow/data/Key.h"

#ifdef QUARROW_KEY_TABLES_HEADER
#include QUARROW_KEY_TABLES_HEADER
#else
#include "quarrow/data/KeyDevelopmentDefault.h"
#endif

namespace Quarrow {

// An even multiplier merges bytes modulo 256: times 2, both 0x01 and 0x81 give 0x02.
static_assert(key_tables::keyMultiplier % 2 == 1 && key_tables::vectorMultiplier % 2 == 1,
              "multipliers must be odd so that no key byte values are lost");

const std::array<uint8_t, 32> Key::key = key_tables::key;
const std::array<uint8_t, 16> Key::vector = key_tables::vector;
const uint8_t Key::keyMultiplier = key_tables::keyMultiplier;
const uint8_t Key::vectorMultiplier = key_tables::vectorMultiplier;
const bool Key::isDevelopmentDefault = key_tables::isDevelopmentDefault;

}  // namespace Quarrow
