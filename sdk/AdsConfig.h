#pragma once
// Advertisement timings, carried as JSON text inside RemoteConfig. Times in seconds.
#include <optional>
#include <vector>

namespace Orvane {

struct AdsConfig {
  float timeStartToShowBanner = 0;
  float timeStartToShowMREC = 0;
  float timeStartToShowAppOpen = 0;
  bool showAppOpenFirst = true;
  float timeBetweenShowBannerCollapsible = 30;
  // Absent when the remote text holds null for the member.
  std::optional<std::vector<float>> listTimeBetweenShowInterstitial = std::vector<float>{30, 22};
  std::optional<std::vector<float>> listTimeStartToShowInterstitial = std::vector<float>{60, 300};
};

}  // namespace Orvane
