/*
 * Drives the static entry points of OrvaneAdsSdk against a fake manager and checks which ad
 * requests get through. Tests set two clocks apart from each other: game time, which the spacing
 * between full-screen ads is measured in, and the time since first open, which start delays use.
 * They then read the fake's recorded calls, the completion callbacks and the shared mark
 * s_lastTimeShowInter. An ad in the fake stays open until the test closes it, so the effects of
 * showing and of closing are checked separately.
 */
#include <gtest/gtest.h>

#include "SdkTestSupport.h"

namespace {

using Orvane::AdsViewPosition;
using Orvane::OrvaneAdsSdk;
using Orvane::OrvaneConfig;
using engine::LogCapture;

// The time difference is appended after this text, so tests look for it as a part or the start of
// a line.
constexpr const char* kSpacingLine = "Interstitial not show: Time diff to last interstitial show time is not enough ";
// App-open ads are spaced from the same mark as interstitials, so the two refusals differ only in
// their first word.
constexpr const char* kAppOpenLine = "AppOpen not show: Time diff to last interstitial show time is not enough ";

class OrvaneAdsSdkTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    SetSinceFirstOpen(1000);  // past every start delay
    manager = InstallManager();
  }
  // An interstitial request with a counted onClosed.
  bool RequestInterstitial(const std::string& placement = "BtnBuyPet") {
    // The result tells whether the request was accepted, and closed tells whether the caller was
    // released. A refusal gives false and still raises closed at once, while a shown ad gives true
    // and raises it at the close.
    return OrvaneAdsSdk::ShowInterstitial([this] { ++closed; }, placement, {});
  }
  // The test's own reference, so the fake can still be read after s_adsManager is reset.
  std::shared_ptr<sdktest::FakeAdsManager> manager;
  int closed = 0;
};

TEST_F(OrvaneAdsSdkTest, FreeAdsSkipsInterstitialsAndGrantsRewardsButNotBannerOrAppOpen) {
  OrvaneConfig::CONFIG().freeAds = true;
  StepToGameTime(100);
  // Free ads report success and complete at once, as if an ad had been shown and closed.
  EXPECT_TRUE(RequestInterstitial());
  EXPECT_EQ(closed, 1);
  // The optional keeps a callback that never ran apart from one that ran with false.
  std::optional<bool> reward;
  OrvaneAdsSdk::ShowRewarded([&](bool ok) { reward = ok; }, "Steal", {});
  EXPECT_EQ(reward, true);
  EXPECT_FALSE(OrvaneAdsSdk::ShowMREC("Home", AdsViewPosition::BottomCenter));
  EXPECT_TRUE(manager->calls.empty());
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, 0) << "no time mark";

  OrvaneAdsSdk::ShowBanner();
  OrvaneAdsSdk::ShowAppOpen(nullptr);
  // Neither the banner nor the app-open ad looks at freeAds, so these two calls are the first to
  // reach the manager.
  EXPECT_EQ(manager->calls, (std::vector<std::string>{"ShowBanner", "ShowAppOpen"}));
}

TEST_F(OrvaneAdsSdkTest, BlockedPlacementRefusesInterstitialAndMrecAndGrantsRewardWithoutAd) {
  Remote().blockAdsStr = "Blocked";
  // The text is set before decoding, so that the decoded values take it in.
  Remote().DecodeData();
  // At 100 s the spacing from mark 0 is long met, so the refusal below can only come from the
  // placement.
  StepToGameTime(100);
  EXPECT_FALSE(RequestInterstitial("Blocked"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(OrvaneAdsSdk::ShowMREC("Blocked", AdsViewPosition::Centered));
  std::optional<bool> reward;
  OrvaneAdsSdk::ShowRewarded([&](bool ok) { reward = ok; }, "Blocked", {});
  // A blocked placement pays the reward out instead of withholding it.
  EXPECT_EQ(reward, true);
  EXPECT_TRUE(manager->calls.empty());
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, 0);
}

TEST_F(OrvaneAdsSdkTest, InterstitialNeedsStartDelayAndSpacingSinceTheFullScreenMark) {
  LogCapture log;
  // 40 s from mark 0 already satisfies the 30 s spacing, which leaves the start delay as the only
  // reason to refuse.
  StepToGameTime(40);
  SetSinceFirstOpen(30);
  EXPECT_FALSE(RequestInterstitial());  // start delay 60 s not reached
  EXPECT_FALSE(log.Contains(kSpacingLine)) << "the start delay refuses silently";
  EXPECT_EQ(closed, 1);
  closed = 0;

  SetSinceFirstOpen(100);  // spacing 30 s; the mark is still 0 and game time 40
  log.Clear();
  EXPECT_TRUE(RequestInterstitial());
  EXPECT_EQ(manager->Count("ShowInterstitial"), 1);
  // The mark is compared with the clock's own value rather than with 40, so that the float
  // comparison can be exact.
  float shownAt = engine::Time::time();
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, shownAt);
  EXPECT_EQ(closed, 0) << "onClosed waits for the close";

  // Five seconds pass before the close, so that the mark set at the show and the one set at the
  // close differ.
  StepToGameTime(shownAt + 5);
  manager->CloseInterstitial();
  EXPECT_EQ(closed, 1);
  float closedAt = engine::Time::time();
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, closedAt) << "marked again at close";

  StepToGameTime(closedAt + 20);
  SetSinceFirstOpen(200);
  // 20 s after the close is under the 30 s spacing. The refusal completes at once, which takes
  // closed from 1 to 2.
  EXPECT_FALSE(RequestInterstitial());
  EXPECT_EQ(closed, 2);
  EXPECT_TRUE(log.Contains(kSpacingLine));
  EXPECT_EQ(manager->Count("ShowInterstitial"), 1);

  // 31 s after the close mark is just past the 30 s spacing, so the next ad may show.
  StepToGameTime(closedAt + 31);
  SetSinceFirstOpen(200);
  EXPECT_TRUE(RequestInterstitial());
  EXPECT_EQ(manager->Count("ShowInterstitial"), 2);
}

TEST_F(OrvaneAdsSdkTest, FirstInterstitialAtStartOfRunNeedsSpacingFromZeroMark) {
  // Mark 0 is treated like an ad shown at time 0: 10 - 0 is under 30 s, so even the first
  // interstitial of a run has to wait.
  StepToGameTime(10);
  SetSinceFirstOpen(100);
  LogCapture log;
  EXPECT_FALSE(RequestInterstitial());
  ASSERT_TRUE(log.Contains(kSpacingLine));
  // The difference is written as the float's text followed by "s".
  bool found = false;
  // Searching backwards from position 0 can match only at the start of the line, which makes this
  // a prefix test.
  for (const auto& l : log.Lines())
    if (l.text.rfind(kSpacingLine, 0) == 0) {
      found = true;
      EXPECT_EQ(l.text.back(), 's');
      EXPECT_EQ(l.level, engine::LogLevel::Info);
    }
  EXPECT_TRUE(found);
}

TEST_F(OrvaneAdsSdkTest, SpacingRefusalIsLoggedEvenForABlockedPlacement) {
  Remote().blockAdsStr = "Blocked";
  Remote().DecodeData();
  // At 5 s both reasons to refuse hold, the spacing and the block. The logged line shows that the
  // block does not cut the spacing check short.
  StepToGameTime(5);
  LogCapture log;
  EXPECT_FALSE(RequestInterstitial("Blocked"));
  EXPECT_TRUE(log.Contains(kSpacingLine));
}

TEST_F(OrvaneAdsSdkTest, InterstitialNotReadyOrNoManagerCallsOnClosedAndReturnsFalse) {
  // 40 s clears the spacing, so the missing ad and then the missing manager are what refuse.
  StepToGameTime(40);
  manager->interstitialReady = false;
  EXPECT_FALSE(RequestInterstitial());
  EXPECT_EQ(closed, 1);
  OrvaneAdsSdk::s_adsManager.reset();
  EXPECT_FALSE(RequestInterstitial());
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(OrvaneAdsSdk::IsInterstitialReady());
  EXPECT_FALSE(OrvaneAdsSdk::IsRewardedReady());
  EXPECT_FALSE(OrvaneAdsSdk::CheckNeedShowInterstitial());
  // A request that showed nothing must not move the mark, or it would delay the next real ad.
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, 0);
}

// Each row sets one combination of conditions. An expected false means the callback is told at
// once that no reward is due, and an empty value means that an ad opened and the callback is still
// waiting.
TEST_F(OrvaneAdsSdkTest, RewardedDecisionTable) {
  struct Case {
    bool haveManager, ready, removeAds, upVersion;
    std::optional<bool> immediate;  // the callback's value at once, or none: an ad is shown
  };
  const Case cases[] = {
      {false, false, false, false, false},
      {true, false, false, false, false},
      {true, true, false, false, std::nullopt},
      {true, true, true, false, std::nullopt},  // remove-ads does not apply
      {true, true, false, true, std::nullopt},  // nor does the version gate
  };
  Orvane::AppUtils::versionTextOverride.emplace("1.7");
  for (const auto& c : cases) {
    // A new fake for each row keeps the counts apart. It is made even for the row without a
    // manager, where its count has to stay 0.
    auto m = std::make_shared<sdktest::FakeAdsManager>();
    m->rewardedReady = c.ready;
    OrvaneAdsSdk::s_adsManager = c.haveManager ? m : nullptr;
    OrvaneAdsSdk::s_isRemoveAds = c.removeAds;
    // Version text 1.7 reaches an upAppVersion of 7, while -1 leaves the version gate open.
    Remote().upAppVersion = c.upVersion ? 7 : -1;
    std::optional<bool> got;
    OrvaneAdsSdk::ShowRewarded([&](bool ok) { got = ok; }, "Steal", {});
    EXPECT_EQ(got, c.immediate);
    // The condition tests whether immediate holds a value, not what the value is: a row expecting
    // false counts 0 shows.
    EXPECT_EQ(m->Count("ShowRewarded"), c.immediate ? 0 : 1);
  }
}

TEST_F(OrvaneAdsSdkTest, RewardedMarksAtShowAndAgainAfterTheCallback) {
  // Only 3 s after mark 0 the ad still opens, so rewarded ads are not held back by the 30 s
  // spacing.
  StepToGameTime(3);
  // No real mark is negative, so -1 would reveal a callback that never ran.
  float markDuringCallback = -1;
  std::vector<bool> results;
  OrvaneAdsSdk::ShowRewarded(
      [&](bool ok) {
        markDuringCallback = OrvaneAdsSdk::s_lastTimeShowInter;
        results.push_back(ok);
      },
      "Steal", {});
  float shownAt = engine::Time::time();
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, shownAt);
  EXPECT_TRUE(results.empty());
  StepToGameTime(8);
  manager->CloseRewarded(false);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(markDuringCallback, shownAt) << "the callback runs before the close mark";
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, engine::Time::time());
}

TEST_F(OrvaneAdsSdkTest, RewardedRequestedAgainInsideItsCallbackShowsTheSecondAd) {
  std::vector<std::string> order;
  // Passed on from inside the first callback, so it is declared out here, where it outlives both
  // ads.
  std::function<void(bool)> second = [&](bool ok) { order.push_back(std::string("second ") + (ok ? "ok" : "fail")); };
  OrvaneAdsSdk::ShowRewarded(
      [&](bool ok) {
        order.push_back(std::string("first ") + (ok ? "ok" : "fail"));
        OrvaneAdsSdk::ShowRewarded(second, "Again", {});
      },
      "First", {});
  ASSERT_EQ(manager->Count("ShowRewarded"), 1);
  StepToGameTime(2);
  manager->CloseRewarded(true);
  EXPECT_EQ(order, std::vector<std::string>{"first ok"});
  ASSERT_EQ(manager->Count("ShowRewarded"), 2) << "the re-entrant request opened another ad";
  // Finishing the first ad must not clear the second one, which opened while the first callback
  // was still running.
  ASSERT_TRUE(manager->openRewarded);
  float afterFirst = OrvaneAdsSdk::s_lastTimeShowInter;
  EXPECT_EQ(afterFirst, engine::Time::time());
  StepToGameTime(4);
  manager->CloseRewarded(false);
  EXPECT_EQ(order, (std::vector<std::string>{"first ok", "second fail"}));
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, engine::Time::time());
}

TEST_F(OrvaneAdsSdkTest, AppOpenFifteenThirtyRule) {
  struct Case {
    float mark, at;
    bool shows;
  };
  // A mark up to 15 lets the ad through whatever the difference: 20 - 15 is only 5 and it shows.
  // With the mark at 20 the difference must reach about 30: 40 gives 20 and 49.5 gives 29.5, both
  // refused, and 55 gives 35 and shows.
  const Case cases[] = {
      {0, 10, true}, {5, 20, true}, {15, 20, true}, {20, 40, false}, {20, 49.5f, false}, {20, 55, true},
  };
  for (const auto& c : cases) {
    StepToGameTime(c.at);
    // Written after stepping, over the mark that the previous row left behind.
    OrvaneAdsSdk::s_lastTimeShowInter = c.mark;
    manager->calls.clear();
    LogCapture log;
    int completed = 0;
    OrvaneAdsSdk::ShowAppOpen([&] { ++completed; });
    EXPECT_EQ(manager->Count("ShowAppOpen"), c.shows ? 1 : 0) << c.mark << " " << c.at;
    EXPECT_EQ(log.Contains(kAppOpenLine), !c.shows);
    if (c.shows) {
      EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, engine::Time::time());
      EXPECT_EQ(completed, 0);
      manager->CloseAppOpen();
      EXPECT_EQ(completed, 1);
    } else {
      EXPECT_EQ(completed, 1);
      // A refusal leaves the mark as it was, so repeated attempts do not lengthen the wait.
      EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, c.mark);
    }
  }
}

TEST_F(OrvaneAdsSdkTest, ResumeWithNothingLoadedStillSetsTheMarkAndDelaysInterstitials) {
  StepToGameTime(100);
  int completed = 0;
  OrvaneAdsSdk::ShowAppOpen([&] { ++completed; });  // the manager shows nothing and never calls back
  // The mark is set by the request itself, not by an ad appearing on screen.
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, engine::Time::time());
  EXPECT_EQ(completed, 0);
  world.Step();
  LogCapture log;
  EXPECT_FALSE(RequestInterstitial());
  EXPECT_TRUE(log.Contains(kSpacingLine));
  EXPECT_EQ(manager->Count("ShowInterstitial"), 0);
}

TEST_F(OrvaneAdsSdkTest, AppOpenWithoutManagerMarksButNeverCompletes) {
  OrvaneAdsSdk::s_adsManager.reset();
  StepToGameTime(50);
  int completed = 0;
  OrvaneAdsSdk::ShowAppOpen([&] { ++completed; });
  // The request passes its checks and sets the mark, but without a manager nothing is left to call
  // the completion.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, engine::Time::time());
  // A start delay refuses with the completion.
  Orvane::AdsConfig ads;
  // 5000 s lies far beyond the 1000 s since first open set in SetUp.
  ads.timeStartToShowAppOpen = 5000;
  Remote().adsConfig = ads;
  OrvaneAdsSdk::ShowAppOpen([&] { ++completed; });
  EXPECT_EQ(completed, 1);
}

TEST_F(OrvaneAdsSdkTest, RemoveAdsStopsInterstitialBannerMrecOnly) {
  OrvaneAdsSdk::SetRemoveAds(true);
  StepToGameTime(100);
  EXPECT_FALSE(RequestInterstitial());
  EXPECT_EQ(closed, 1);
  OrvaneAdsSdk::ShowBanner();
  EXPECT_FALSE(OrvaneAdsSdk::ShowMREC("Home", AdsViewPosition::TopLeft));
  EXPECT_FALSE(OrvaneAdsSdk::CheckNeedShowInterstitial());
  OrvaneAdsSdk::ShowAppOpen(nullptr);
  OrvaneAdsSdk::ShowRewarded([](bool) {}, "Steal", {});
  // The app-open ad has just set the mark, yet the rewarded ad follows in the same frame.
  EXPECT_EQ(manager->calls, (std::vector<std::string>{"ShowAppOpen", "ShowRewarded"}));
}

TEST_F(OrvaneAdsSdkTest, ReachedUpAppVersionHoldsBackInterstitialBannerAndAppOpen) {
  Orvane::AppUtils::versionTextOverride.emplace("1.7");
  Remote().upAppVersion = 7;
  StepToGameTime(100);
  LogCapture log;
  EXPECT_FALSE(RequestInterstitial());
  OrvaneAdsSdk::ShowBanner();
  int completed = 0;
  OrvaneAdsSdk::ShowAppOpen([&] { ++completed; });
  EXPECT_EQ(completed, 1);
  // The gate is checked before the log line is written, so a held-back banner leaves no trace.
  EXPECT_FALSE(log.Contains("Show Banner"));
  EXPECT_TRUE(OrvaneAdsSdk::ShowMREC("Home", AdsViewPosition::BottomCenter));
  OrvaneAdsSdk::ShowRewarded([](bool) {}, "Steal", {});
  // The fake appends the position as a number: BottomCenter is 7 here, and TopLeft is 0 in the
  // start-delay test.
  EXPECT_EQ(manager->calls, (std::vector<std::string>{"ShowMREC 7", "ShowRewarded"}));
}

TEST_F(OrvaneAdsSdkTest, BannerAndMrecStartDelaysCountFromFirstOpen) {
  Orvane::AdsConfig ads;
  ads.timeStartToShowBanner = 50;
  ads.timeStartToShowMREC = 80;
  Remote().adsConfig = ads;
  LogCapture log;
  SetSinceFirstOpen(49);
  OrvaneAdsSdk::ShowBanner();
  EXPECT_FALSE(OrvaneAdsSdk::ShowMREC("Home", AdsViewPosition::TopLeft));
  EXPECT_TRUE(manager->calls.empty());
  // The limit is inclusive: 49 s is refused and exactly 50 s passes.
  SetSinceFirstOpen(50);
  OrvaneAdsSdk::ShowBanner();
  EXPECT_TRUE(log.Contains("Show Banner"));
  SetSinceFirstOpen(80);
  EXPECT_TRUE(OrvaneAdsSdk::ShowMREC("Home", AdsViewPosition::TopLeft));
  OrvaneAdsSdk::HideBanner();
  OrvaneAdsSdk::ReloadBanner();
  OrvaneAdsSdk::HideMREC();
  EXPECT_EQ(manager->calls,
            (std::vector<std::string>{"ShowBanner", "ShowMREC 0", "HideBanner", "ReloadBanner", "HideMREC"}));
}

TEST_F(OrvaneAdsSdkTest, WithoutManagerBannerLogsAndMrecReportsAllowed) {
  OrvaneAdsSdk::s_adsManager.reset();
  LogCapture log;
  OrvaneAdsSdk::ShowBanner();
  OrvaneAdsSdk::HideBanner();
  OrvaneAdsSdk::HideMREC();
  EXPECT_TRUE(log.Contains("Show Banner"));
  // The result says that the rules allow the ad, not that a manager showed it.
  EXPECT_TRUE(OrvaneAdsSdk::ShowMREC("Home", AdsViewPosition::TopLeft));
  std::optional<bool> reward;
  OrvaneAdsSdk::ShowRewarded([&](bool ok) { reward = ok; }, "Steal", {});
  // Without free ads or a block, a missing ad means no reward.
  EXPECT_EQ(reward, false);
}

TEST_F(OrvaneAdsSdkTest, InitAdsResetsTheMark) {
  // Game time is compared with the mark, so one left over from earlier play would upset the
  // spacing of a new start.
  OrvaneAdsSdk::s_lastTimeShowInter = 42;
  OrvaneAdsSdk::InitAds();
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, 0);
}

}  // namespace
