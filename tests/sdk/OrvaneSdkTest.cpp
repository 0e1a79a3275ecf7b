/*
 * Exercises the static SDK facade from two sides. One fixture marks the SDK as initialized by hand
 * and compares the request targets that reach an event-log server; the other runs the real
 * start-up against the engine's analytics, attribution and remote-config services, then reads
 * their log files, the captured log lines and the static state left behind. Much of that state
 * belongs to the whole process, so the fixtures set or clear it around the tests. Sent events and
 * the start-up's remote values arrive only while the test world is stepped, which is why the
 * checks on them come after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "EventLogFixture.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/RemoteConfigService.h"
#include "sdk/SdkConfigError.h"
#include "sdk/analytic/FirebaseManager.h"

namespace {

using Orvane::GameLoggerAdsState;
using Orvane::GameLoggerAdsType;
using Orvane::GameLoggerLevelPlayState;
using Orvane::OrvaneSdk;

// A file that cannot be opened gives an empty list, just like an empty file, so a check for no
// lines also holds when the service has not created its log.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Facade events as the event-log server receives them.
class OrvaneSdkEventsTest : public sdktest::EventLogTest {
 protected:
  void SetUp() override {
    EventLogTest::SetUp();
    StartLog();
    // Set by hand, so that events pass the initialization gate without a start-up and its services
    // running.
    OrvaneSdk::isInitialized = true;
    world.StepSeconds(1);  // past the throttles' first 0.3 s
  }
  // Steps three frames so that pending requests reach the server, then returns what follows the
  // event's prefix in each matching target, in arrival order. The server's list is read and not
  // emptied: a second call for another event still finds targets that arrived before the first
  // call.
  std::vector<std::string> Sent(const std::string& event) {
    world.Step(3);
    std::vector<std::string> out;
    for (const auto& t : server->Targets())
      if (t.rfind(EventPrefix(event), 0) == 0) out.push_back(t.substr(EventPrefix(event).size()));
    return out;
  }
};

// Integers travel with the mark _i and doubles with _d, while strings go bare. A countPlay given
// by the caller keeps its place but loses its value: {"countPlay", 99, "x", 1.5} is sent as
// countPlay=_i4, then x, then eventName, because the facade writes its own count of 4 over the 99.
TEST_F(OrvaneSdkEventsTest, LogEventAppendsEventNameAndCountPlayKeepingTypes) {
  OrvaneSdk::countPlay = 4;
  OrvaneSdk::LogEvent("rebirth", {"rebirth", 3});
  OrvaneSdk::LogEvent("empty", {});
  OrvaneSdk::LogEvent("dup", {"countPlay", int64_t{99}, "x", 1.5});
  // Direct sends run side by side, so their arrival order is free.
  auto sent = Sent("log_evt");
  std::sort(sent.begin(), sent.end());
  // Written in sorted order to match the sort above, so a new entry belongs where its text sorts
  // and not where it was logged.
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "?countPlay=_i4&x=_d1.5&eventName=dup",
                      "?eventName=empty&countPlay=_i4",
                      "?rebirth=_i3&eventName=rebirth&countPlay=_i4",
                  }));
}

// The second ad event comes 0.2 s after the first, inside the 0.3 s window, and is dropped. The
// third comes at 0.4 s and passes because the window is still measured from the first; had the
// dropped call moved lastTimeLogAds, the third would be only 0.2 s late and be dropped too.
TEST_F(OrvaneSdkEventsTest, AdsAndPlayEventsAreThrottledIndependently) {
  engine::AnalyticsService::Reset();
  // With this flag up, ad events that pass the throttle are also written to analytics, which the
  // end of the test reads.
  Orvane::FirebaseManager::firebaseInitialized = true;
  OrvaneSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, "BtnBuyPet", {});
  float passed = OrvaneSdk::lastTimeLogAds;
  world.StepSeconds(0.2);
  OrvaneSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, "Steal", {});  // dropped
  EXPECT_EQ(OrvaneSdk::lastTimeLogAds, passed);
  OrvaneSdk::LogPlay(GameLoggerLevelPlayState::WIN, {});  // its own throttle
  world.StepSeconds(0.2);
  OrvaneSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::COMPLETE, "Steal", {"k", 1});
  // The caller's own parameters lead and the facade's follow, so k stands before type in the
  // second target.
  EXPECT_EQ(Sent("log_ads"), (std::vector<std::string>{
                                 "?type=INTERSTITIAL&state=SHOW&placement=BtnBuyPet&countPlay=_i0",
                                 "?k=_i1&type=REWARDED&state=COMPLETE&placement=Steal&countPlay=_i0",
                             }));
  // WIN leaves countPlay at 0; it is PLAY that raises it, as the test of counting without logging
  // shows.
  EXPECT_EQ(Sent("log_play"), (std::vector<std::string>{"?countPlay=_i0&state=WIN"}));
  auto analytics = ReadLines(engine::AnalyticsService::LogPath());
  // Two lines for three ad calls, so the throttle holds back the analytics copy as well. The
  // analytics name joins state and type in lower case: SHOW and INTERSTITIAL become
  // ad_show_interstitial.
  ASSERT_EQ(analytics.size(), 2u);
  EXPECT_NE(analytics[0].find(R"("event":"ad_show_interstitial")"), std::string::npos);
  EXPECT_NE(analytics[0].find(R"("params":{"success":1})"), std::string::npos);
  EXPECT_NE(analytics[1].find(R"("event":"ad_complete_rewarded")"), std::string::npos);
  // The flag outlives the test object, so it is put back for the tests that follow.
  Orvane::FirebaseManager::firebaseInitialized = false;
}

// The throttle compares against a last time of 0, so at 0.25 s the elapsed time is under 0.3 s and
// the event is dropped although none came before it. The clock is set directly because SetUp has
// already moved it past that window.
TEST_F(OrvaneSdkEventsTest, AdsEventInTheFirstThirdOfASecondIsDropped) {
  OrvaneSdk::lastTimeLogAds = 0;
  engine::Time::state().unscaledTime = 0.25;
  OrvaneSdk::LogAds(GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::SHOW, "AppOpen", {});
  EXPECT_TRUE(Sent("log_ads").empty());
}

// LogPlay raises the count and stores it in the preferences before it asks whether logging is on.
// The first PLAY therefore sends nothing but still counts, and the first one that is sent carries
// _i2.
TEST_F(OrvaneSdkEventsTest, PlayIsCountedEvenWhenLoggingIsOff) {
  Remote().logEnable = false;
  OrvaneSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {});
  EXPECT_EQ(OrvaneSdk::countPlay, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(OrvaneSdk::PREF_COUNT_PLAY), 1);
  OrvaneSdk::LogEvent("rebirth", {"rebirth", 2});
  EXPECT_TRUE(Sent("log_play").empty());
  EXPECT_TRUE(Sent("log_evt").empty());

  Remote().logEnable = true;
  // Longer than the throttle window, so the second PLAY goes out whether or not the silent one
  // started that window.
  world.StepSeconds(0.5);
  OrvaneSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {});
  EXPECT_EQ(Sent("log_play"), (std::vector<std::string>{"?countPlay=_i2&state=PLAY"}));
}

// Without a configuration record the gate rests on isInitialized alone: a and the second purchase
// pass while it is true, b and the first purchase are dropped while it is false.
TEST_F(OrvaneSdkEventsTest, GatesNeedInitializationOnlyWhenRemoteConfigIsAbsent) {
  Orvane::RemoteConfig::CONFIG.reset();
  OrvaneSdk::LogEvent("a", {});
  OrvaneSdk::isInitialized = false;
  OrvaneSdk::LogEvent("b", {});
  OrvaneSdk().LogIAP(1.99, "USD", "p");
  OrvaneSdk::isInitialized = true;
  OrvaneSdk().LogIAP(1.99, "USD", "com.x.y");
  EXPECT_EQ(Sent("log_evt"), (std::vector<std::string>{"?eventName=a&countPlay=_i0"}));
  EXPECT_EQ(Sent("log_iap"),
            (std::vector<std::string>{"?countPlay=_i0&localizedPrice=_d1.99&isoCurrencyCode=USD&productId=com.x.y"}));
}

// The start-up against the stand-in services.
class StartupTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The services and the Firebase flag keep their state between tests, so it is cleared before
    // the start-up reads it.
    engine::AnalyticsService::Reset();
    engine::AttributionService::Reset();
    engine::RemoteConfigService::Reset();
    Orvane::FirebaseManager::firebaseInitialized = false;
    // Every status would otherwise depend on the shipped defaults.
    Publish(R"({"logEnable":"false","blockAdsStr":"Steal"})");
  }
  void TearDown() override {
    Orvane::FirebaseManager::firebaseInitialized = false;
    engine::AnalyticsService::Reset();
    engine::RemoteConfigService::Reset();
    SdkTest::TearDown();
  }
  // Replaces the whole published text, so a test that publishes its own loses the values SetUp
  // wrote unless it repeats them. The temporary stream closes at the end of the statement, which
  // leaves the file complete on return. It has to run before the fetch that should see it.
  static void Publish(const std::string& json) { std::ofstream(engine::RemoteConfigService::OverridePath()) << json; }
  // Finds the first line whose whole text is equal, not one that merely contains it. SIZE_MAX
  // means there is no such line.
  static size_t IndexOf(const engine::LogCapture& log, const std::string& text) {
    auto lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text == text) return i;
    return SIZE_MAX;
  }
};

// InitOnStartup returns with isInitialized set while the configuration still holds its defaults.
// Only the later steps bring in the published logEnable of false, so code that runs right after
// the start-up sees default values.
TEST_F(StartupTest, ServicesStartInOrderAndRemoteValuesArriveOnTheMainThread) {
  engine::LogCapture log;
  OrvaneSdk::InitOnStartup();
  EXPECT_TRUE(OrvaneSdk::isInitialized);
  size_t init = IndexOf(log, "Orvane SDK RuntimeInit");
  size_t adjust = IndexOf(log, "AdjustManager Init");
  size_t firebase = IndexOf(log, "FirebaseManager Init");
  ASSERT_NE(init, SIZE_MAX);
  EXPECT_LT(init, adjust);
  EXPECT_LT(adjust, firebase);
  EXPECT_NE(engine::FindActive<OrvaneLog>(), nullptr) << "the event-log object exists";
  auto attribution = ReadLines(engine::AttributionService::LogPath());
  ASSERT_EQ(attribution.size(), 1u);
  EXPECT_NE(attribution[0].find(R"("appToken":"adjtok","environment":"production","logLevel":7)"), std::string::npos);
  EXPECT_TRUE(Remote().logEnable) << "the fetch completes later";

  world.Step(6);
  EXPECT_NE(IndexOf(log, "InitFirebase Success: Available"), SIZE_MAX);
  EXPECT_LT(IndexOf(log, "InitRemoteConfig"), IndexOf(log, "Firebase Fetching Data..."));
  EXPECT_FALSE(Remote().logEnable);
  // Steal comes from the text published in SetUp, as the default block list names test1 and test2
  // instead.
  EXPECT_TRUE(Remote().IsBlockAds("Steal")) << "decoded before anyone reads it";
  EXPECT_TRUE(Orvane::FirebaseManager::firebaseInitialized);
  auto analytics = ReadLines(engine::AnalyticsService::LogPath());
  ASSERT_FALSE(analytics.empty());
  EXPECT_NE(analytics[0].find(R"("event":"login")"), std::string::npos);
  auto settings = engine::RemoteConfigService::Settings();
  // Both settings are in milliseconds: a fetch may take 10 s, and 1 s must pass between fetches.
  EXPECT_EQ(settings.fetchTimeoutInMilliseconds, 10000);
  EXPECT_EQ(settings.minimumFetchIntervalInMilliseconds, 1000);
}

// The error leaves the start-up half done. The event-log object is there because it is made before
// the token is checked, while analytics, ads and the isInitialized flag come after the check and
// are not reached.
TEST_F(StartupTest, MissingAttributionTokenStopsBeforeAnalyticsAndAds) {
  Orvane::OrvaneConfig::s_config->adjustAppToken = "";
  engine::LogCapture log;
  try {
    OrvaneSdk::InitOnStartup();
    FAIL() << "expected SdkConfigError";
  } catch (const Orvane::SdkConfigError& e) {
    EXPECT_STREQ(e.what(), "You must config Adjust in OrvaneConfig file!");
  }
  // Gives a fetch, had one been started, the frames it needs to turn logEnable to the published
  // false.
  world.Step(6);
  EXPECT_FALSE(OrvaneSdk::isInitialized);
  EXPECT_NE(engine::FindActive<OrvaneLog>(), nullptr);
  EXPECT_EQ(IndexOf(log, "FirebaseManager Init"), SIZE_MAX);
  EXPECT_TRUE(Remote().logEnable) << "no remote configuration for the run";
  EXPECT_FALSE(engine::AttributionService::IsStarted());
  EXPECT_FALSE(Orvane::OrvaneAdsSdk::s_adsManager);
}

// An absent record is treated more mildly than an empty token: nothing is thrown and only
// attribution is left out. Clearing s_config is not enough, since the record can be loaded again
// from the resources, so the assets path is pointed at a folder without them.
TEST_F(StartupTest, MissingRecordLetsTheStartupGoOnWithoutAttribution) {
  Orvane::OrvaneConfig::s_config.reset();
  engine::Application::SetAssetsPath(world.dataDir());  // no resources there
  OrvaneSdk::InitOnStartup();
  // The path is shared by the whole process, so it goes back before anything else is checked.
  engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
  EXPECT_TRUE(OrvaneSdk::isInitialized);
  EXPECT_FALSE(engine::AttributionService::IsStarted());
}

// No entry, "0" and text that is not a number all count as a first launch, and the current time is
// stored. A usable time such as 1700000000 is kept and still reads the same in the preferences
// afterwards.
TEST_F(StartupTest, FirstOpenTimeIsStoredOnceAndBadTextCountsAsFirstLaunch) {
  struct Case {
    std::optional<std::string> stored;
    bool firstLaunch;
  };
  const Case cases[] = {{std::nullopt, true}, {"0", true}, {"garbage", true}, {"1700000000", false}};
  for (const auto& c : cases) {
    sdktest::ResetSdkState();
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetString(OrvaneSdk::PREF_TIME_FIRST_OPEN, *c.stored);
    engine::PlayerPrefs::SetInt(OrvaneSdk::PREF_COUNT_PLAY, 5);
    OrvaneSdk::InitOnStartup();
    int64_t expected = c.firstLaunch ? Orvane::AppUtils::CurrentTimeSeconds() : 1700000000;
    EXPECT_EQ(OrvaneSdk::timeFirstOpen, expected) << c.stored.value_or("<none>");
    EXPECT_EQ(engine::PlayerPrefs::GetString(OrvaneSdk::PREF_TIME_FIRST_OPEN), std::to_string(expected));
    // The start-up also loads the play count, here the 5 put into the preferences above.
    EXPECT_EQ(OrvaneSdk::countPlay, 5);
    // Each round's start-up makes its own event-log object, so the old one is destroyed and a
    // frame is stepped before the next round begins.
    engine::Destroy(&engine::FindActive<OrvaneLog>()->gameObject());
    world.Step();
  }
}

TEST_F(StartupTest, SecondStartupIsRefusedWithALine) {
  OrvaneSdk::InitOnStartup();
  // Capturing begins after the first start-up, so the log holds the lines of the refused call
  // alone.
  engine::LogCapture log;
  OrvaneSdk::InitOnStartup();
  EXPECT_EQ(IndexOf(log, "Orvane SDK RuntimeInit"), SIZE_MAX);
  EXPECT_TRUE(log.Contains("Orvane SDK already initialized"));
}

// One event is logged before the dependency check has answered and one after it has failed.
// Neither is written, and the login event is absent too, so the analytics file has no lines.
TEST_F(StartupTest, UnavailableAnalyticsKeepsDefaultsAndDropsEvents) {
  engine::AnalyticsService::SetDependencyStatus(engine::DependencyStatus::UnavailableMissing);
  engine::LogCapture log;
  OrvaneSdk::InitOnStartup();
  Orvane::FirebaseManager::Log("ad_show_rewarded");
  world.Step(6);
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_TRUE(Remote().logEnable);
  Orvane::FirebaseManager::Log("ad_show_rewarded");
  EXPECT_TRUE(ReadLines(engine::AnalyticsService::LogPath()).empty());
}

// Runs through three fetches: one that fails with nothing activated yet, one that succeeds, and
// one that fails after values were activated. Only the first ends in the defaults.
TEST_F(StartupTest, FailedFetchOnFirstRunGivesAllDefaultsAndLaterRunsKeepActivatedValues) {
  engine::RemoteConfigService::SetFetchFails(true);
  engine::LogCapture log;
  Remote().logEnable = false;  // whatever was there is replaced by a fresh default record
  OrvaneSdk::InitOnStartup();
  world.Step(6);
  EXPECT_TRUE(Remote().logEnable);
  // Being blocked here shows that the default record was also decoded, since its block list has no
  // effect until then.
  EXPECT_TRUE(Remote().IsBlockAds("test1"));
  EXPECT_TRUE(log.Contains("LoadRemoteConfig Complete: " + Orvane::RemoteConfig().ToJson()));

  // Values activated in one run are what a later run without network reads.
  engine::RemoteConfigService::SetFetchFails(false);
  // Fetches directly because a second InitOnStartup would be refused.
  Orvane::FirebaseManager::FetchDataAsync();
  world.Step(6);
  ASSERT_FALSE(Remote().logEnable);
  // Plays the part of a new run: the activated values outlive this reset, or the last check would
  // find the default of true.
  engine::RemoteConfigService::Reset();
  engine::RemoteConfigService::SetFetchFails(true);
  // A new record has logEnable at true, so the false found at the end can only come from the
  // activated values.
  Orvane::RemoteConfig::CONFIG = std::make_shared<Orvane::RemoteConfig>();
  Orvane::FirebaseManager::FetchDataAsync();
  world.Step(6);
  EXPECT_FALSE(Remote().logEnable);
}

// Conversion is all or nothing. "soon" is no number, so the valid logEnable in the same text is
// discarded with it and CONFIG still points to the same record as before the fetch.
TEST_F(StartupTest, RemoteValueThatDoesNotConvertDiscardsTheFetchWithAnError) {
  Publish(R"({"logEnable":"false","upAppVersion":"soon"})");
  engine::LogCapture log;
  OrvaneSdk::InitOnStartup();
  auto before = Orvane::RemoteConfig::CONFIG;
  world.Step(6);
  EXPECT_EQ(Orvane::RemoteConfig::CONFIG, before);
  EXPECT_TRUE(Remote().logEnable);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(log.Contains("LoadRemoteConfig Complete: ", engine::LogLevel::Info));
}

// One known key stands before the 300000 fillers and one after them, which makes 300002 keys.
// Reading the last one shows that the load got through the whole text.
TEST_F(StartupTest, ManyRemoteKeysLoadWithTheKnownOnesRead) {
  // 300k keys once took minutes on the main thread; bench/ measures the load.
  std::string text = R"({"logEnable":"false")";
  for (int i = 0; i < 300000; ++i) text += ",\"k" + std::to_string(i) + "\":\"" + std::to_string(i) + "\"";
  Publish(text + R"(,"upAppVersion":"7"})");
  OrvaneSdk::InitOnStartup();
  world.Step(6);
  EXPECT_FALSE(Remote().logEnable);
  EXPECT_EQ(Remote().upAppVersion, 7);
  EXPECT_EQ(engine::RemoteConfigService::Keys().size(), 300002u);
}

// A value that does not convert gives the caller's default, just as a missing key does: "x" read
// as an integer yields -1. Waiting on the fetch blocks until the values are active, so no frames
// are stepped.
TEST_F(StartupTest, RemoteValueGetters) {
  Publish(R"({"n":"12","f":"2.5","b":"true","s":"text","bad":"x"})");
  engine::RemoteConfigService::FetchAndActivateAsync().Wait();
  using Orvane::FirebaseManager;
  EXPECT_EQ(FirebaseManager::GetIntValueConfig("n", -1), 12);
  EXPECT_EQ(FirebaseManager::GetIntValueConfig("bad", -1), -1);
  EXPECT_EQ(FirebaseManager::GetFloatValueConfig("f", 0), 2.5f);
  EXPECT_TRUE(FirebaseManager::GetBoolValueConfig("b", false));
  EXPECT_EQ(FirebaseManager::GetStringValueConfig("s", "d"), "text");
  EXPECT_EQ(FirebaseManager::GetStringValueConfig("missing", "d"), "d");
}

// No frame is stepped, so the four callbacks must have run with a null result before their calls
// returned. The fifth request passes no callback at all, which has to be accepted.
TEST_F(StartupTest, RequestsAnswerAbsentAtOnceWithoutTheSocketLogger) {
  int answers = 0;
  OrvaneSdk::GetMyUserInfo({"a"}, [&](auto r) { answers += r == nullptr; });
  OrvaneSdk::GetTopRank(1, 10, {"a"}, [&](auto r) { answers += r == nullptr; });
  OrvaneSdk::GetNearbyMyRank(1, 2, 2, {"a"}, [&](auto r) { answers += r == nullptr; });
  OrvaneSdk::GetMyRank(1, {"a"}, [&](auto r) { answers += r == nullptr; });
  OrvaneSdk::GetMyRank(1, {"a"}, nullptr);
  EXPECT_EQ(answers, 4);
}

}  // namespace
