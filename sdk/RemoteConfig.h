#pragma once
// Remotely switched flags and advertisement timings; the current record is RemoteConfig::CONFIG.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/reflect/Members.h"

#include "sdk/AdsConfig.h"

namespace Orvane {

class RemoteConfig {
 public:
  // Replaced as a whole when the remote fetch completes; a reader holding the old record keeps a
  // complete one. May be absent (readers then use their own defaults).
  static std::shared_ptr<RemoteConfig> CONFIG;
  static bool isTestMode;

  static void Init();

  void SetTestMode();
  void DecodeData();
  bool IsBlockAds(std::optional<std::string_view> placment) const;
  bool IsUpAppVersion() const;
  bool IsShowAppOpenFirst() const;
  float GetTimeStartToShowBanner() const;
  float GetTimeStartToShowMREC() const;
  float GetTimeStartToShowAppOpen() const;
  float GetTimeBetweenShowBannerCollapsible() const;
  float GetTimeStartToShowInterstitial() const;
  float GetTimeBetweenShowInterstitial() const;

  // Remote keys: upAppVersion, adsConfigStr, logEnable, blockAdsStr, stealByRewarded,
  // enableRating, enableFullSlot. adsConfig and setBlockAds are decoded, never serialized.
  int32_t upAppVersion = -1;
  std::optional<std::string> adsConfigStr;
  bool logEnable = true;
  std::optional<AdsConfig> adsConfig = AdsConfig{};
  std::optional<std::string> blockAdsStr = std::string("test1,test2");
  std::set<std::string, std::less<>> setBlockAds;
  bool stealByRewarded = true;
  bool enableRating = true;
  bool enableFullSlot = false;

  // setBlockAds is decoded state only and stays out of the list.
  static constexpr auto Members() {
    using engine::Field;
    return std::tuple{Field("upAppVersion", &RemoteConfig::upAppVersion),
                      Field("adsConfigStr", &RemoteConfig::adsConfigStr),
                      Field("logEnable", &RemoteConfig::logEnable),
                      Field("adsConfig", &RemoteConfig::adsConfig).NotSerialized(),
                      Field("blockAdsStr", &RemoteConfig::blockAdsStr),
                      Field("stealByRewarded", &RemoteConfig::stealByRewarded),
                      Field("enableRating", &RemoteConfig::enableRating),
                      Field("enableFullSlot", &RemoteConfig::enableFullSlot)};
  }

  // Reads the remote values (each a text) with the general serializer into a new record with the
  // defaults for missing keys; throws std::runtime_error when a value does not convert.
  static std::shared_ptr<RemoteConfig> FromRemoteValues(const std::string& jsonText);
  // Compact JSON of the remote members, in declaration order.
  std::string ToJson() const;
};

}  // namespace Orvane
