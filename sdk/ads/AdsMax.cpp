/*
 * Loads, shows and reloads ads through the mediation service. The constructor starts the SDK, and
 * its ready notice makes each format with a unit id attach its handlers and then load an ad or
 * create its view. Interstitial and rewarded ads run in a cycle: a failed load is retried after a
 * growing delay, and a closed ad or failed display requests the next one. The show methods of the
 * full-screen formats keep the caller's callback in a field, which the hidden event reads.
 * Handlers and delayed calls reach the object through a weak reference to _self, and paid
 * impressions go to both analytics and attribution.
 */
#include "sdk/ads/AdsMax.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/MediationOverlay.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/ads/OrvaneAppOpenManager.h"

namespace Orvane {

namespace {

using engine::MediationAdInfo;
using engine::MediationErrorInfo;
using engine::MediationFormat;
using engine::MediationService;

// An empty unit id switches a format off: its Initialize method returns before it attaches
// handlers or loads anything.
const std::string& InterstitialId() { return OrvaneConfig::CONFIG().maxInterstitial; }
const std::string& RewardedId() { return OrvaneConfig::CONFIG().maxRewarded; }
const std::string& BannerId() { return OrvaneConfig::CONFIG().maxBanner; }
const std::string& AppOpenId() { return OrvaneConfig::CONFIG().maxAppOpen; }
const std::string& MRecId() { return OrvaneConfig::CONFIG().maxMREC; }

// A handler that runs only while the manager lives.
template <class... A, class F>
std::function<void(A...)> Bind(const std::shared_ptr<AdsMax*>& self, F fn) {
  // A strong reference held by the service's handler list would keep the cell alive and let an
  // event reach a destroyed AdsMax. Locking holds only the cell with the pointer and does not
  // extend the life of the AdsMax itself.
  std::weak_ptr<AdsMax*> weak = self;
  return [weak, fn](A... args) {
    if (auto s = weak.lock()) fn(**s, args...);
  };
}

}  // namespace

AdsMax::AdsMax() : _self(std::make_shared<AdsMax*>(this)) {
  // The stand-in draws its ads through the UI engine.
  engine::MediationOverlay::Install();
  std::weak_ptr<AdsMax*> weak = _self;
  // The listener is added before InitializeSdk, so a notice given during that call is not missed.
  MediationService::AddInitializedListener([weak] {
    if (auto s = weak.lock()) (*s)->OnSdkInitialized();
  });
  MediationService::InitializeSdk();
}

// The wait doubles with each failure in a row and stays at 64 seconds from the sixth on: 1 gives
// 2, 3 gives 8, 6 and 9 both give 64. Callers raise their count first, so the shortest wait is 2
// seconds.
float AdsMax::RetryDelay(int32_t failures) { return std::pow(2.f, static_cast<float>(std::min(6, failures))); }

// Has to run once per object. The handlers are appended to the service's lists, so a second run
// would report each paid impression twice and double the reloads.
void AdsMax::OnSdkInitialized() {
  Log("MAX SDK initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeAppOpenAds();
  InitializeMRecAds();
  // Every format's paid impressions, prepared or not.
  for (MediationFormat f : {MediationFormat::Interstitial, MediationFormat::Rewarded, MediationFormat::Banner,
                            MediationFormat::AppOpen, MediationFormat::MRec}) {
    MediationService::Events(f).onAdRevenuePaid.push_back(Bind<const std::string&, const MediationAdInfo&>(
        _self, [](AdsMax& m, const std::string& id, const MediationAdInfo& ad) { m.OnAdRevenuePaidEvent(id, ad); }));
  }
}

// --- interstitial ---------------------------------------------------------------------------

void AdsMax::InitializeInterstitialAds() {
  if (InterstitialId().empty()) return;
  auto& e = MediationService::Events(MediationFormat::Interstitial);
  // A successful load ends the series of failures, so the next failure waits 2 seconds again.
  e.onAdLoaded.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationAdInfo&) { m._interstitialRetryAttempt = 0; }));
  e.onAdLoadFailed.push_back(Bind<const std::string&, const MediationErrorInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationErrorInfo&) { m.RetryInterstitial(); }));
  e.onAdDisplayFailed.push_back(Bind<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationErrorInfo& error, const MediationAdInfo&) {
        LogWarning("Interstitial failed to display: " + error.message);
        // Requests the next ad at once; the retry count and its delay belong to load failures
        // only.
        m.LoadInterstitial();
      }));
  e.onAdHidden.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationAdInfo&) {
        // A copy: the callback may start the next show, which replaces the field.
        auto onClosed = m._eventInterstitialClosed;
        if (onClosed) onClosed();
        m.LoadInterstitial();
      }));
  // The first load comes after the handlers are attached, so its result reaches them.
  LoadInterstitial();
}

void AdsMax::LoadInterstitial() { MediationService::Load(MediationFormat::Interstitial, InterstitialId()); }

void AdsMax::RetryInterstitial() {
  ++_interstitialRetryAttempt;
  float delay = RetryDelay(_interstitialRetryAttempt);
  LogWarning("Interstitial failed to load, retry in " + std::to_string(static_cast<int>(delay)) + "s");
  // Cancels a reload that is still waiting, so that failures in quick succession leave one pending
  // and not several.
  _tweenInterstitial.Kill();
  std::weak_ptr<AdsMax*> weak = _self;
  // No owner: the reload outlives scene loads and runs on unscaled time.
  _tweenInterstitial = engine::DelayedCall(nullptr, delay, [weak] {
    if (auto s = weak.lock()) (*s)->LoadInterstitial();
  }, true);
}

void AdsMax::ShowInterstitial(std::function<void()> onClosed) {
  // There is one field for the format, so a second call made before the ad closes replaces the
  // first callback. An empty function is allowed and simply means no call on close.
  _eventInterstitialClosed = std::move(onClosed);
  MediationService::Show(MediationFormat::Interstitial, InterstitialId());
}

bool AdsMax::IsInterstitialReady() { return MediationService::IsReady(MediationFormat::Interstitial, InterstitialId()); }

// --- rewarded -------------------------------------------------------------------------------

void AdsMax::InitializeRewardedAds() {
  if (RewardedId().empty()) return;
  auto& e = MediationService::Events(MediationFormat::Rewarded);
  e.onAdLoaded.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationAdInfo&) { m._rewardedRetryAttempt = 0; }));
  e.onAdLoadFailed.push_back(Bind<const std::string&, const MediationErrorInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationErrorInfo&) { m.RetryRewardedAd(); }));
  e.onAdDisplayFailed.push_back(Bind<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationErrorInfo& error, const MediationAdInfo&) {
        LogWarning("Rewarded ad failed to display: " + error.message);
        m.LoadRewardedAd();
      }));
  e.onAdDisplayed.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax&, const std::string&, const MediationAdInfo&) {}));
  e.onAdClicked.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax&, const std::string&, const MediationAdInfo&) {}));
  e.onAdHidden.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationAdInfo&) {
        auto onRewarded = m._eventRewarded;
        // The caller gets the result when the ad closes, not when the reward is earned: true if
        // the reward event came first, false if the ad was closed without one.
        if (onRewarded) onRewarded(m._isRewarded);
        m.LoadRewardedAd();
      }));
  e.onAdReceivedReward.push_back(Bind<const std::string&, const engine::MediationReward&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const engine::MediationReward&, const MediationAdInfo&) {
        m._isRewarded = true;
      }));
  LoadRewardedAd();
}

void AdsMax::LoadRewardedAd() { MediationService::Load(MediationFormat::Rewarded, RewardedId()); }

void AdsMax::RetryRewardedAd() {
  // Counted apart from the interstitial failures, so trouble with one format does not lengthen the
  // waits of the other.
  ++_rewardedRetryAttempt;
  float delay = RetryDelay(_rewardedRetryAttempt);
  LogWarning("Rewarded ad failed to load, retry in " + std::to_string(static_cast<int>(delay)) + "s");
  _tweenRewardedVideo.Kill();
  std::weak_ptr<AdsMax*> weak = _self;
  _tweenRewardedVideo = engine::DelayedCall(nullptr, delay, [weak] {
    if (auto s = weak.lock()) (*s)->LoadRewardedAd();
  }, true);
}

void AdsMax::ShowRewarded(std::function<void(bool)> onRewarded) {
  _eventRewarded = std::move(onRewarded);
  // Must be cleared before Show, or a reward earned in the previous ad would count for this one.
  _isRewarded = false;
  MediationService::Show(MediationFormat::Rewarded, RewardedId());
}

bool AdsMax::IsRewardedReady() { return MediationService::IsReady(MediationFormat::Rewarded, RewardedId()); }

// --- banner ---------------------------------------------------------------------------------

void AdsMax::InitializeBannerAds() {
  if (BannerId().empty()) return;
  auto& e = MediationService::Events(MediationFormat::Banner);
  e.onAdLoaded.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationAdInfo&) {
        m._isBannerLoaded = true;
        // Runs for each load event, and a banner that refreshes itself can load many times, so the
        // callback has to cope with repeated calls.
        auto onLoaded = m._eventBannerLoaded;
        if (onLoaded) onLoaded();
      }));
  e.onAdLoadFailed.push_back(Bind<const std::string&, const MediationErrorInfo&>(
      _self, [](AdsMax&, const std::string&, const MediationErrorInfo&) {}));
  e.onAdClicked.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax&, const std::string&, const MediationAdInfo&) {}));
  // The mediation SDK loads and refreshes banners by itself.
  MediationService::CreateBanner(BannerId(), engine::MediationPosition::BottomCenter);
  // An alpha of 0 leaves the area behind the banner transparent.
  MediationService::SetBannerBackgroundColor(BannerId(), engine::Color(0, 0, 0, 0));
  // The banner starts out hidden and appears when ShowBanner is called.
  MediationService::HideBanner(BannerId());
}

void AdsMax::ShowBanner() { MediationService::ShowBanner(BannerId()); }
void AdsMax::HideBanner() { MediationService::HideBanner(BannerId()); }
// A call has no effect, since reloading is left to the service's own refresh.
void AdsMax::ReloadBanner() {}

// --- app open -------------------------------------------------------------------------------

void AdsMax::InitializeAppOpenAds() {
  if (AppOpenId().empty()) return;
  auto& e = MediationService::Events(MediationFormat::AppOpen);
  e.onAdHidden.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax& m, const std::string&, const MediationAdInfo&) {
        // Copied for the same reason as in the interstitial handler: the callback may call
        // ShowAppOpen, which assigns the field.
        auto onClosed = m._eventAppOpenClosed;
        if (onClosed) onClosed();
        m.LoadAppOpen();
      }));
  e.onAdDisplayFailed.push_back(Bind<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>(
      _self, [](AdsMax&, const std::string&, const MediationErrorInfo&, const MediationAdInfo&) {}));
  e.onAdLoaded.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax&, const std::string&, const MediationAdInfo&) {
        // Reached after every load, including the reload that follows a close, not just the first
        // one. Without a manager the ad simply stays loaded until ShowAppOpen is called.
        if (auto* manager = OrvaneAppOpenManager::INSTANCE.get()) manager->CheckShowAppOpenFirst();
      }));
  // This format has no retry timer. After a failed load, the next ShowAppOpen finds nothing ready
  // and requests an ad again.
  LoadAppOpen();
}

void AdsMax::LoadAppOpen() { MediationService::Load(MediationFormat::AppOpen, AppOpenId()); }

void AdsMax::ShowAppOpen(std::function<void()> onClosed) {
  // With the format switched off the callback runs right away, so a caller that waits for the
  // close carries on as if an ad had been shown.
  if (AppOpenId().empty()) {
    if (onClosed) onClosed();
    return;
  }
  if (!MediationService::IsReady(MediationFormat::AppOpen, AppOpenId())) {
    // Nothing to show now; the callback is dropped and the next request may find one.
    LoadAppOpen();
    return;
  }
  // Stored only once an ad is known to be ready, so a request that cannot show leaves the callback
  // of an earlier show in place.
  _eventAppOpenClosed = std::move(onClosed);
  MediationService::Show(MediationFormat::AppOpen, AppOpenId());
}

// --- medium rectangle -----------------------------------------------------------------------

void AdsMax::InitializeMRecAds() {
  if (MRecId().empty()) return;
  // The position is only a starting value, as ShowMREC sets it again before each show.
  MediationService::CreateMRec(MRecId(), engine::MediationPosition::TopCenter);
  auto& e = MediationService::Events(MediationFormat::MRec);
  e.onAdLoaded.push_back(Bind<const std::string&, const MediationAdInfo&>(
      _self, [](AdsMax&, const std::string&, const MediationAdInfo&) {}));
  e.onAdLoadFailed.push_back(Bind<const std::string&, const MediationErrorInfo&>(
      _self, [](AdsMax&, const std::string&, const MediationErrorInfo&) {}));
  MediationService::HideMRec(MRecId());
}

void AdsMax::ShowMREC(AdsViewPosition position) {
  if (MRecId().empty()) return;
  // The cast needs AdsViewPosition and MediationPosition to use the same numbers for the same
  // places, so a change to one enum has to be matched in the other. Moving the view before showing
  // it keeps it from appearing at its old place first.
  MediationService::UpdateMRecPosition(MRecId(), static_cast<engine::MediationPosition>(position));
  MediationService::ShowMRec(MRecId());
  MediationService::StartMRecAutoRefresh(MRecId());
}

void AdsMax::HideMREC() {
  if (MRecId().empty()) return;
  MediationService::HideMRec(MRecId());
  // Ends the refresh that ShowMREC started, so a hidden rectangle does not go on requesting ads;
  // the next ShowMREC starts it again.
  MediationService::StopMRecAutoRefresh(MRecId());
}

// --- revenue --------------------------------------------------------------------------------

void AdsMax::OnAdRevenuePaidEvent(const std::string&, const MediationAdInfo& adInfo) {
  // One paid impression makes two reports, an analytics event here and an attribution record
  // below. Both pass the revenue on unchanged and label it USD, so a change of currency has to be
  // made in both.
  engine::AnalyticsService::LogEvent("ad_impression", {
                                                          {"ad_platform", std::string("AppLovin")},
                                                          {"ad_source", adInfo.networkName},
                                                          {"ad_unit_name", adInfo.adUnitIdentifier},
                                                          {"ad_format", adInfo.adFormat},
                                                          {"value", adInfo.revenue},
                                                          {"currency", std::string("USD")},
                                                      });
  engine::AttributionAdRevenue record;
  // The source names the mediation service, while adRevenueNetwork names the network reported for
  // this ad.
  record.source = "applovin_max_sdk";
  record.revenue = adInfo.revenue;
  record.currency = "USD";
  record.adRevenueNetwork = adInfo.networkName;
  record.adRevenueUnit = adInfo.adUnitIdentifier;
  record.adRevenuePlacement = adInfo.placement;
  engine::AttributionService::TrackAdRevenue(record);
}

// Release builds write nothing.
void AdsMax::Log(const std::string& message) {
  if (engine::Application::isDevelopmentBuild()) engine::Debug::Log("AdsMAX: " + message);
}

void AdsMax::LogWarning(const std::string& message) {
  // In release builds the retries still run, but without a trace in the log.
  if (engine::Application::isDevelopmentBuild()) engine::Debug::LogWarning("AdsMAX: " + message);
}

}  // namespace Orvane
