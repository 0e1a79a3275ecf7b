#pragma once
// A player as the socket server describes it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Members.h"

namespace com::orvane::sdk::message {

class UserInfo {
 public:
  std::optional<std::string> id;
  int32_t rank = 0;
  std::optional<std::string> country;
  std::optional<std::map<std::string, std::string>> properties = std::map<std::string, std::string>{};

  static constexpr auto Members() {
    return std::tuple{engine::Field("id", &UserInfo::id), engine::Field("rank", &UserInfo::rank),
                      engine::Field("country", &UserInfo::country),
                      engine::Field("properties", &UserInfo::properties)};
  }
  bool operator==(const UserInfo&) const = default;
};

}  // namespace com::orvane::sdk::message
