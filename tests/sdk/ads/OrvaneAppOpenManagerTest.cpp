/*
 * Checks when the app-open manager asks for an ad: once at the first load, depending on remote
 * values, and again on a resume. The static needShowAppOpenFirst holds the first-load decision;
 * while it is true the first ad that loads may be shown by itself, which would upset the show
 * counts. Tests about resumes therefore clear it before InitAds.
 */
#include <gtest/gtest.h>

#include "AdsMaxFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"

namespace adstest {
namespace {

using Orvane::OrvaneAdsSdk;
using Orvane::OrvaneAppOpenManager;
using Orvane::OrvaneConfig;

// Counts the shows since the last Reset, so later checks in a test expect running totals.
size_t AppOpenShows() { return MediationService::CallsStartingWith("show APPOPEN").size(); }

// Matches whole lines; a longer line that merely contains the text is not counted.
size_t CountLines(const engine::LogCapture& log, const std::string& text) {
  size_t n = 0;
  for (const auto& l : log.Lines()) n += l.text == text;
  return n;
}

TEST_F(AdsMaxTest, TheAppOpenObjectPublishesItselfAndSurvivesSceneLoads) {
  engine::SceneManager::AddScene("A", [] {});
  engine::SceneManager::AddScene("B", [] {});
  InitAds();
  ASSERT_TRUE(OrvaneAppOpenManager::INSTANCE);
  EXPECT_EQ(OrvaneAppOpenManager::INSTANCE->gameObject().name, "OrvaneAppOpen");
  // Loading another scene would destroy an ordinary object of the old one.
  engine::SceneManager::LoadScene("B");
  world.Step(2);
  EXPECT_TRUE(OrvaneAppOpenManager::INSTANCE);
}

TEST_F(AdsMaxTest, WithDefaultRemoteValuesTheFirstLoadedAppOpenIsAskedForAtOnceAndOnlyThatOne) {
  engine::LogCapture log;
  InitAds();
  // Initialising takes 0.5 s and loading 1 s, so the ad is due after about 1.5 s.
  ASSERT_TRUE(StepUntilTrue([] { return MediationService::ShownAd().has_value(); }, 5));
  EXPECT_EQ(MediationService::ShownAd()->format, MediationFormat::AppOpen);
  EXPECT_GT(OrvaneAdsSdk::s_lastTimeShowInter, 0) << "through the facade, which set the full-screen mark";
  EXPECT_FALSE(OrvaneAppOpenManager::needShowAppOpenFirst);

  // After the close the next app-open ad loads; it is checked but not asked for.
  StepUntil(Now() + 30);
  EXPECT_TRUE(MediationService::IsReady(MediationFormat::AppOpen, "o"));
  EXPECT_EQ(AppOpenShows(), 1u);
  // One check for each of the two loads, yet a single show: the second check finds the decision
  // already made.
  EXPECT_EQ(CountLines(log, "CheckShowAppOpenFirst"), 2u);
}

TEST_F(AdsMaxTest, RemoteValuesAtTheFirstLoadCanWithholdTheShowForTheWholeRun) {
  struct Case {
    const char* name;
    void (*set)(Orvane::RemoteConfig&);
  };
  const std::vector<Case> cases = {
      {"showAppOpenFirst off", [](Orvane::RemoteConfig& r) { r.adsConfig->showAppOpenFirst = false; }},
      {"test mode", [](Orvane::RemoteConfig&) { Orvane::RemoteConfig::isTestMode = true; }},
      {"version gate reached",
       [](Orvane::RemoteConfig& r) {
         r.upAppVersion = 7;
         Orvane::AppUtils::versionTextOverride.emplace("1.7");
         Orvane::AppUtils::appVersion = -1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: reset first, then the values of the case, then InitAds, because the
    // decision is taken when the first ad loads.
    sdktest::ResetSdkState();
    SetSinceFirstOpen(1000);
    MediationService::Reset();
    MediationService::SetSettings(MediationService::Settings());
    OrvaneAppOpenManager::needShowAppOpenFirst = true;
    c.set(Remote());
    InitAds();
    ASSERT_TRUE(StepUntilTrue([] { return MediationService::IsReady(MediationFormat::AppOpen, "o"); }, 5));
    world.Step(2);
    // The flag falls even though nothing was shown, so a withheld show is not made up for later.
    EXPECT_FALSE(OrvaneAppOpenManager::needShowAppOpenFirst);
    EXPECT_EQ(AppOpenShows(), 0u);

    // Back to values that would ask: the decision is made and stays made.
    sdktest::ResetSdkState();
    Orvane::AppUtils::appVersion = -1;
    SetSinceFirstOpen(1000);
    // Called directly, with remote values that would now allow a show, so the cleared flag alone
    // has to stop it.
    OrvaneAppOpenManager::INSTANCE->CheckShowAppOpenFirst();
    world.Step(2);
    EXPECT_EQ(AppOpenShows(), 0u);
    EXPECT_FALSE(MediationService::ShownAd());
  }
}

TEST_F(AdsMaxTest, EveryResumeAsksForAnAppOpenAndAPauseDoesNot) {
  OrvaneAppOpenManager::needShowAppOpenFirst = false;  // the first-load path already decided
  InitAds();
  StepUntil(Now() + 3);
  ASSERT_TRUE(MediationService::IsReady(MediationFormat::AppOpen, "o"));
  world.engine().SendApplicationPause(true);
  world.Step();
  EXPECT_EQ(AppOpenShows(), 0u);
  world.engine().SendApplicationPause(false);
  world.Step();
  EXPECT_EQ(AppOpenShows(), 1u);
  // The 3 s show and the 1 s load fit well within 10 s.
  StepUntil(Now() + 10);  // closed; the next one has loaded

  // A resume refused by the facade's 15/30 rule (the close set the mark past 15 s) shows nothing.
  StepToGameTime(20);
  // Sets the mark to the present, so the resume that follows comes 0 s after the last ad and is
  // refused.
  OrvaneAdsSdk::s_lastTimeShowInter = engine::Time::time();
  world.engine().SendApplicationPause(false);
  world.Step();
  EXPECT_EQ(AppOpenShows(), 1u);
  // 31 s after the mark is just beyond the 30 s spacing.
  StepToGameTime(engine::Time::time() + 31);
  world.engine().SendApplicationPause(false);
  world.Step();
  EXPECT_EQ(AppOpenShows(), 2u);
}

TEST_F(AdsMaxTest, WithoutAnAppOpenUnitResumesStillSetTheMarkAndNothingEverLoads) {
  OrvaneConfig::CONFIG().maxAppOpen = "";
  InitAds();
  StepToGameTime(20);
  world.engine().SendApplicationPause(false);
  // No step runs after the resume, so game time has not moved and the exact comparison holds.
  EXPECT_EQ(OrvaneAdsSdk::s_lastTimeShowInter, engine::Time::time());
  StepUntil(Now() + 10);
  EXPECT_TRUE(MediationService::CallsStartingWith("load APPOPEN").empty());
  EXPECT_TRUE(OrvaneAppOpenManager::needShowAppOpenFirst) << "the first-load decision is never made";
}

}  // namespace
}  // namespace adstest
