/*
 * Drives the SDK's scenes frame by frame: the scene manager's history, the splash screen's wait,
 * and the test scene with its advertisement buttons. The tests register scenes, step the world
 * until loads finish, and then compare the active scene, the manager's fields or the calls an ads
 * back end received. The scene list, the splash start-up hook and the ads state are static, so the
 * fixtures clear them or put them back between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventLogFixture.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/AttributionService.h"
#include "engine/services/MediationService.h"
#include "sdk/OrvaneLogger.h"
#include "sdk/adjust/AdjustLogger.h"
#include "sdk/ads/OrvaneAppOpenManager.h"
#include "sdk/firebase/FirebaseLogger.h"
#include "sdk/scene/SceneManager.h"
#include "sdk/scene/SdkScenes.h"
#include "sdk/scene/SplashScene.h"
#include "sdk/test/TestScene.h"
#include "support/Pointer.h"

namespace {

using engine::MediationFormat;
using engine::MediationService;

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

class SdkScenesTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    engine::SceneManager::ClearScenes();
  }
  void TearDown() override {
    // The splash test installs a lambda that refers to its own local variables, so the hook must
    // not outlive that test.
    Orvane::SplashScene::startUp = &Orvane::SplashScene::DefaultStartUp;
    engine::AttributionService::Reset();
    SdkTest::TearDown();
  }
};

TEST_F(SdkScenesTest, SceneManagerHistory) {
  for (const char* name : {"Splash", "A", "B"}) engine::SceneManager::AddScene(name, [] {});
  auto* go = engine::GameObject::Create("Scenes");
  engine::DontDestroyOnLoad(*go);  // kept alive across the loads
  auto* manager = go->AddComponent<Orvane::SceneManager>();
  EXPECT_EQ(Orvane::SceneManager::INSTANCE, manager);
  struct Step {
    std::string action;  // "change X", "back" or "reload"
    std::string loaded;
    std::string oldScene, currentScene;
  };
  // The manager remembers one earlier scene and keeps no stack. Going back swaps old and current,
  // so from B with A before it, two backs give A and then B again. A reload changes neither field.
  // Changing to B while in B makes both fields B, and going back from there leads to Splash.
  const Step steps[] = {
      {"change A", "A", "Splash", "A"},
      {"back", "Splash", "A", "Splash"},  // right after the first change: "Splash"
      {"change A", "A", "Splash", "A"},
      {"change B", "B", "A", "B"},
      {"back", "A", "B", "A"},
      {"back", "B", "A", "B"},
      {"reload", "B", "A", "B"},
      {"change B", "B", "B", "B"},
      {"back", "Splash", "B", "Splash"},  // nothing to go back to: "Splash"
  };
  int loads = 0;
  engine::SceneManager::AddSceneLoadedListener([&](engine::Scene&) { ++loads; });
  for (const auto& s : steps) {
    // "change " is seven characters long, so substr(7) below leaves the scene's name: "change A"
    // gives "A".
    if (s.action == "back")
      manager->BackScene();
    else if (s.action == "reload")
      manager->ReloadScene();
    else
      manager->ChangeScene(s.action.substr(7));
    // The flag rises inside the call itself, before the load has happened, and a reload does not
    // raise it.
    EXPECT_EQ(manager->isChangeScene, s.action != "reload") << s.action;
    int before = loads;
    world.Step(4);
    EXPECT_EQ(loads, before + 1) << s.action;
    EXPECT_EQ(Active(), s.loaded) << s.action;
    EXPECT_EQ(manager->oldScene, s.oldScene) << s.action;
    EXPECT_EQ(manager->currentScene, s.currentScene) << s.action;
    EXPECT_FALSE(manager->isChangeScene) << s.action << ": cleared after the physics step that saw the load";
  }
  // The listener refers to the local counter, so it has to go before the function returns.
  engine::SceneManager::ClearSceneLoadedListeners();
}

// The expected moment is the larger of the 3 s minimum and the start-up's return: 0 gives 3 and 5
// gives 5. A start-up that throws keeps the splash from ever moving on.
TEST_F(SdkScenesTest, SplashMovesOnAtTheLaterOfItsMinimumTimeAndTheStartUp) {
  struct Case {
    const char* name;
    double startUpReturnsAt;  // game seconds; < 0: never returns
    double loadedBy;          // < 0: never loads
  };
  const Case cases[] = {
      {"start-up returns at once", 0, 3},
      {"start-up returns after 5 s", 5, 5},
      {"start-up raises its error", -1, -1},
  };
  for (const auto& c : cases) {
    testing_support::TestWorld w;
    engine::SceneManager::ClearScenes();
    // Takes the first place in the list, which makes One the second scene, and only One counts its
    // loads.
    engine::SceneManager::AddScene("Zero", [] {});
    int homeLoads = 0;
    engine::SceneManager::AddScene("One", [&homeLoads] { ++homeLoads; });
    // Keeps the completion callback of a slow start-up, so that the loop below can call it at the
    // chosen time.
    std::function<void()> returned;
    // Installed before the component is added, so that the splash cannot run the default start-up.
    Orvane::SplashScene::startUp = [&](std::function<void()> done) {
      if (c.startUpReturnsAt < 0) throw std::runtime_error("You must config Adjust in OrvaneConfig file!");
      if (c.startUpReturnsAt == 0) return done();
      returned = std::move(done);
    };
    auto* go = engine::GameObject::Create("Splash");
    engine::DontDestroyOnLoad(*go);  // lives on, so a second load would show
    auto* splash = go->AddComponent<Orvane::SplashScene>();
    EXPECT_EQ(splash->timeLoading, 3.f);
    double start = engine::Time::timeAsDouble();
    double loadedAt = -1;
    // Runs the full ten seconds even after the scene has loaded, so that a second request would
    // show in homeLoads.
    while (engine::Time::timeAsDouble() - start < 10) {
      // The exchange empties the holder before the callback runs, so it is called once although
      // the time condition stays true on later frames.
      if (returned && engine::Time::timeAsDouble() - start >= c.startUpReturnsAt) std::exchange(returned, nullptr)();
      w.Step();
      if (loadedAt < 0 && homeLoads > 0) loadedAt = engine::Time::timeAsDouble() - start;
    }
    if (c.loadedBy < 0) {
      EXPECT_EQ(homeLoads, 0) << c.name;
      continue;
    }
    EXPECT_EQ(homeLoads, 1) << c.name << ": asked once";
    // The small allowance absorbs rounding in the summed frame times.
    EXPECT_GE(loadedAt, c.loadedBy - 1e-6) << c.name;
    EXPECT_LE(loadedAt, c.loadedBy + 0.1) << c.name << ": the async load takes two frames";
  }
}

class SdkTestSceneTest : public sdktest::EventLogTest {
 protected:
  void SetUp() override {
    EventLogTest::SetUp();
    MediationService::Reset();
    // Short times, in seconds: an ad can be ready about 0.6 s after the start, well within the 10
    // s the tests wait, and a shown one ends after 2 s.
    engine::MediationSettings s;
    s.initializeDelay = 0.1f;
    s.loadDelay = 0.5f;
    s.fillRate = 1.f;
    s.interstitialSeconds = 2.f;
    s.rewardedSeconds = 2.f;
    MediationService::SetSettings(s);
    Orvane::OrvaneAppOpenManager::needShowAppOpenFirst = false;
    // A device that first opened long ago: past the interstitial's start delay.
    engine::PlayerPrefs::SetString(Orvane::OrvaneSdk::PREF_TIME_FIRST_OPEN,
                                   std::to_string(Orvane::AppUtils::CurrentTimeSeconds() - 100000));
    engine::SceneManager::ClearScenes();
    Orvane::SdkScenes::Register();
    // Loading this scene runs the SDK start-up, so the stored first-open time and the mediation
    // settings must be in place before this line.
    engine::SceneManager::LoadScene(Orvane::SdkScenes::kTest);
    world.Step(2);
  }
  void TearDown() override {
    // The manager is let go before the mediation service it works with is reset.
    Orvane::OrvaneAdsSdk::s_adsManager.reset();
    MediationService::Reset();
    engine::AttributionService::Reset();
    EventLogTest::TearDown();
  }
  // Steps until the condition holds or the given seconds of game time are over, then asks once
  // more, so a condition met in the last step still counts and a timeout returns false. Unscaled
  // time keeps the limit moving even while the time scale is zero.
  template <class F>
  bool StepUntil(F done, double seconds) {
    double end = engine::Time::unscaledTimeAsDouble() + seconds;
    while (!done() && engine::Time::unscaledTimeAsDouble() < end) world.Step();
    return done();
  }
  // Valid only once SetUp has loaded the scene, as INSTANCE is followed without a check.
  OrvaneTest::TestScene& scene() { return *OrvaneTest::TestScene::INSTANCE; }
};

TEST_F(SdkTestSceneTest, BothButtonsShowTheAdvertisementStandIn) {
  ASSERT_EQ(Active(), Orvane::SdkScenes::kTest);
  ASSERT_TRUE(Orvane::OrvaneSdk::isInitialized);
  EXPECT_TRUE(Orvane::RemoteConfig::isTestMode);
  // The fan-out object carries both back ends, in component order.
  ASSERT_NE(OrvaneLogger::Instance(), nullptr);
  // Stops the test on a wrong size, because the next two lines index into the list.
  ASSERT_EQ(OrvaneLogger::Instance()->loggers.size(), 2u);
  EXPECT_NE(dynamic_cast<FirebaseLogger*>(OrvaneLogger::Instance()->loggers[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<AdjustLogger*>(OrvaneLogger::Instance()->loggers[1].get()), nullptr);

  // Loading takes frames, so the button is tapped only after the ad reports that it is ready.
  ASSERT_TRUE(StepUntil([] { return Orvane::OrvaneAdsSdk::IsInterstitialReady(); }, 10));
  testing_support::Tap(world, *scene().btnTestShowInterstitial);
  auto shown = MediationService::ShownAd();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->format, MediationFormat::Interstitial);
  // A headless run closes it when its countdown ends.
  ASSERT_TRUE(StepUntil([] { return !MediationService::ShownAd(); }, 5));

  ASSERT_TRUE(StepUntil([] { return Orvane::OrvaneAdsSdk::IsRewardedReady(); }, 10));
  testing_support::Tap(world, *scene().btnTestShowRewarded);
  shown = MediationService::ShownAd();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->format, MediationFormat::Rewarded);
  // One show call for each tap, so closing the interstitial did not lead to another.
  EXPECT_EQ(MediationService::CallsStartingWith("show INTER").size(), 1u);
  EXPECT_EQ(MediationService::CallsStartingWith("show REWARDED").size(), 1u);
}

TEST_F(SdkTestSceneTest, RewardedButtonSendsItsPlacementAndNothingElse) {
  world.StepSeconds(1);  // past the event throttle's first 0.3 s
  // Swaps in an ads manager that records its calls, so the test itself decides when the
  // advertisement closes and with what result.
  auto fake = InstallManager();
  testing_support::Tap(world, *scene().btnTestShowRewarded);
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"ShowRewarded"}));
  // Moves past the 0.3 s throttle started by the SHOW event; otherwise the COMPLETE event would be
  // dropped.
  world.StepSeconds(1);
  fake->CloseRewarded(true);
  world.Step(5);
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"ShowRewarded"})) << "nothing when the result comes back";
  std::vector<std::string> ads;
  for (const auto& t : server->Targets())
    if (t.rfind(EventPrefix("log_ads"), 0) == 0) ads.push_back(t.substr(EventPrefix("log_ads").size()));
  // One tap gives two events, SHOW when the ad opens and COMPLETE when it closes with true. The
  // space in the placement is sent as a plus sign.
  EXPECT_EQ(ads, (std::vector<std::string>{
                     "?type=REWARDED&state=SHOW&placement=Test+Rewarded&countPlay=_i0",
                     "?type=REWARDED&state=COMPLETE&placement=Test+Rewarded&countPlay=_i0",
                 }));
  // The two buttons that do nothing.
  testing_support::Tap(world, *scene().btnTestShowCollap);
  testing_support::Tap(world, *scene().btnTestHideCollap);
  // Still the single ShowRewarded from before, so neither of these buttons reached the manager.
  EXPECT_EQ(fake->calls.size(), 1u);
}

}  // namespace
