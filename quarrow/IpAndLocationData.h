#pragma once
// The answer of the IP-geolocation service, filled from its JSON reply by member name.
#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Members.h"

namespace Quarrow {

struct IpAndLocationData {
  std::optional<std::string> query;  // the public address the service saw
  std::optional<std::string> ip;     // not in the reply: `query` after a successful lookup
  std::optional<std::string> status;  // "success" when the service could answer
  std::optional<std::string> countryCode;
  std::optional<std::string> regionName;
  std::optional<std::string> city;
  std::optional<std::string> timezone;
  int offset = 0;
  std::optional<std::string> currency;

  static constexpr auto Members() {
    return std::tuple{engine::Field("query", &IpAndLocationData::query),
                      engine::Field("ip", &IpAndLocationData::ip),
                      engine::Field("status", &IpAndLocationData::status),
                      engine::Field("countryCode", &IpAndLocationData::countryCode),
                      engine::Field("regionName", &IpAndLocationData::regionName),
                      engine::Field("city", &IpAndLocationData::city),
                      engine::Field("timezone", &IpAndLocationData::timezone),
                      engine::Field("offset", &IpAndLocationData::offset),
                      engine::Field("currency", &IpAndLocationData::currency)};
  }
};

}  // namespace Quarrow
