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
#include "game/ScriptedAds.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/IAdsManager.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "support/Pointer.h"
#include "support/TestWorld.h"

namespace hud_test {

// The statics the HUD touches, as at the start of a run.
inline void ResetStatics() {
  game_test::ResetAdStatics();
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
    ads = std::make_shared<game_test::ScriptedAds>();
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
  static engine::Vector2 Centre(const engine::Component& c) { return testing_support::Centre(c); }
  // A finger tap through the event path, at the widget's centre.
  void Tap(const engine::Component& c) { testing_support::Tap(world, c); }

  std::shared_ptr<game_test::ScriptedAds> ads;
  std::vector<std::string> opened;
  GameGUI* gui = nullptr;
};

}  // namespace hud_test
