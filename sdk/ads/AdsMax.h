#pragma once
// The ad manager over the mediation SDK: prepares the formats whose unit ids the configuration
// record holds, keeps one interstitial, rewarded and app-open ad loaded, retries failed
// interstitial and rewarded loads with a growing delay, and reports paid impressions to
// analytics and attribution. One lives for the whole run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scheduler.h"
#include "engine/services/MediationService.h"
#include "sdk/ads/IAdsManager.h"

namespace Orvane {

class AdsMax : public IAdsManager {
 public:
  AdsMax();

  void ShowInterstitial(std::function<void()> onClosed) override;
  bool IsInterstitialReady() override;
  void ShowRewarded(std::function<void(bool)> onRewarded) override;
  bool IsRewardedReady() override;
  void ShowAppOpen(std::function<void()> onClosed) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ReloadBanner() override;
  void ShowMREC(AdsViewPosition position) override;
  void HideMREC() override;

  // Seconds before the next load after `failures` failed loads in a row: 2^min(6, failures).
  static float RetryDelay(int32_t failures);

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeAppOpenAds();
  void InitializeMRecAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadAppOpen();
  void RetryInterstitial();
  void RetryRewardedAd();
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);

  int32_t _interstitialRetryAttempt = 0;
  int32_t _rewardedRetryAttempt = 0;
  bool _isRewarded = false;
  bool _isBannerLoaded = false;
  engine::Tween _tweenInterstitial;
  engine::Tween _tweenRewardedVideo;
  std::function<void()> _eventInterstitialClosed;
  std::function<void(bool)> _eventRewarded;
  std::function<void()> _eventBannerLoaded;
  std::function<void()> _eventAppOpenClosed;
  // Handlers and delayed reloads hold this weakly, so none reaches a manager that is gone.
  std::shared_ptr<AdsMax*> _self;
};

}  // namespace Orvane
