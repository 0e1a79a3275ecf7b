#pragma once
// Fixture of the SDK tests: a headless world with the SDK's static state reset, a configuration
// record of the test's own, and a scriptable ad manager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "sdk/AppUtils.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/OrvaneSdk.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/IAdsManager.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "support/TestWorld.h"

namespace sdktest {

// Records what the facade asks for; the test closes advertisements by hand.
class FakeAdsManager : public Orvane::IAdsManager {
 public:
  bool interstitialReady = true;
  bool rewardedReady = true;
  std::vector<std::string> calls;
  std::function<void()> openInterstitial;
  std::function<void(bool)> openRewarded;
  std::function<void()> openAppOpen;

  void ShowInterstitial(std::function<void()> onClosed) override {
    calls.push_back("ShowInterstitial");
    openInterstitial = std::move(onClosed);
  }
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowRewarded(std::function<void(bool)> onRewarded) override {
    calls.push_back("ShowRewarded");
    openRewarded = std::move(onRewarded);
  }
  bool IsRewardedReady() override { return rewardedReady; }
  void ShowAppOpen(std::function<void()> onClosed) override {
    calls.push_back("ShowAppOpen");
    openAppOpen = std::move(onClosed);
  }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ReloadBanner() override { calls.push_back("ReloadBanner"); }
  void ShowMREC(Orvane::AdsViewPosition p) override { calls.push_back("ShowMREC " + std::to_string(int(p))); }
  void HideMREC() override { calls.push_back("HideMREC"); }

  // Closes the open advertisement of that kind (its callback may open another one).
  void CloseInterstitial() { std::exchange(openInterstitial, nullptr)(); }
  void CloseRewarded(bool earned) { std::exchange(openRewarded, nullptr)(earned); }
  void CloseAppOpen() { std::exchange(openAppOpen, nullptr)(); }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

inline Orvane::OrvaneConfig TestRecord() {
  Orvane::OrvaneConfig c;
  c.appToken = "apptok";
  c.adjustAppToken = "adjtok";
  c.maxBanner = "b";
  c.maxInterstitial = "i";
  c.maxRewarded = "r";
  c.maxMREC = "m";
  c.maxAppOpen = "o";
  return c;
}

inline void ResetSdkState() {
  Orvane::OrvaneSdk::ResetForTests();
  Orvane::OrvaneAdsSdk::ResetForTests();
  Orvane::RemoteConfig::CONFIG = std::make_shared<Orvane::RemoteConfig>();
  Orvane::RemoteConfig::isTestMode = false;
  Orvane::OrvaneConfig::s_config = std::make_shared<Orvane::OrvaneConfig>(TestRecord());
  Orvane::AppUtils::versionTextOverride.reset();
}

class SdkTest : public testing_support::WorldTest {
 protected:
  void SetUp() override { ResetSdkState(); }
  void TearDown() override {
    // Work still running from this test (a remote fetch) must not land in the next one.
    engine::detail::TaskTracker::Get().WaitForTasksBefore(INT64_MAX);
    engine::MainThread::Clear();
    ResetSdkState();
  }

  // Places the first open `seconds` before the current wall clock.
  static void SetSinceFirstOpen(int64_t seconds) {
    Orvane::OrvaneSdk::timeFirstOpen = Orvane::AppUtils::CurrentTimeSeconds() - seconds;
  }
  // Advances game time (and the wall clock with it) to at least `t` seconds.
  void StepToGameTime(double t) {
    while (engine::Time::timeAsDouble() < t) world.Step();
  }
  std::shared_ptr<FakeAdsManager> InstallManager() {
    auto m = std::make_shared<FakeAdsManager>();
    Orvane::OrvaneAdsSdk::s_adsManager = m;
    return m;
  }
  static Orvane::RemoteConfig& Remote() { return *Orvane::RemoteConfig::CONFIG; }
};

}  // namespace sdktest
