#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "AdsMaxFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AnalyticsService.h"

namespace adstest {
namespace {

using Orvane::AdsMax;
using Orvane::OrvaneAdsSdk;
using Orvane::OrvaneConfig;

// Reads a log with one JSON object per line and skips blank lines. The ordered type keeps members
// as written, which the key order check on ad_impression depends on. A file that cannot be opened
// gives an empty list, so callers check the count before indexing.
std::vector<nlohmann::ordered_json> JsonLines(const std::string& path) {
  std::vector<nlohmann::ordered_json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
  }
  return out;
}

// The delay is 2 to the power of the failure count, capped at 64: failure 5 gives 32, failure 6
// gives 64, and failures 7 and 40 stay there.
TEST(AdsMaxRetryDelay, DoublesFromTwoSecondsUpToSixtyFour) {
  const std::vector<std::pair<int, float>> table = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
  for (auto [failures, seconds] : table) EXPECT_EQ(AdsMax::RetryDelay(failures), seconds) << failures;
}

TEST_F(AdsMaxTest, PreparesOnlyTheFormatsWhoseUnitIdsAreConfiguredOnceTheSdkIsInitialised) {
  struct Case {
    const char* name;
    std::string i, r, b, o, m;
    std::vector<std::string> calls;
  };
  // The expected calls are in order: interstitial, rewarded, banner, app-open, medium rectangle.
  // An empty id removes that format's calls and leaves the rest in the same order.
  const std::vector<Case> cases = {
      {"all five", "i", "r", "b", "o", "m",
       {"load INTER i", "load REWARDED r", "create BANNER b BottomCenter", "background BANNER b", "hide BANNER b",
        "load APPOPEN o", "create MREC m TopCenter", "hide MREC m"}},
      {"none", "", "", "", "", "", {}},
      {"interstitial and banner", "i", "", "b", "", "",
       {"load INTER i", "create BANNER b BottomCenter", "background BANNER b", "hide BANNER b"}},
      {"rewarded, app-open and medium rectangle", "", "r", "", "o", "m",
       {"load REWARDED r", "load APPOPEN o", "create MREC m TopCenter", "hide MREC m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's call log and event handlers; otherwise the handler counts below
    // would add up from case to case.
    MediationService::Reset();
    MediationService::SetSettings(MediationService::Settings());
    auto& cfg = OrvaneConfig::CONFIG();
    cfg.maxInterstitial = c.i;
    cfg.maxRewarded = c.r;
    cfg.maxBanner = c.b;
    cfg.maxAppOpen = c.o;
    cfg.maxMREC = c.m;
    InitAds();
    EXPECT_EQ(CallTexts(), (std::vector<std::string>{"initialize"})) << "nothing is prepared before the SDK is ready";
    EXPECT_FALSE(manager().IsRewardedReady());
    EXPECT_FALSE(manager().IsInterstitialReady());
    StepUntil(Now() + 0.6);
    // Index 1 skips the "initialize" entry already checked above.
    auto calls = CallTexts(1);
    EXPECT_EQ(calls, c.calls);
    // The revenue handler is expected once even for a format without a unit id, unlike the
    // handlers checked next.
    for (auto f : engine::kMediationFormats) {
      EXPECT_EQ(MediationService::Events(f).onAdRevenuePaid.size(), 1u) << engine::ToString(f) << ": revenue of every format";
    }
    auto& inter = MediationService::Events(MediationFormat::Interstitial);
    EXPECT_EQ(inter.onAdHidden.size(), c.i.empty() ? 0u : 1u);
    EXPECT_EQ(inter.onAdDisplayed.size(), 0u);
    auto& rewarded = MediationService::Events(MediationFormat::Rewarded);
    EXPECT_EQ(rewarded.onAdReceivedReward.size(), c.r.empty() ? 0u : 1u);
    EXPECT_EQ(rewarded.onAdDisplayed.size(), c.r.empty() ? 0u : 1u);
    EXPECT_EQ(MediationService::Events(MediationFormat::AppOpen).onAdLoaded.size(), c.o.empty() ? 0u : 1u);
    // Drops this case's manager before the next pass changes the configuration and makes another.
    OrvaneAdsSdk::s_adsManager.reset();
  }
}

// Both formats retry with their own counter and their own pending reload; the reloads run on
// unscaled time with no owner, so a paused game and a scene load do not stop them.
TEST_F(AdsMaxTest, FailedLoadsRetryAfter2To64SecondsAndASuccessResetsTheBackoff) {
  engine::SceneManager::AddScene("A", [] {});
  engine::SceneManager::AddScene("B", [] {});
  for (auto f : {MediationFormat::Interstitial, MediationFormat::Rewarded}) {
    // A load that fails without the usual load delay makes the gap between two load calls equal to
    // the backoff alone.
    MediationService::Script(f).fill = false;
    MediationService::Script(f).answerAtOnce = true;
  }
  // With game time stopped, a reload that waited on scaled time would never come due.
  engine::Time::SetTimeScale(0);
  InitAds();
  for (const std::string load : {"load INTER i", "load REWARDED r"}) {
    SCOPED_TRACE(load);
    ASSERT_TRUE(StepUntilTrue([&] { return LoadTimes(load).size() >= 4; }));
    engine::SceneManager::LoadScene("B");  // between the third and the fourth retry
    // Eight loads give the seven gaps compared below.
    ASSERT_TRUE(StepUntilTrue([&] { return LoadTimes(load).size() >= 8; }));
    auto times = LoadTimes(load);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    // The gap after load n belongs to failure n + 1: loads 0 and 1 are 2 s apart, loads 5 and 6
    // are 64 s apart. The tolerance covers reloads that fire on whole steps.
    for (int n = 0; n < 7; ++n) EXPECT_NEAR(times[n + 1] - times[n], expected[n], 0.05) << "failure " << n + 1;
  }
  // A window of 100 s holds at least one more 64 s reload, and a second chain would show up as a
  // shorter gap.
  StepUntil(Now() + 100);  // no second chain of reloads runs beside the first
  auto times = LoadTimes("load INTER i");
  for (size_t n = 8; n < times.size(); ++n) EXPECT_NEAR(times[n] - times[n - 1], 64, 0.05);

  // A successful load resets the counter: the next failure waits 2 s again.
  MediationService::Script(MediationFormat::Interstitial).fill = true;
  // The pending reload may still be up to 64 s away, which the default limit of 300 s covers.
  ASSERT_TRUE(StepUntilTrue([&] { return manager().IsInterstitialReady(); }));
  // Filling is turned off while an ad is already loaded, so this show succeeds and the load that
  // follows its close is the one that fails.
  MediationService::Script(MediationFormat::Interstitial).fill = false;
  MediationService::Script(MediationFormat::Interstitial).closeEarly = true;
  // As a count this is also the index of the next load: times[before] is the load after the close
  // and times[before + 1] its retry. Without the reset that gap would be 64 s.
  size_t before = LoadTimes("load INTER i").size();
  manager().ShowInterstitial(nullptr);
  ASSERT_TRUE(StepUntilTrue([&] { return LoadTimes("load INTER i").size() >= before + 2; }));
  times = LoadTimes("load INTER i");
  EXPECT_NEAR(times[before + 1] - times[before], 2, 0.05) << "the load after the close failed: 2 s";
}

// The first failure schedules a reload 2 s later, and the failed show loads at once and fails as
// the second failure, which waits 4 s. If the first reload were left in place, a further load
// would appear about 2 s after t1.
TEST_F(AdsMaxTest, AFailureWhileAReloadIsPendingReplacesItWithTheLongerOne) {
  MediationService::Script(MediationFormat::Interstitial).fill = false;
  MediationService::Script(MediationFormat::Interstitial).answerAtOnce = true;
  OrvaneConfig::CONFIG().maxRewarded = "";
  InitAds();
  ASSERT_TRUE(StepUntilTrue([] { return MediationService::CallsStartingWith("load INTER").size() == 1; }));
  world.Step(2);  // the first failure: a reload is pending in 2 s
  double t1 = Now();
  manager().ShowInterstitial(nullptr);  // nothing loaded: display fails and loads again at once
  // Expected loads are the initial one, one at t1 and one at t1 + 4. That last one also fails and
  // waits 8 s, until about t1 + 12, so a 10 s window ends before a fourth load.
  StepUntil(t1 + 10);
  auto times = LoadTimes("load INTER i");
  ASSERT_EQ(times.size(), 3u) << "initial, after the display failure, then one reload 4 s later";
  EXPECT_NEAR(times[1], t1, 0.05);
  EXPECT_NEAR(times[2] - times[1], 4, 0.05);
}

TEST_F(AdsMaxTest, RewardedReportsSuccessOnlyWhenTheRewardCameBeforeTheClose) {
  struct Case {
    const char* name;
    bool closeEarly, rewardAfterHidden;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"reward, then hidden", false, false, true},
      {"hidden, then reward", false, true, false},
      {"closed before the reward", true, false, false},
  };
  InitAds();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // From the second case on, this waits for the ad that is loaded again after the previous
    // close.
    ASSERT_TRUE(StepUntilTrue([&] { return OrvaneAdsSdk::IsRewardedReady(); }));
    auto& script = MediationService::Script(MediationFormat::Rewarded);
    script.closeEarly = c.closeEarly;
    script.rewardAfterHidden = c.rewardAfterHidden;
    std::vector<bool> results;
    OrvaneAdsSdk::ShowRewarded([&](bool ok) { results.push_back(ok); }, "UnlockSlot", {});
    // The condition is tested before the first step, so this relies on ShowRewarded having put the
    // ad up already. The 30 s limit leaves room for the full 15 s ad.
    ASSERT_TRUE(StepUntilTrue([] { return !MediationService::ShownAd(); }, 30));
    // Extra steps let a reward that arrives after the close come in, so a late second result would
    // be caught too.
    world.Step(2);
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(results, std::vector<bool>{c.expected});
    // Clears the flags of this case so that they do not carry over to the next load and show.
    script = {};
    script.fill = true;
  }
  // A display failure drops the callback and loads again at once.
  ASSERT_TRUE(StepUntilTrue([&] { return OrvaneAdsSdk::IsRewardedReady(); }));
  MediationService::Script(MediationFormat::Rewarded).failDisplay = true;
  int calls = 0;
  size_t loads = LoadTimes("load REWARDED r").size();
  OrvaneAdsSdk::ShowRewarded([&](bool) { ++calls; }, "UnlockSlot", {});
  world.Step(3);
  // The callback is not told "false" on a display failure; it is never called, so a caller cannot
  // count on getting an answer.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(LoadTimes("load REWARDED r").size(), loads + 1);
}

TEST_F(AdsMaxTest, OnlyTheLatestShowsCallbackRunsAtTheClose) {
  engine::Application::SetHeadless(false);  // the ad stays until closed
  InitAds();
  ASSERT_TRUE(StepUntilTrue([&] { return manager().IsInterstitialReady(); }));
  std::vector<std::string> closed;
  manager().ShowInterstitial([&] { closed.push_back("first"); });
  world.Step();
  // The first ad is still up, so this show merely replaces the stored callback, and the close then
  // runs the second one alone.
  manager().ShowInterstitial([&] { closed.push_back("second"); });
  world.Step();
  MediationService::CloseShownAd();
  world.Step(2);
  EXPECT_EQ(closed, std::vector<std::string>{"second"});
}

// A close callback that starts the next show replaces the stored callback while it runs.
TEST_F(AdsMaxTest, ACloseCallbackThatStartsAnotherShowRunsToItsEnd) {
  InitAds();
  ASSERT_TRUE(StepUntilTrue([&] { return manager().IsRewardedReady(); }));
  std::vector<std::string> log;
  // The shared pointer serves two checks: reading it after the nested show proves that the running
  // callback is still alive, and its use count at the end shows that no copy of the callback was
  // kept.
  auto tag = std::make_shared<std::string>("first close");
  manager().ShowRewarded([&log, tag, this](bool ok) {
    // This overwrites the manager's stored callback while that callback is running. If the manager
    // ran the stored one in place, its captures would be destroyed before the next line reads tag.
    manager().ShowRewarded([&log](bool ok2) { log.push_back(std::string("second ") + (ok2 ? "true" : "false")); });
    log.push_back(*tag + (ok ? " true" : " false"));  // reads its own capture after the replacement
  });
  ASSERT_TRUE(StepUntilTrue([] { return !MediationService::ShownAd(); }, 30));
  world.Step(2);
  // The nested show leaves no entry of its own: its callback has not run by this point.
  ASSERT_EQ(log, std::vector<std::string>{"first close true"});
  EXPECT_EQ(tag.use_count(), 1) << "the replaced callback is released";
}

TEST_F(AdsMaxTest, EveryFormatsPaidImpressionGoesToAnalyticsAndAttribution) {
  // Attribution has to be started before the impressions, since its log is read back below.
  engine::AttributionService::Start({"adjtok"});
  OrvaneConfig::CONFIG().maxAppOpen = "";  // no app-open show takes the full-screen mark
  InitAds();
  StepToGameTime(40);  // past the interstitial spacing
  ASSERT_TRUE(manager().IsInterstitialReady());
  MediationService::Script(MediationFormat::Interstitial).closeEarly = true;
  ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial("BtnBuyPet", {}));
  // The banner comes after the interstitial, which fixes the order of the two impressions that the
  // index-based comparison uses.
  manager().ShowBanner();
  world.Step(3);
  const auto& paid = MediationService::Impressions();
  ASSERT_EQ(paid.size(), 2u);

  std::vector<nlohmann::ordered_json> events;
  // Other events may share the analytics log, so just the impressions are kept; the attribution
  // log is filtered in the same way.
  for (auto& e : JsonLines(engine::AnalyticsService::LogPath())) {
    if (e["event"] == "ad_impression") events.push_back(e);
  }
  auto revenue = JsonLines(engine::AttributionService::LogPath());
  std::erase_if(revenue, [](const nlohmann::ordered_json& r) { return r["record"] != "ad_revenue"; });
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(revenue.size(), 2u);
  // Entry n of all three lists must describe the same impression, so this checks the order of
  // reporting as well as the values.
  for (size_t n = 0; n < 2; ++n) {
    SCOPED_TRACE(paid[n].adFormat);
    std::vector<std::string> keys;
    for (auto& [k, v] : events[n]["params"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(events[n]["params"]["ad_platform"], "AppLovin");
    EXPECT_EQ(events[n]["params"]["ad_source"], paid[n].networkName);
    EXPECT_EQ(events[n]["params"]["ad_unit_name"], paid[n].adUnitIdentifier);
    EXPECT_EQ(events[n]["params"]["ad_format"], paid[n].adFormat);
    EXPECT_DOUBLE_EQ(events[n]["params"]["value"].get<double>(), paid[n].revenue);
    EXPECT_EQ(events[n]["params"]["currency"], "USD");
    EXPECT_EQ(revenue[n]["source"], "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(revenue[n]["revenue"].get<double>(), paid[n].revenue);
    EXPECT_EQ(revenue[n]["currency"], "USD");
    EXPECT_EQ(revenue[n]["adRevenueNetwork"], paid[n].networkName);
    EXPECT_EQ(revenue[n]["adRevenueUnit"], paid[n].adUnitIdentifier);
    EXPECT_EQ(revenue[n]["adRevenuePlacement"], "") << "shows pass no placement";
  }
  EXPECT_EQ(paid[0].adFormat, "INTER");
  EXPECT_EQ(paid[1].adFormat, "BANNER");
}

TEST_F(AdsMaxTest, AppOpenWithoutUnitCallsBackAtOnceAndWithNothingLoadedOnlyStartsALoad) {
  OrvaneConfig::CONFIG().maxAppOpen = "";
  InitAds();
  StepUntil(Now() + 5);
  int closed = 0;
  manager().ShowAppOpen([&] { ++closed; });
  // No step lies between the call and this check, so the callback must run inside ShowAppOpen
  // itself.
  EXPECT_EQ(closed, 1);
  StepUntil(Now() + 5);
  EXPECT_TRUE(MediationService::CallsStartingWith("load APPOPEN").empty());
  EXPECT_TRUE(Orvane::OrvaneAppOpenManager::needShowAppOpenFirst) << "no app-open ad ever loads";

  // With a unit but nothing loaded yet (before the SDK is ready): a load, and no callback ever.
  MediationService::Reset();
  OrvaneAdsSdk::s_adsManager.reset();
  OrvaneConfig::CONFIG().maxAppOpen = "o";
  // With the first-load decision still open, the ad loaded below would be shown by itself and
  // disturb the count.
  Orvane::OrvaneAppOpenManager::needShowAppOpenFirst = false;
  InitAds();
  manager().ShowAppOpen([&] { ++closed; });
  // The load goes out right after "initialize", without waiting for the SDK to be ready.
  EXPECT_EQ(CallTexts(), (std::vector<std::string>{"initialize", "load APPOPEN o"}));
  StepUntil(Now() + 10);
  // The count is still 1 although the ad has loaded by now, so the callback of the early show was
  // not kept for later.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(MediationService::IsReady(MediationFormat::AppOpen, "o"));

  manager().ShowAppOpen([&] { ++closed; });
  // Five seconds outlast the 3 s an app-open ad stays up in this fixture.
  StepUntil(Now() + 5);
  EXPECT_EQ(closed, 2) << "a loaded one shows and calls back at its close";
  EXPECT_FALSE(MediationService::CallsStartingWith("load APPOPEN").empty());
  EXPECT_EQ(MediationService::CallsStartingWith("load APPOPEN").back().text, "load APPOPEN o");
}

TEST_F(AdsMaxTest, BannerAndMediumRectangleFollowTheFacade) {
  InitAds();
  // Initialisation takes 0.5 s, so the calls that prepare the formats are already logged and fall
  // before the index taken next.
  StepUntil(Now() + 2);
  size_t from = MediationService::Calls().size();
  manager().ShowBanner();
  manager().HideBanner();
  manager().ReloadBanner();
  manager().ShowMREC(Orvane::AdsViewPosition::CenterLeft);
  manager().HideMREC();
  // ReloadBanner leaves no entry between the banner's hide and the rectangle's move. The rectangle
  // is moved before it is shown, and its refresh runs from show to hide.
  EXPECT_EQ(CallTexts(from), (std::vector<std::string>{"show BANNER b", "hide BANNER b", "move MREC m CenterLeft",
                                                       "show MREC m", "start refresh MREC m", "hide MREC m",
                                                       "stop refresh MREC m"}));
  // Clearing the ids after start-up shows that they are read at the time of the call: the
  // rectangle's calls vanish, while the banner's goes through with an empty id.
  OrvaneConfig::CONFIG().maxMREC = "";
  OrvaneConfig::CONFIG().maxBanner = "";
  from = MediationService::Calls().size();
  manager().ShowMREC(Orvane::AdsViewPosition::Centered);
  manager().HideMREC();
  manager().ShowBanner();
  EXPECT_EQ(CallTexts(from), (std::vector<std::string>{"show BANNER "})) << "an empty banner id is still passed on";
}

TEST_F(AdsMaxTest, WritesItsLinesOnlyInDevelopmentBuilds) {
  MediationService::Script(MediationFormat::Interstitial).fill = false;
  MediationService::Script(MediationFormat::Interstitial).answerAtOnce = true;
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev);
    // The script is set again after this reset so that the failing load is in place on both
    // passes.
    MediationService::Reset();
    MediationService::Script(MediationFormat::Interstitial).fill = false;
    MediationService::Script(MediationFormat::Interstitial).answerAtOnce = true;
    OrvaneAdsSdk::s_adsManager.reset();
    engine::Application::SetDevelopmentBuild(dev);
    // A new capture on each pass keeps lines from one build type out of the other's check.
    engine::LogCapture log;
    InitAds();
    StepUntil(Now() + 1);
    bool any = false;
    for (const auto& l : log.Lines()) any |= l.text.rfind("AdsMAX: ", 0) == 0;
    // This works both ways: a line in a release build fails, and so does silence in a development
    // build.
    EXPECT_EQ(any, dev);
    if (dev) {
      // The 2 s in the text is the delay of the first failure.
      EXPECT_TRUE(log.Contains("AdsMAX: Interstitial failed to load, retry in 2s", engine::LogLevel::Warning));
    }
  }
}

}  // namespace
}  // namespace adstest
