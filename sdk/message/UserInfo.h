/*
 * Holds one user's id, rank, country and string properties. Members() pairs each field with its
 * name for the reflection code, and equality compares the same four fields. The typed getters all
 * go through the private Find, so an absent map and an absent key look alike to callers.
 */
#pragma once
// A player as the socket server describes it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Json.h"
#include "engine/reflect/Members.h"

namespace com::orvane::sdk::message {

class UserInfo {
 public:
  std::optional<std::string> id;
  int32_t rank = 0;
  std::optional<std::string> country;
  // Starts as an empty map, not unset. Lookups miss in both cases, but the two are unequal under
  // ==.
  std::optional<std::map<std::string, std::string>> properties = std::map<std::string, std::string>{};

  // Typed reads of a property; `def` when there is none or it does not read as the type.
  int32_t GetIntProperty(const std::string& key, int32_t def) const;
  float GetFloatProperty(const std::string& key, float def) const;
  double GetDoubleProperty(const std::string& key, double def) const;
  bool GetBooleanProperty(const std::string& key, bool def) const;
  std::string GetProperty(const std::string& key, const std::string& def) const;
  template <class T>
  T GetObjectProperty(const std::string& key, T def) const {
    const std::string* entry = Find(key);
    if (!entry) return def;
    auto read = engine::JsonConvert::DeserializeObject<T>(*entry);
    return read ? std::move(*read.value) : def;
  }

  static constexpr auto Members() {
    return std::tuple{engine::Field("id", &UserInfo::id), engine::Field("rank", &UserInfo::rank),
                      engine::Field("country", &UserInfo::country),
                      engine::Field("properties", &UserInfo::properties)};
  }
  bool operator==(const UserInfo&) const = default;

 private:
  // The pointer leads into properties, so use it before the map changes.
  const std::string* Find(const std::string& key) const;
};

}  // namespace com::orvane::sdk::message
