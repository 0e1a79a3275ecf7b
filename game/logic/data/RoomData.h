#pragma once
// The saved record of the player's room ("myRoom").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Members.h"
#include "game/logic/config/PetConfigManager.h"

struct PetSlotData {
  int id = 0;
  bool unlock = true;
  bool hasPet = false;
  int petId = 0;
  PetVariant petVariant = PetVariant::NORMAL;
  int64_t currentCoin = 0;

  static constexpr auto Members() {
    using C = PetSlotData;
    return std::tuple{engine::Field("id", &C::id), engine::Field("unlock", &C::unlock),
                      engine::Field("hasPet", &C::hasPet), engine::Field("petId", &C::petId),
                      engine::Field("petVariant", &C::petVariant), engine::Field("currentCoin", &C::currentCoin)};
  }
};

struct RoomData {
  int id = 0;
  std::vector<PetSlotData> listPetSlot;

  static constexpr auto Members() {
    return std::tuple{engine::Field("id", &RoomData::id), engine::Field("listPetSlot", &RoomData::listPetSlot)};
  }

  // The general serializer's compact JSON: declaration order, the variant as its integer.
  std::string ToJson() const;
  // Read by member name: missing members keep their defaults, unknown ones are ignored;
  // none when the text does not read as a record.
  static std::optional<RoomData> FromJson(const std::string& text);
};
