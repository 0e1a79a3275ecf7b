/*
 * Decides whether each kind of advertisement may show and, when it may, hands the request to the
 * ad manager with a callback that logs the outcome. The rules draw on the remove-ads flag, the
 * free-ads switch, remote configuration and the time since first open. Interstitial, rewarded and
 * app-open ads share one timestamp, set at show and again at close, so each of them postpones the
 * next interstitial. InitAds has to run before a real ad can show.
 */
#include "sdk/ads/OrvaneAdsSdk.h"
#include "engine/core/GameObject.h"
#include "sdk/ads/AdsMax.h"
#include "sdk/ads/OrvaneAppOpenManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/NumberText.h"
#include "sdk/AppUtils.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/OrvaneSdk.h"
#include "sdk/RemoteConfig.h"

namespace Orvane {

namespace {

float GameTime() { return engine::Time::time(); }
float SinceFirstOpen() { return static_cast<float>(AppUtils::TimeSinceFirstOpen()); }
// The facade's rules read the current record at the moment they decide.
const RemoteConfig& Remote() {
  // Used until the first remote load publishes a record. A later load replaces that record, so the
  // reference is meant for one decision and not for keeping.
  static const RemoteConfig defaults;
  return RemoteConfig::CONFIG ? *RemoteConfig::CONFIG : defaults;
}
std::string Seconds(float v) { return engine::text::ToText(v, *engine::Culture::Current()) + "s"; }

}  // namespace

void OrvaneAdsSdk::InitAds() {
  // Zero counts as an ad at game time 0, so the first interstitial also waits a full interval.
  s_lastTimeShowInter = 0;
  // Made before the component below, whose app-open requests go through this manager.
  s_adsManager = std::make_shared<AdsMax>();
  engine::GameObject::Create("OrvaneAppOpen")->AddComponent<OrvaneAppOpenManager>();
}

// Stops new interstitials, banners and MRECs. Rewarded and app-open requests do not consult the
// flag, and a banner already on screen stays until HideBanner.
void OrvaneAdsSdk::SetRemoveAds(bool removeAds) { s_isRemoveAds = removeAds; }

// Covers the flag, version and time rules only; ShowInterstitial adds readiness and the placement
// block.
bool OrvaneAdsSdk::IsInterstitialOKToShow() {
  if (s_isRemoveAds) return false;
  const auto& rc = Remote();
  if (rc.IsUpAppVersion()) return false;
  if (rc.GetTimeStartToShowInterstitial() > SinceFirstOpen()) return false;
  float diff = GameTime() - s_lastTimeShowInter;
  // With an interval of 30 and the last mark at 100, a request at 125 is refused and one at 130
  // passes.
  if (diff >= rc.GetTimeBetweenShowInterstitial()) return true;
  engine::Debug::Log("Interstitial not show: Time diff to last interstitial show time is not enough " + Seconds(diff));
  return false;
}

bool OrvaneAdsSdk::ShowInterstitial(std::function<void()> onClosed, const std::string& placement,
                                    const Pairs& parameters) {
  // Reports success without an ad: nothing is logged and the shared timestamp stays as it was.
  if (OrvaneConfig::CONFIG().freeAds) {
    if (onClosed) onClosed();
    return true;
  }
  // The manager's readiness is checked before its ShowInterstitial, as IAdsManager requires.
  if (IsInterstitialOKToShow() && s_adsManager && s_adsManager->IsInterstitialReady() && !IsBlockAds(placement)) {
    OrvaneSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, placement, parameters);
    s_lastTimeShowInter = GameTime();
    engine::Debug::Log("Show Interstitial");
    // Captured by value, because the ad closes after this call has returned and the reference
    // parameters may be gone.
    s_adsManager->ShowInterstitial([onClosed, placement, parameters] {
      if (onClosed) onClosed();
      OrvaneSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::COMPLETE, placement, parameters);
      // Marked again so that viewing time does not count towards the interval: shown at 100 and
      // closed at 130 with an interval of 60, the next may come at 190, not 160.
      s_lastTimeShowInter = GameTime();
    });
    return true;
  }
  // A refusal still completes the caller, so game flow waiting on onClosed goes on.
  if (onClosed) onClosed();
  return false;
}

bool OrvaneAdsSdk::ShowInterstitial(const std::string& placement, const Pairs& parameters) {
  return ShowInterstitial(nullptr, placement, parameters);
}

void OrvaneAdsSdk::ShowRewarded(std::function<void(bool)> onReward, const std::string& placement,
                                const Pairs& parameters) {
  // A blocked placement grants the reward without an ad, so blocking ads never takes the reward
  // away from the player.
  if (OrvaneConfig::CONFIG().freeAds || IsBlockAds(placement)) {
    if (onReward) onReward(true);
    return;
  }
  if (!s_adsManager || !s_adsManager->IsRewardedReady()) {
    if (onReward) onReward(false);
    return;
  }
  OrvaneSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, placement, parameters);
  // Rewarded ads ignore the interval themselves but restart it, which keeps an interstitial from
  // following directly.
  s_lastTimeShowInter = GameTime();
  engine::Debug::Log("Show Rewarded");
  s_adsManager->ShowRewarded([onReward, placement, parameters](bool success) {
    // An ad closed before the reward was earned is logged as FAIL, and the caller receives false.
    OrvaneSdk::LogAds(GameLoggerAdsType::REWARDED, success ? GameLoggerAdsState::COMPLETE : GameLoggerAdsState::FAIL,
                      placement, parameters);
    if (onReward) onReward(success);
    s_lastTimeShowInter = GameTime();
  });
}

void OrvaneAdsSdk::ShowAppOpen(std::function<void()> actionComplete) {
  const auto& rc = Remote();
  if (rc.GetTimeStartToShowAppOpen() > SinceFirstOpen() || rc.IsUpAppVersion()) {
    if (actionComplete) actionComplete();
    return;
  }
  float diff = GameTime() - s_lastTimeShowInter;
  // A mark at 15 or below does not hold the ad back, which lets one through early in a run while
  // the mark is still 0. With the mark at 100, a request at 120 is refused and one at 130 passes.
  if (s_lastTimeShowInter > 15 && diff < 30) {
    engine::Debug::Log("AppOpen not show: Time diff to last interstitial show time is not enough " + Seconds(diff));
    if (actionComplete) actionComplete();
    return;
  }
  s_lastTimeShowInter = GameTime();
  OrvaneSdk::LogAds(GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::SHOW, "AppOpen", {});
  if (!s_adsManager) return;
  s_adsManager->ShowAppOpen([actionComplete] {
    OrvaneSdk::LogAds(GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::COMPLETE, "AppOpen", {});
    if (actionComplete) actionComplete();
    s_lastTimeShowInter = GameTime();
  });
}

bool OrvaneAdsSdk::IsBannerOKToShow() {
  if (s_isRemoveAds) return false;
  const auto& rc = Remote();
  if (rc.IsUpAppVersion()) return false;
  // The banner is allowed from the exact second the configured start is reached.
  return !(rc.GetTimeStartToShowBanner() > SinceFirstOpen());
}

void OrvaneAdsSdk::ShowBanner() {
  if (!IsBannerOKToShow()) return;
  engine::Debug::Log("Show Banner");
  if (s_adsManager) s_adsManager->ShowBanner();
}

// No rule applies to hiding, so a banner can be taken down even after ads were removed.
void OrvaneAdsSdk::HideBanner() {
  if (s_adsManager) s_adsManager->HideBanner();
}

void OrvaneAdsSdk::ReloadBanner() {
  if (s_adsManager) s_adsManager->ReloadBanner();
}

bool OrvaneAdsSdk::IsMRECOKToShow() {
  if (s_isRemoveAds) return false;
  return !(Remote().GetTimeStartToShowMREC() > SinceFirstOpen());
}

bool OrvaneAdsSdk::ShowMREC(const std::string& placement, AdsViewPosition position) {
  if (OrvaneConfig::CONFIG().freeAds || IsBlockAds(placement) || !IsMRECOKToShow()) return false;
  if (s_adsManager) s_adsManager->ShowMREC(position);
  return true;
}

void OrvaneAdsSdk::HideMREC() {
  if (s_adsManager) s_adsManager->HideMREC();
}

bool OrvaneAdsSdk::IsRewardedReady() { return s_adsManager && s_adsManager->IsRewardedReady(); }

bool OrvaneAdsSdk::IsInterstitialReady() { return s_adsManager && s_adsManager->IsInterstitialReady(); }

bool OrvaneAdsSdk::IsBlockAds(const std::string& placement) { return Remote().IsBlockAds(placement); }

// Answers without showing anything. The placement block is not part of it, so ShowInterstitial may
// still refuse after a yes.
bool OrvaneAdsSdk::CheckNeedShowInterstitial() {
  if (OrvaneConfig::CONFIG().freeAds) return false;
  if (!IsInterstitialOKToShow()) return false;
  if (s_isRemoveAds || !s_adsManager) return false;
  return IsInterstitialReady();
}

// The state is static and would otherwise carry over from one test to the next.
void OrvaneAdsSdk::ResetForTests() {
  s_adsManager.reset();
  s_lastTimeShowInter = 0;
  s_lastTimeShowBannerCollapsible = 0;
  s_isRemoveAds = false;
}

}  // namespace Orvane
