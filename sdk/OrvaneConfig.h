#pragma once
// The designer-made SDK configuration record, loaded from resources at first use.
#include <memory>
#include <optional>
#include <string>

namespace Orvane {

class OrvaneConfig {
 public:
  static inline const std::string s_rootFolderName = "OrvaneSdk";
  // The loaded record; empty until found (looked for again at every access while missing).
  static std::shared_ptr<OrvaneConfig> s_config;

  // The record for readers of its values: the loaded one, or a default record (free ads off,
  // every unit id empty) while none is found. Never absent.
  static OrvaneConfig& CONFIG();
  // The loaded record or nullptr, for callers that behave differently without one.
  static OrvaneConfig* Find();
  static void Init();

  // Server
  std::string appToken = "YOUR_APP_TOKEN";
  // Host of the event-log server; empty: no event log (events are dropped, nothing is sent).
  std::string eventLogHost;
  // Common
  bool freeAds = false;
  // Admob (no operation reads them)
  std::string admobBanner, admobBannerCollapsible, admobInterstitial, admobNative, admobRewarded, admobAppOpen;
  std::string admobBannerIos, admobBannerCollapsibleIos, admobInterstitialIos, admobNativeIos, admobRewardedIos,
      admobAppOpenIos;
  bool admobTestAdsOnDevelopmentBuild = false;
  // AppLovin
  std::string maxSdkKey;
  std::string maxBanner, maxInterstitial, maxRewarded, maxMREC, maxAppOpen;
  std::string maxBannerIos, maxInterstitialIos, maxRewardedIos, maxMRECIos, maxAppOpenIos;
  std::optional<std::string> maxBannerBottom, maxBannerBottomIos;
  // IronSource (no operation reads them)
  std::string ironKey, ironRewarded;
  // Adjust
  std::string adjustAppToken;

  // Fills the members present in `jsonText`; throws std::runtime_error on malformed JSON.
  static OrvaneConfig FromJson(const std::string& jsonText);
};

}  // namespace Orvane
