/*
 * Plain data structs for one map template, filled through the field lists that their Members
 * functions return. MapTemplateFactory loads a MapLayout and reads it to build the map: the room
 * template is stored once and stamped out for each entry of rooms, which adds only an id, a
 * position and a yaw. Vectors and colors are kept as raw float lists, so V3 and Rgba turn them
 * into engine types and cover lists that are too short.
 */
#pragma once
// Where a map template puts its floor, road, rooms and map objects (assets/resources/maps/).
// Room parts are placed in the room's own frame: the doorway at the origin, +z into the room.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Members.h"

namespace map_layout {

// A list with fewer than three numbers gives the zero vector, so an absent position lands on the
// parent's origin and an absent size becomes zero. Numbers after the third are ignored.
inline engine::Vector3 V3(const std::vector<float>& v) {
  return v.size() >= 3 ? engine::Vector3(v[0], v[1], v[2]) : engine::Vector3(0);
}
// Alpha has to be given: a list of three numbers counts as too short and yields def as a whole,
// not the three channels with a default alpha.
inline engine::Color Rgba(const std::vector<float>& v, engine::Color def) {
  return v.size() >= 4 ? engine::Color(v[0], v[1], v[2], v[3]) : def;
}

}  // namespace map_layout

struct LayoutBox {
  std::vector<float> position;
  std::vector<float> size;
  // The strings are the names that reflection sees for each field. A new field needs an entry here
  // too, since C++ cannot list members by itself.
  static constexpr auto Members() {
    return std::tuple{engine::Field("position", &LayoutBox::position), engine::Field("size", &LayoutBox::size)};
  }
};

struct LayoutPoint {
  std::vector<float> position;
  float yaw = 0;
  static constexpr auto Members() {
    return std::tuple{engine::Field("position", &LayoutPoint::position), engine::Field("yaw", &LayoutPoint::yaw)};
  }
};

// All three lists are in the room's frame. The key point is not relative to the pad; the factory
// subtracts position from key when it parents the one under the other.
struct LayoutLockKey {
  std::vector<float> position;
  std::vector<float> size;
  std::vector<float> key;
  static constexpr auto Members() {
    return std::tuple{engine::Field("position", &LayoutLockKey::position), engine::Field("size", &LayoutLockKey::size),
                      engine::Field("key", &LayoutLockKey::key)};
  }
};

struct LayoutSlot {
  int id = 0;
  std::vector<float> position;
  std::vector<float> size;
  // Given in the room's frame like the slot's own position, not as an offset from the slot.
  LayoutBox coinPad;
  static constexpr auto Members() {
    return std::tuple{engine::Field("id", &LayoutSlot::id), engine::Field("position", &LayoutSlot::position),
                      engine::Field("size", &LayoutSlot::size), engine::Field("coinPad", &LayoutSlot::coinPad)};
  }
};

struct LayoutRoomTemplate {
  // Both numbers are needed; with fewer the factory falls back to 26 by 22.
  std::vector<float> size;  // width (x), depth (z)
  float wallHeight = 3;
  float wallThickness = 0.5f;
  // Width of the gap left between the two front wall pieces. It is separate from door.size, so the
  // two have to be changed together for the door to fill the gap.
  float doorWidth = 6;
  LayoutPoint charStartPos;
  LayoutBox entrance;
  LayoutBox volume;
  LayoutBox door;
  LayoutBox doorwayTrigger;
  LayoutLockKey lockKey;
  LayoutPoint nameLabel;
  LayoutPoint multiplierLabel;
  std::vector<LayoutSlot> slots;
  static constexpr auto Members() {
    using C = LayoutRoomTemplate;
    return std::tuple{engine::Field("size", &C::size),
                      engine::Field("wallHeight", &C::wallHeight),
                      engine::Field("wallThickness", &C::wallThickness),
                      engine::Field("doorWidth", &C::doorWidth),
                      engine::Field("charStartPos", &C::charStartPos),
                      engine::Field("entrance", &C::entrance),
                      engine::Field("volume", &C::volume),
                      engine::Field("door", &C::door),
                      engine::Field("doorwayTrigger", &C::doorwayTrigger),
                      engine::Field("lockKey", &C::lockKey),
                      engine::Field("nameLabel", &C::nameLabel),
                      engine::Field("multiplierLabel", &C::multiplierLabel),
                      engine::Field("slots", &C::slots)};
  }
};

// Places one copy of the room template. The yaw turns the whole room about its doorway, because
// the doorway is the origin of the room's frame.
struct LayoutRoom {
  int id = 0;
  std::vector<float> position;
  float yaw = 0;
  static constexpr auto Members() {
    return std::tuple{engine::Field("id", &LayoutRoom::id), engine::Field("position", &LayoutRoom::position),
                      engine::Field("yaw", &LayoutRoom::yaw)};
  }
};

// The place in the characters list matters: entry 0 gets id 1 and starts in the first room, entry
// 1 gets id 2 and starts in the second.
struct LayoutCharacter {
  std::string name;
  bool isPlayer = false;
  static constexpr auto Members() {
    return std::tuple{engine::Field("name", &LayoutCharacter::name), engine::Field("isPlayer", &LayoutCharacter::isPlayer)};
  }
};

struct LayoutRoad {
  std::vector<float> start;
  std::vector<float> end;
  float width = 6;
  std::vector<float> color;
  LayoutBox endTrigger;
  static constexpr auto Members() {
    return std::tuple{engine::Field("start", &LayoutRoad::start), engine::Field("end", &LayoutRoad::end),
                      engine::Field("width", &LayoutRoad::width), engine::Field("color", &LayoutRoad::color),
                      engine::Field("endTrigger", &LayoutRoad::endTrigger)};
  }
};

struct LayoutFloor {
  // Two numbers, the extents along x and z; the thickness is set by the factory.
  std::vector<float> size;
  std::vector<float> color;
  static constexpr auto Members() {
    return std::tuple{engine::Field("size", &LayoutFloor::size), engine::Field("color", &LayoutFloor::color)};
  }
};

struct LayoutArea {
  std::vector<float> center;
  // Extents along x and z, so two numbers and not three as in LayoutBox.
  std::vector<float> size;
  static constexpr auto Members() {
    return std::tuple{engine::Field("center", &LayoutArea::center), engine::Field("size", &LayoutArea::size)};
  }
};

struct LayoutBooster {
  int type = 0;
  std::vector<float> position;
  static constexpr auto Members() {
    return std::tuple{engine::Field("type", &LayoutBooster::type), engine::Field("position", &LayoutBooster::position)};
  }
};

struct MapLayout {
  std::string name;
  LayoutFloor floor;
  LayoutRoad road;
  std::vector<float> wallColor;
  LayoutRoomTemplate roomTemplate;
  std::vector<LayoutRoom> rooms;
  std::vector<LayoutCharacter> characters;
  LayoutArea weaponArea;
  std::vector<LayoutBooster> boosterPads;
  LayoutPoint coinBox;
  LayoutPoint petRewardedSpot;
  static constexpr auto Members() {
    using C = MapLayout;
    return std::tuple{engine::Field("name", &C::name),
                      engine::Field("floor", &C::floor),
                      engine::Field("road", &C::road),
                      engine::Field("wallColor", &C::wallColor),
                      engine::Field("roomTemplate", &C::roomTemplate),
                      engine::Field("rooms", &C::rooms),
                      engine::Field("characters", &C::characters),
                      engine::Field("weaponArea", &C::weaponArea),
                      engine::Field("boosterPads", &C::boosterPads),
                      engine::Field("coinBox", &C::coinBox),
                      engine::Field("petRewardedSpot", &C::petRewardedSpot)};
  }
};
