#pragma once
// The socket session logger's stored record: access token, launch count, last user info and
// remote configuration id, under the name "remote_pref".
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Members.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/BasePref.h"
#include "sdk/message/UserInfo.h"

namespace Orvane::Core::Pref {

class RemotePref : public BasePref<RemotePref> {
 public:
  static constexpr const char* NAME = "remote_pref";

  std::optional<std::string> AccessToken;
  int32_t LaunchCount = 0;
  std::optional<com::orvane::sdk::message::UserInfo> UserInfo;
  int32_t RemoteConfigId = 0;

  static constexpr auto Members() {
    return std::tuple{engine::Field("AccessToken", &RemotePref::AccessToken),
                      engine::Field("LaunchCount", &RemotePref::LaunchCount),
                      engine::Field("UserInfo", &RemotePref::UserInfo),
                      engine::Field("RemoteConfigId", &RemotePref::RemoteConfigId)};
  }
  static void Describe(engine::TypeBuilder<RemotePref>& t) {
    Pref name;
    name.Name = NAME;
    t.Name("RemotePref", "Orvane.Core.Pref.RemotePref").Module("sdk").Attribute(name);
  }
};

}  // namespace Orvane::Core::Pref
