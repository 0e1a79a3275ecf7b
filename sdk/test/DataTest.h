/*
 * Nests value types so that a whole DataTest can be walked by field name through Members(), from
 * its slots and skins down to the four floats of one item.
 */
#pragma once
// Plain records of the SDK's test material; nothing uses them.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/reflect/Members.h"

namespace OrvaneTest {

struct ItemData {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  static constexpr auto Members() {
    return std::tuple{engine::Field("x", &ItemData::x), engine::Field("y", &ItemData::y),
                      engine::Field("width", &ItemData::width), engine::Field("height", &ItemData::height)};
  }
};

struct SlotData {
  // Optional, so an unset name stays distinct from an empty one.
  std::optional<std::string> name;
  std::optional<std::string> bone;
  std::optional<std::string> attachment;
  static constexpr auto Members() {
    return std::tuple{engine::Field("name", &SlotData::name), engine::Field("bone", &SlotData::bone),
                      engine::Field("attachment", &SlotData::attachment)};
  }
};

struct SkinData {
  // Two names lead to an item, as in def["a"]["b"].x. The map is not optional: without entries it
  // is empty, never unset.
  std::map<std::string, std::map<std::string, ItemData>> def;
  static constexpr auto Members() { return std::tuple{engine::Field("def", &SkinData::def)}; }
};

struct DataTest {
  // Starts unset, which differs from a list with no slots.
  std::optional<std::vector<SlotData>> slots;
  std::optional<SkinData> skins;
  static constexpr auto Members() {
    return std::tuple{engine::Field("slots", &DataTest::slots), engine::Field("skins", &DataTest::skins)};
  }
};

}  // namespace OrvaneTest
