/*
 * Drives the simulated ad service through loading, showing, closing and refreshing ads, and
 * compares the notifications it raises with expected lists. A Recorder turns each notification
 * into a line of text, so both the content and the order are checked. The service is static: the
 * fixture resets it, gives it known delays and scripts each format to fill. Time moves only when a
 * test steps the world, and answers come during a step, not inside the call that caused them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/MediationService.h"
#include "support/TestWorld.h"

namespace {

using engine::MediationAdInfo;
using engine::MediationFormat;
using engine::MediationPosition;
using engine::MediationService;
using engine::MediationSettings;

// Writes one line per notification of the formats it listens to.
struct Recorder {
  // The lines are cleared between phases of a test, while the revenue records build up until the
  // test ends.
  std::vector<std::string> lines;
  std::vector<MediationAdInfo> revenue;
  // The callbacks hold this, so the recorder must stay alive and in place for as long as the
  // service can call them. The format's name is captured by value because the local is gone when
  // they run.
  void Listen(MediationFormat f) {
    auto& e = MediationService::Events(f);
    std::string fmt = engine::ToString(f);
    e.onAdLoaded.push_back([this, fmt](const std::string& id, const MediationAdInfo&) { Add("loaded " + fmt + " " + id); });
    e.onAdLoadFailed.push_back([this, fmt](const std::string& id, const engine::MediationErrorInfo& err) {
      // The error code goes into the line so that a test can tell why a load failed.
      Add("load failed " + fmt + " " + id + " " + std::to_string(err.code));
    });
    e.onAdDisplayFailed.push_back(
        [this, fmt](const std::string& id, const engine::MediationErrorInfo&, const MediationAdInfo&) {
          Add("display failed " + fmt + " " + id);
        });
    e.onAdDisplayed.push_back([this, fmt](const std::string& id, const MediationAdInfo&) { Add("displayed " + fmt + " " + id); });
    e.onAdHidden.push_back([this, fmt](const std::string& id, const MediationAdInfo&) { Add("hidden " + fmt + " " + id); });
    e.onAdClicked.push_back([this, fmt](const std::string& id, const MediationAdInfo&) { Add("clicked " + fmt + " " + id); });
    e.onAdReceivedReward.push_back([this, fmt](const std::string& id, const engine::MediationReward&, const MediationAdInfo&) {
      Add("reward " + fmt + " " + id);
    });
    e.onAdRevenuePaid.push_back([this, fmt](const std::string& id, const MediationAdInfo& ad) {
      Add("revenue " + fmt + " " + id);
      revenue.push_back(ad);
    });
  }
  void Add(std::string s) { lines.push_back(std::move(s)); }
};

// Sets up the service in a fixed order: reset, settings, then a script and listeners for each
// format, since a later reset would undo them.
class MediationServiceTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    MediationService::Reset();
    MediationSettings s;
    // Fixed here so that the times in the tests do not depend on the settings files.
    s.initializeDelay = 0.5f;
    s.loadDelay = 2.f;
    s.interstitialSeconds = 5.f;
    s.rewardedSeconds = 15.f;
    s.appOpenSeconds = 3.f;
    s.bannerRefreshSeconds = 30.f;
    MediationService::SetSettings(s);
    for (auto f : engine::kMediationFormats) {
      // A scripted fill takes the place of the random draw by fillRate, so loads succeed every
      // time unless a test says otherwise.
      MediationService::Script(f).fill = true;
      rec.Listen(f);
    }
  }
  void TearDown() override {
    // Some tests leave headless mode or stop time; both are global and have to be put back for the
    // next test.
    engine::Application::SetHeadless(true);
    engine::Time::SetTimeScale(1);
    MediationService::Reset();
  }
  // Steps whole frames until the unscaled clock reaches the given time. Unscaled, because with a
  // time scale of 0 the scaled clock would stand still and the loop would not end. The small slack
  // keeps rounding in the summed frame times from costing an extra frame.
  void StepUntil(double unscaled) {
    while (engine::Time::unscaledTimeAsDouble() < unscaled - 1e-9) world.Step();
  }
  // Loads at once and returns when the unit is ready.
  void LoadNow(MediationFormat f, const std::string& id) {
    // The answer now comes in the next step instead of after the 2 s delay. The flag stays set in
    // the format's script after this helper returns.
    MediationService::Script(f).answerAtOnce = true;
    MediationService::Load(f, id);
    world.Step();
    ASSERT_TRUE(MediationService::IsReady(f, id));
    // Drops the loaded line, and anything recorded before it, so a test's expected list starts
    // with what it does next.
    rec.lines.clear();
  }
  Recorder rec;
};

TEST_F(MediationServiceTest, LoadAnswersAfterItsDelayOnUnscaledTimeAndNeverInsideTheCall) {
  engine::Time::SetTimeScale(0);  // a paused game still gets its ads
  double t0 = engine::Time::unscaledTimeAsDouble();
  MediationService::Load(MediationFormat::Interstitial, "i");
  EXPECT_TRUE(rec.lines.empty());
  // The two checks at 1.9 s and 2.1 s bracket the 2 s delay with room for the length of a frame.
  StepUntil(t0 + 1.9);
  EXPECT_FALSE(MediationService::IsReady(MediationFormat::Interstitial, "i"));
  EXPECT_TRUE(rec.lines.empty());
  StepUntil(t0 + 2.1);
  EXPECT_TRUE(MediationService::IsReady(MediationFormat::Interstitial, "i"));
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"loaded INTER i"}));

  // A second load of a loaded unit keeps the loaded ad and says nothing.
  MediationService::Load(MediationFormat::Interstitial, "i");
  // Runs past another full load delay, so a second answer would have arrived by now.
  StepUntil(t0 + 5);
  EXPECT_EQ(rec.lines.size(), 1u);
  EXPECT_FALSE(MediationService::IsReady(MediationFormat::Interstitial, "other"));
}

// A failed load does not block the unit: once the script fills again, the same id loads without a
// reset.
TEST_F(MediationServiceTest, NoFillReportsLoadFailedAndLeavesTheUnitLoadable) {
  MediationService::Script(MediationFormat::Rewarded).fill = false;
  MediationService::Script(MediationFormat::Rewarded).answerAtOnce = true;
  MediationService::Load(MediationFormat::Rewarded, "r");
  EXPECT_TRUE(rec.lines.empty()) << "answers come at the next main-thread drain";
  world.Step();
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"load failed REWARDED r 204"}));
  EXPECT_FALSE(MediationService::IsReady(MediationFormat::Rewarded, "r"));

  MediationService::Script(MediationFormat::Rewarded).fill = true;
  MediationService::Load(MediationFormat::Rewarded, "r");
  world.Step();
  EXPECT_TRUE(MediationService::IsReady(MediationFormat::Rewarded, "r"));
}

// Makes 200 loads for each rate. At 0.5 about 100 fill with a standard deviation near 7, so the
// range 70 to 130 lies more than four deviations out on each side and a correct draw hardly ever
// misses it.
TEST_F(MediationServiceTest, FillRateDecidesTheShareOfLoadsThatFill) {
  struct Case {
    float fillRate;
    int minFilled, maxFilled;
  };
  for (Case c : {Case{0.f, 0, 0}, Case{1.f, 200, 200}, Case{0.5f, 70, 130}}) {
    SCOPED_TRACE(c.fillRate);
    // Removes the scripted fill from SetUp, which would otherwise decide every load and hide the
    // rate.
    MediationService::Reset();
    MediationSettings s;
    s.fillRate = c.fillRate;
    MediationService::SetSettings(s);
    MediationService::Script(MediationFormat::Interstitial).answerAtOnce = true;
    int filled = 0;
    // Each load needs its own id, because loading a unit that already holds an ad does nothing.
    for (int n = 0; n < 200; ++n) MediationService::Load(MediationFormat::Interstitial, std::to_string(n));
    world.Step();
    for (int n = 0; n < 200; ++n) filled += MediationService::IsReady(MediationFormat::Interstitial, std::to_string(n));
    EXPECT_GE(filled, c.minFilled);
    EXPECT_LE(filled, c.maxFilled);
  }
}

// Runs each case through load, show and close without a window, where nobody can press the close
// button and the ad closes itself once its countdown ends.
TEST_F(MediationServiceTest, FullScreenShowsInOrderAndHeadlessRunsCloseAtTheCountdownsEnd) {
  struct Case {
    const char* name;
    MediationFormat format;
    std::string id;
    // Zero marks the cases without a countdown to wait for: the display fails or the ad is closed
    // early.
    float seconds;
    bool failDisplay, closeEarly, rewardAfterHidden;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"interstitial watched", MediationFormat::Interstitial, "i", 5, false, false, false,
       {"displayed INTER i", "revenue INTER i", "hidden INTER i"}},
      {"rewarded watched: reward before hidden", MediationFormat::Rewarded, "r", 15, false, false, false,
       {"displayed REWARDED r", "revenue REWARDED r", "reward REWARDED r", "hidden REWARDED r"}},
      {"rewarded with a late reward", MediationFormat::Rewarded, "r", 15, false, false, true,
       {"displayed REWARDED r", "revenue REWARDED r", "hidden REWARDED r", "reward REWARDED r"}},
      {"rewarded closed early: no reward", MediationFormat::Rewarded, "r", 0, false, true, false,
       {"displayed REWARDED r", "revenue REWARDED r", "hidden REWARDED r"}},
      {"display fails", MediationFormat::Interstitial, "i", 0, true, false, false, {"display failed INTER i"}},
      {"app open watched", MediationFormat::AppOpen, "o", 3, false, false, false,
       {"displayed APPOPEN o", "revenue APPOPEN o", "hidden APPOPEN o"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& script = MediationService::Script(c.format);
    // The variable is a reference to the service's own script, so this clears the flags the
    // previous case set.
    script = {};
    script.fill = true;
    LoadNow(c.format, c.id);
    script.failDisplay = c.failDisplay;
    script.closeEarly = c.closeEarly;
    script.rewardAfterHidden = c.rewardAfterHidden;
    double t0 = engine::Time::unscaledTimeAsDouble();
    MediationService::Show(c.format, c.id, "Place");
    EXPECT_TRUE(rec.lines.empty()) << "nothing is raised inside Show";
    EXPECT_FALSE(MediationService::IsReady(c.format, c.id)) << "a shown or failed ad is used up";
    if (c.seconds > 0) {
      // Just before the end: for a 15 s rewarded ad this is 14.9 s, when it must still be up and
      // not yet closable.
      StepUntil(t0 + c.seconds - 0.1);
      ASSERT_TRUE(MediationService::ShownAd());
      EXPECT_FALSE(MediationService::ShownAd()->canClose);
      EXPECT_EQ(MediationService::ShownAd()->adInfo.placement, "Place");
      EXPECT_EQ(rec.lines.size(), 2u) << "displayed and revenue only while the countdown runs";
    }
    // The margin of 0.2 s leaves a few frames for the closing notifications to arrive.
    StepUntil(t0 + c.seconds + 0.2);
    EXPECT_FALSE(MediationService::ShownAd());
    EXPECT_EQ(rec.lines, c.expected);
    script = {};
    script.fill = true;
    rec.lines.clear();
  }
}

TEST_F(MediationServiceTest, ShowWithoutALoadedAdFailsToDisplay) {
  MediationService::Show(MediationFormat::Rewarded, "r");
  world.Step();
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"display failed REWARDED r"}));
  EXPECT_FALSE(MediationService::ShownAd());

  // A second full-screen ad over one on screen fails too, and stays loaded.
  LoadNow(MediationFormat::Rewarded, "r");
  // Both loads come before the first Show, since LoadNow steps the world and clears the recorded
  // lines.
  LoadNow(MediationFormat::Interstitial, "i");
  MediationService::Show(MediationFormat::Rewarded, "r");
  MediationService::Show(MediationFormat::Interstitial, "i");
  world.Step();
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"displayed REWARDED r", "revenue REWARDED r", "display failed INTER i"}));
  // The refused ad was not used up, unlike one whose display fails by script.
  EXPECT_TRUE(MediationService::IsReady(MediationFormat::Interstitial, "i"));
}

// With a window the end of the countdown only allows closing; the ad stays up until CloseShownAd
// is called.
TEST_F(MediationServiceTest, InTheWindowTheAdWaitsForTheCloseButtonAndAnEarlyCloseGivesNoReward) {
  engine::Application::SetHeadless(false);
  LoadNow(MediationFormat::Rewarded, "r");
  double t0 = engine::Time::unscaledTimeAsDouble();
  MediationService::Show(MediationFormat::Rewarded, "r");
  // Five seconds past the 15 s countdown the ad must still be on screen.
  StepUntil(t0 + 20);
  ASSERT_TRUE(MediationService::ShownAd());
  EXPECT_TRUE(MediationService::ShownAd()->canClose);
  EXPECT_EQ(MediationService::ShownAd()->secondsLeft, 0.f);
  MediationService::ClickShownAd();
  MediationService::CloseShownAd();
  world.Step();
  // The reward stands before the click, so it was given when the countdown ended and not on
  // closing.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"displayed REWARDED r", "revenue REWARDED r", "reward REWARDED r",
                                                 "clicked REWARDED r", "hidden REWARDED r"}));

  rec.lines.clear();
  LoadNow(MediationFormat::Rewarded, "r");
  t0 = engine::Time::unscaledTimeAsDouble();
  MediationService::Show(MediationFormat::Rewarded, "r");
  StepUntil(t0 + 5);
  // 15 s less the 5 s that have passed; the tolerance covers frame steps.
  EXPECT_NEAR(MediationService::ShownAd()->secondsLeft, 10.f, 0.05f);
  MediationService::CloseShownAd();
  // Goes well past the moment the countdown would have ended, so a reward that still came late
  // would be caught.
  StepUntil(t0 + 30);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"displayed REWARDED r", "revenue REWARDED r", "hidden REWARDED r"}));
}

// Shows 20 ads in turn and checks the revenue record of each one, then looks at the spread of
// networks and amounts across them.
TEST_F(MediationServiceTest, RevenueRecordsCarryTheUnitFormatNetworkPlacementAndARevenueInRange) {
  MediationSettings s = MediationService::Settings();
  s.networks = {"NetA", "NetB"};
  s.interstitialRevenue = {0.01, 0.02};
  MediationService::SetSettings(s);
  for (int n = 0; n < 20; ++n) {
    LoadNow(MediationFormat::Interstitial, "i");
    // Closing early ends the ad within the next step, so the following round can load and show the
    // same unit again.
    MediationService::Script(MediationFormat::Interstitial).closeEarly = true;
    MediationService::Show(MediationFormat::Interstitial, "i", "Spot");
    world.Step();
  }
  ASSERT_EQ(rec.revenue.size(), 20u);
  ASSERT_EQ(MediationService::Impressions().size(), 20u);
  std::set<std::string> networks;
  std::set<double> values;
  for (const auto& ad : rec.revenue) {
    EXPECT_EQ(ad.adUnitIdentifier, "i");
    EXPECT_EQ(ad.adFormat, "INTER");
    EXPECT_EQ(ad.placement, "Spot");
    EXPECT_GE(ad.revenue, 0.01);
    EXPECT_LE(ad.revenue, 0.02);
    networks.insert(ad.networkName);
    values.insert(ad.revenue);
  }
  EXPECT_EQ(networks, (std::set<std::string>{"NetA", "NetB"}));
  EXPECT_GT(values.size(), 10u) << "each impression draws its own revenue";
}

// Creating a banner starts its load by itself, but an impression is paid only once the banner is
// shown, and one time per loaded creative.
TEST_F(MediationServiceTest, BannersLoadRefreshAndPayOneImpressionPerCreativeWhileShown) {
  double t0 = engine::Time::unscaledTimeAsDouble();
  MediationService::CreateBanner("b", MediationPosition::BottomCenter);
  MediationService::SetBannerBackgroundColor("b", {0, 0, 0, 0});
  StepUntil(t0 + 2.1);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"loaded BANNER b"}));
  EXPECT_TRUE(MediationService::VisibleStrips().empty()) << "created hidden";

  MediationService::ShowBanner("b");
  // Showing a banner that is already visible must not pay a second impression.
  MediationService::ShowBanner("b");
  world.Step();
  auto strips = MediationService::VisibleStrips();
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0].position, MediationPosition::BottomCenter);
  EXPECT_EQ(strips[0].backgroundColor, engine::Color(0, 0, 0, 0));
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"loaded BANNER b", "revenue BANNER b"}));

  // First load 2 s, refresh interval 30 s, second load 2 s and a small margin: 34.1 s after
  // creation.
  StepUntil(t0 + 2 + 30 + 2 + 0.1);  // refreshed: a new creative, a new impression
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"loaded BANNER b", "revenue BANNER b", "loaded BANNER b",
                                                 "revenue BANNER b"}));
  MediationService::HideBanner("b");
  EXPECT_TRUE(MediationService::VisibleStrips().empty());
  // An id that was never created is ignored and does not make a banner.
  MediationService::ShowBanner("never created");
  EXPECT_TRUE(MediationService::VisibleStrips().empty());
}

// Unlike a banner, a medium rectangle loads once and then stays as it is until
// StartMRecAutoRefresh is called.
TEST_F(MediationServiceTest, MediumRectanglesRefreshOnlyWhileAutoRefreshRuns) {
  double t0 = engine::Time::unscaledTimeAsDouble();
  MediationService::CreateMRec("m", MediationPosition::TopCenter);
  MediationService::HideMRec("m");
  // 40 s is longer than a load and a refresh interval together, so a refresh nobody asked for
  // would show as a second line.
  StepUntil(t0 + 40);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"loaded MREC m"}));

  MediationService::UpdateMRecPosition("m", MediationPosition::Centered);
  MediationService::ShowMRec("m");
  MediationService::StartMRecAutoRefresh("m");
  // The interval counts from the start of the auto refresh at 40 s: 30 s of waiting and 2 s of
  // loading later the new creative is in.
  StepUntil(t0 + 40 + 30 + 2 + 0.1);
  EXPECT_EQ(rec.lines,
            (std::vector<std::string>{"loaded MREC m", "revenue MREC m", "loaded MREC m", "revenue MREC m"}));
  EXPECT_EQ(MediationService::VisibleStrips().at(0).position, MediationPosition::Centered);
  MediationService::StopMRecAutoRefresh("m");
  // Leaves time for several more intervals; the count stays at four because the refresh has
  // stopped.
  StepUntil(t0 + 200);
  EXPECT_EQ(rec.lines.size(), 4u);
}

TEST_F(MediationServiceTest, InitialisationNotifiesItsListenersAfterTheDelay) {
  int calls = 0;
  MediationService::AddInitializedListener([&] { ++calls; });
  double t0 = engine::Time::unscaledTimeAsDouble();
  MediationService::InitializeSdk();
  // The second call while the first is pending must not lead to a second notification.
  MediationService::InitializeSdk();
  EXPECT_FALSE(MediationService::IsInitialized());
  StepUntil(t0 + 0.4);
  EXPECT_EQ(calls, 0);
  StepUntil(t0 + 0.7);
  EXPECT_TRUE(MediationService::IsInitialized());
  EXPECT_EQ(calls, 1);
}

// A load belongs to the service and not to the scene it was asked from, so changing scenes while
// it is pending must not cancel it.
TEST_F(MediationServiceTest, PendingLoadsSurviveASceneLoad) {
  engine::SceneManager::AddScene("A", [] {});
  engine::SceneManager::AddScene("B", [] {});
  double t0 = engine::Time::unscaledTimeAsDouble();
  MediationService::Load(MediationFormat::Rewarded, "r");
  engine::SceneManager::LoadScene("B");
  StepUntil(t0 + 2.1);
  EXPECT_TRUE(MediationService::IsReady(MediationFormat::Rewarded, "r"));
}

// Settings are read in two layers: the assets' file, then an override file in the data folder that
// replaces single members. A bad member or a broken override is logged and the lower layer's value
// is used.
TEST_F(MediationServiceTest, SettingsComeFromTheAssetsOverriddenMemberByMemberByTheDataFolder) {
  MediationService::ReloadSettings();
  EXPECT_FLOAT_EQ(MediationService::Settings().loadDelay, 2.f) << "assets/mediation.json";
  EXPECT_FLOAT_EQ(MediationService::Settings().rewardedSeconds, 15.f);

  // The unnamed stream is destroyed at the end of the statement, which closes the file before
  // ReloadSettings reads it.
  std::ofstream(MediationService::OverridePath()) << R"({"loadDelay": 0.25, "fillRate": 3, "networks": ["Only"],
    "rewardedRevenue": [0.5, 0.6], "appOpenSeconds": "long"})";
  engine::LogCapture log;
  MediationService::ReloadSettings();
  const auto& s = MediationService::Settings();
  EXPECT_FLOAT_EQ(s.loadDelay, 0.25f);
  EXPECT_FLOAT_EQ(s.fillRate, 1.f) << "clamped";
  EXPECT_EQ(s.networks, (std::vector<std::string>{"Only"}));
  EXPECT_EQ(s.rewardedRevenue, (std::array<double, 2>{0.5, 0.6}));
  EXPECT_FLOAT_EQ(s.appOpenSeconds, 3.f) << "a value of the wrong type keeps the assets' one";
  EXPECT_TRUE(log.Contains("appOpenSeconds", engine::LogLevel::Warning));
  EXPECT_FLOAT_EQ(s.rewardedSeconds, 15.f) << "members the override leaves out keep the assets' values";

  // A refresh at zero or below would reload banners every frame: the default stays.
  for (const char* bad : {R"({"bannerRefreshSeconds": -1})", R"({"bannerRefreshSeconds": 0})"}) {
    // Opening the stream truncates the file, so each override stands alone and nothing from the
    // earlier one remains.
    std::ofstream(MediationService::OverridePath()) << bad;
    engine::LogCapture refresh;
    MediationService::ReloadSettings();
    EXPECT_FLOAT_EQ(MediationService::Settings().bannerRefreshSeconds, 30.f) << bad;
    // A refresh value out of range is logged as an error, while a value of the wrong type above is
    // only a warning.
    EXPECT_EQ(refresh.Count(engine::LogLevel::Error), 1u) << bad;
  }

  std::ofstream(MediationService::OverridePath()) << "{not json";
  MediationService::ReloadSettings();
  // 2 and not the 0.25 of the first override: each reload starts again from the assets' values.
  EXPECT_FLOAT_EQ(MediationService::Settings().loadDelay, 2.f);
  EXPECT_TRUE(log.Contains("is not valid JSON", engine::LogLevel::Warning));
}

}  // namespace
