/*
 * Converts the room record to and from JSON through its Members() list, turning a failed read into
 * none.
 */
#include "game/logic/data/RoomData.h"

#include "engine/json/Json.h"

std::string RoomData::ToJson() const { return engine::JsonConvert::SerializeObject(*this); }

std::optional<RoomData> RoomData::FromJson(const std::string& text) {
  auto result = engine::JsonConvert::DeserializeObject<RoomData>(text);
  if (!result) return std::nullopt;
  return *result.value;
}
