#pragma once
// The designer-made SDK configuration record, loaded from resources at first use.
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Members.h"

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
  // A bare host name or address for the host members: nothing that could reshape the URL built
  // around it.
  static bool IsPlainHost(const std::string& host);

  // Server
  std::string appToken = "YOUR_APP_TOKEN";
  // Host of the event-log server; empty: no event log (events are dropped, nothing is sent).
  std::string eventLogHost;
  // Host of the socket session server (plain HTTP on port 8888, path "/socket.io/").
  std::string socketHost = "localhost";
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

  static constexpr auto Members() {
    using C = OrvaneConfig;
    using engine::Field;
    return std::tuple_cat(
        std::tuple{Field("appToken", &C::appToken), Field("eventLogHost", &C::eventLogHost),
                   Field("socketHost", &C::socketHost), Field("freeAds", &C::freeAds)},
        std::tuple{Field("admobBanner", &C::admobBanner), Field("admobBannerCollapsible", &C::admobBannerCollapsible),
                   Field("admobInterstitial", &C::admobInterstitial), Field("admobNative", &C::admobNative),
                   Field("admobRewarded", &C::admobRewarded), Field("admobAppOpen", &C::admobAppOpen),
                   Field("admobBannerIos", &C::admobBannerIos),
                   Field("admobBannerCollapsibleIos", &C::admobBannerCollapsibleIos),
                   Field("admobInterstitialIos", &C::admobInterstitialIos), Field("admobNativeIos", &C::admobNativeIos),
                   Field("admobRewardedIos", &C::admobRewardedIos), Field("admobAppOpenIos", &C::admobAppOpenIos),
                   Field("admobTestAdsOnDevelopmentBuild", &C::admobTestAdsOnDevelopmentBuild)},
        std::tuple{Field("maxSdkKey", &C::maxSdkKey), Field("maxBanner", &C::maxBanner),
                   Field("maxInterstitial", &C::maxInterstitial), Field("maxRewarded", &C::maxRewarded),
                   Field("maxMREC", &C::maxMREC), Field("maxAppOpen", &C::maxAppOpen),
                   Field("maxBannerIos", &C::maxBannerIos), Field("maxInterstitialIos", &C::maxInterstitialIos),
                   Field("maxRewardedIos", &C::maxRewardedIos), Field("maxMRECIos", &C::maxMRECIos),
                   Field("maxAppOpenIos", &C::maxAppOpenIos), Field("maxBannerBottom", &C::maxBannerBottom),
                   Field("maxBannerBottomIos", &C::maxBannerBottomIos)},
        std::tuple{Field("ironKey", &C::ironKey), Field("ironRewarded", &C::ironRewarded),
                   Field("adjustAppToken", &C::adjustAppToken)});
  }
};

}  // namespace Orvane
