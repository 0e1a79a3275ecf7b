/*
 * Holds the advertisement timings with their default values, and lists through Members() the JSON
 * name and member pointer of each field for the engine's reflection.
 */
#pragma once
// Advertisement timings, carried as JSON text inside RemoteConfig. Times in seconds.
#include <optional>
#include <tuple>
#include <vector>

#include "engine/reflect/Members.h"

namespace Orvane {

struct AdsConfig {
  float timeStartToShowBanner = 0;
  float timeStartToShowMREC = 0;
  float timeStartToShowAppOpen = 0;
  bool showAppOpenFirst = true;
  float timeBetweenShowBannerCollapsible = 30;
  // Absent when the remote text holds null for the member.
  std::optional<std::vector<float>> listTimeBetweenShowInterstitial = std::vector<float>{30, 22};
  // An empty optional (null in the text) differs from an empty list, so readers must test for a
  // value before using the elements.
  std::optional<std::vector<float>> listTimeStartToShowInterstitial = std::vector<float>{60, 300};

  // The names are string literals, so renaming a C++ member leaves its JSON name unchanged. A new
  // field needs its own entry here to be listed.
  static constexpr auto Members() {
    using engine::Field;
    return std::tuple{Field("timeStartToShowBanner", &AdsConfig::timeStartToShowBanner),
                      Field("timeStartToShowMREC", &AdsConfig::timeStartToShowMREC),
                      Field("timeStartToShowAppOpen", &AdsConfig::timeStartToShowAppOpen),
                      Field("showAppOpenFirst", &AdsConfig::showAppOpenFirst),
                      Field("timeBetweenShowBannerCollapsible", &AdsConfig::timeBetweenShowBannerCollapsible),
                      Field("listTimeBetweenShowInterstitial", &AdsConfig::listTimeBetweenShowInterstitial),
                      Field("listTimeStartToShowInterstitial", &AdsConfig::listTimeStartToShowInterstitial)};
  }
};

}  // namespace Orvane
