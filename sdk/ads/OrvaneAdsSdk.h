#pragma once
// The advertisement facade: the showing rules in front of the ad manager.
#include <functional>
#include <memory>
#include <string>

#include "sdk/PairValue.h"
#include "sdk/ads/IAdsManager.h"

namespace Orvane {

class OrvaneAdsSdk {
 public:
  // Absent until InitAds makes it; every operation works without one.
  static inline std::shared_ptr<IAdsManager> s_adsManager;
  // Game time of the last full-screen mark (set at show and again at close).
  static inline float s_lastTimeShowInter = 0;
  static inline float s_lastTimeShowBannerCollapsible = 0;
  static inline bool s_isRemoveAds = false;

  static void InitAds();
  static void SetRemoveAds(bool removeAds);

  // True when an interstitial was started or the free-ads switch is on; onClosed is called
  // either when it closes or at once.
  static bool ShowInterstitial(std::function<void()> onClosed, const std::string& placement,
                               const Pairs& parameters = {});
  static bool ShowInterstitial(const std::string& placement, const Pairs& parameters = {});
  static void ShowRewarded(std::function<void(bool)> onReward, const std::string& placement,
                           const Pairs& parameters = {});
  static void ShowAppOpen(std::function<void()> actionComplete);
  static void ShowBanner();
  static void HideBanner();
  static void ReloadBanner();
  static bool ShowMREC(const std::string& placement, AdsViewPosition position);
  static void HideMREC();

  static bool IsRewardedReady();
  static bool IsInterstitialReady();
  static bool IsBlockAds(const std::string& placement);
  static bool CheckNeedShowInterstitial();
  static bool IsMRECOKToShow();

  static void ResetForTests();

 private:
  static bool IsInterstitialOKToShow();
  static bool IsBannerOKToShow();
};

}  // namespace Orvane
