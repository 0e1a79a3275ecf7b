/*
 * Gives game tests an ad manager whose rewards arrive when the test wants. Requests are counted as
 * they come in; in Later mode the reward callbacks wait in a queue until Finish answers them.
 * ResetAdStatics puts fresh default configs in place and belongs before a ScriptedAds is installed
 * and again after the test.
 */
#pragma once
// The ad facade's manager for game tests, and the reset of the SDK statics they touch.
#include <functional>
#include <memory>
#include <vector>

#include "game/common/sound/SoundManager.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/IAdsManager.h"
#include "sdk/ads/OrvaneAdsSdk.h"

namespace game_test {

// Always ready. Rewarded videos answer at once with success, later (Finish), or with failure.
class ScriptedAds : public Orvane::IAdsManager {
 public:
  enum class Rewarded { Now, Later, Fail };
  Rewarded mode = Rewarded::Now;
  int interstitials = 0;
  int rewardedShown = 0;
  std::vector<std::function<void(bool)>> pending;

  void Finish(bool earned) {
    // Moved out first, so a callback that requests another video adds to the new queue instead of
    // changing the vector being walked.
    auto calls = std::move(pending);
    pending.clear();
    for (auto& c : calls) c(earned);
  }

  void ShowInterstitial(std::function<void()> onClosed) override {
    ++interstitials;
    if (onClosed) onClosed();
  }
  bool IsInterstitialReady() override { return true; }
  void ShowRewarded(std::function<void(bool)> onRewarded) override {
    // Counted before the outcome is known, so failed videos count too.
    ++rewardedShown;
    if (mode == Rewarded::Later) {
      pending.push_back(std::move(onRewarded));
    } else {
      onRewarded(mode == Rewarded::Now);
    }
  }
  bool IsRewardedReady() override { return true; }
  void ShowAppOpen(std::function<void()> onClosed) override { onClosed(); }
  void ShowBanner() override {}
  void HideBanner() override {}
  void ReloadBanner() override {}
  void ShowMREC(Orvane::AdsViewPosition) override {}
  void HideMREC() override {}
};

inline void ResetAdStatics() {
  Orvane::OrvaneAdsSdk::ResetForTests();
  Orvane::RemoteConfig::CONFIG = std::make_shared<Orvane::RemoteConfig>();
  Orvane::RemoteConfig::isTestMode = false;
  Orvane::OrvaneConfig::s_config = std::make_shared<Orvane::OrvaneConfig>();
  Kelmora::SoundManager::ResetForTests();
}

}  // namespace game_test
