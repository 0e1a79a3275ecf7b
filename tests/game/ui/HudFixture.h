#pragma once
// The game HUD built headless, with the ad facade behind a counting ad manager, the URL opener
// recorded and a fresh map prefix for the encrypted store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/common/AntiCheatPref.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/ui/GameGUI.h"
#include "game/logic/ui/HudBuilder.h"
#include "game/logic/ui/ToastManager.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/IAdsManager.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "support/TestWorld.h"

namespace hud_test {

// Always ready; counts what the facade really shows.
class CountingAds : public Orvane::IAdsManager {
 public:
  int interstitials = 0;
  void ShowInterstitial(std::function<void()> onClosed) override {
    ++interstitials;
    if (onClosed) onClosed();
  }
  bool IsInterstitialReady() override { return true; }
  void ShowRewarded(std::function<void(bool)> onRewarded) override { onRewarded(true); }
  bool IsRewardedReady() override { return true; }
  void ShowAppOpen(std::function<void()> onClosed) override { onClosed(); }
  void ShowBanner() override {}
  void HideBanner() override {}
  void ReloadBanner() override {}
  void ShowMREC(Orvane::AdsViewPosition) override {}
  void HideMREC() override {}
};

inline void ResetStatics() {
  Orvane::OrvaneAdsSdk::ResetForTests();
  Orvane::RemoteConfig::CONFIG = std::make_shared<Orvane::RemoteConfig>();
  Orvane::RemoteConfig::isTestMode = false;
  Orvane::OrvaneConfig::s_config = std::make_shared<Orvane::OrvaneConfig>();
  Kelmora::SoundManager::ResetForTests();
  engine::Application::SetUrlOpener(nullptr);
  engine::Screen::Reset();
  AntiCheatPref::prefix = "anticheat_";
}

class HudTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    ResetStatics();
    // No spacing or start delay: every allowed request shows, so a count is a count of requests.
    Orvane::RemoteConfig::isTestMode = true;
    ads = std::make_shared<CountingAds>();
    Orvane::OrvaneAdsSdk::s_adsManager = ads;
    AntiCheatPref::prefix = "garden_";
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override { ResetStatics(); }

  GameGUI* BuildHud() {
    gui = HudBuilder::BuildGameHud();
    world.Step();
    return gui;
  }
  // Only this placement is refused by the facade.
  static void BlockOnly(const std::string& placement) {
    auto& rc = *Orvane::RemoteConfig::CONFIG;
    rc.blockAdsStr = placement;
    rc.DecodeData();
  }
  static engine::Vector2 Centre(const engine::Component& c) {
    engine::Vector3 k[4];
    static_cast<engine::RectTransform&>(c.transform()).GetWorldCorners(k);
    return {(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f};
  }
  // A finger tap through the event path, at the widget's centre.
  void Tap(const engine::Component& c) {
    engine::Vector2 at = Centre(c);
    engine::EventSystem::PointerDown(0, at);
    world.Step();
    engine::EventSystem::PointerUp(0, at);
    world.Step();
  }

  std::shared_ptr<CountingAds> ads;
  std::vector<std::string> opened;
  GameGUI* gui = nullptr;
};

}  // namespace hud_test
