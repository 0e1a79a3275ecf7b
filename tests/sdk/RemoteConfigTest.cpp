/*
 * Checks how a remote-config record turns texts into decisions about ad timing, blocked placements
 * and the app version. FromRemoteValues converts flat texts into typed fields, and DecodeData then
 * turns two of those texts into the block set and the AdsConfig that the getters consult. Some
 * answers also depend on statics, such as the cached version code, abTestId and the test-mode
 * flag, so the tests set these before they ask.
 */
#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "sdk/analytic/FirebaseManager.h"

namespace {

using Orvane::AdsConfig;
using Orvane::AppUtils;
using Orvane::OrvaneSdk;
using Orvane::RemoteConfig;

class RemoteConfigTest : public sdktest::SdkTest {};

// Starts are seconds after the first open, and each spacing belongs to the start with the same
// index. An absent list and an empty one are separate cases, though both lead to 60.
struct SpacingCase {
  std::optional<std::vector<float>> starts;
  std::optional<std::vector<float>> spacings;
  int64_t sinceFirstOpen;
  float expected;
};

// The walk goes from the last start to the first and stops at the first one the elapsed time
// strictly exceeds. With starts 60 and 300, second 301 stops at index 1 and gives 22, while second
// 300 falls through to index 0 and gives 30. If no start has passed, or either list is missing or
// empty, the answer is 60.
TEST_F(RemoteConfigTest, InterstitialSpacingFollowsTheScheduleWalkedFromTheEnd) {
  using V = std::vector<float>;
  const SpacingCase cases[] = {
      {V{60, 300}, V{30, 22}, 30, 60},   // before the first stage
      {V{60, 300}, V{30, 22}, 60, 60},   // a boundary counts only once passed
      {V{60, 300}, V{30, 22}, 61, 30},
      {V{60, 300}, V{30, 22}, 300, 30},
      {V{60, 300}, V{30, 22}, 301, 22},
      {V{60, 300}, V{30}, 400, 30},          // index cut to the last spacing
      {V{60}, V{30, 22, 10}, 400, 30},       // extra spacings ignored
      {V{300, 60}, V{10, 20}, 100, 20},      // walk from the end stops at index 1
      {V{300, 60}, V{10, 20}, 400, 20},
      {V{}, V{30, 22}, 400, 60},
      {V{60, 300}, V{}, 400, 60},
      {std::nullopt, V{30, 22}, 400, 60},
      {V{60, 300}, std::nullopt, 400, 60},
  };
  for (const auto& c : cases) {
    AdsConfig ads;
    ads.listTimeStartToShowInterstitial = c.starts;
    ads.listTimeBetweenShowInterstitial = c.spacings;
    Remote().adsConfig = ads;
    SetSinceFirstOpen(c.sinceFirstOpen);
    EXPECT_EQ(Remote().GetTimeBetweenShowInterstitial(), c.expected) << "at " << c.sinceFirstOpen;
  }
  // With no ads configuration the two interstitial getters fall back on 60, unlike the banner,
  // MREC and app-open delays, which fall back on 0.
  Remote().adsConfig.reset();
  EXPECT_EQ(Remote().GetTimeBetweenShowInterstitial(), 60);
  EXPECT_EQ(Remote().GetTimeStartToShowInterstitial(), 60);
}

TEST_F(RemoteConfigTest, BlockListDecodesTrimmedItemsAndMatchesExactly) {
  // The first record is not decoded: nothing is blocked although its text names test1, test2.
  EXPECT_FALSE(Remote().IsBlockAds("test1"));

  // An empty object changes no field, so this record holds the default texts, and decoding alone
  // makes test1 and test2 count.
  auto fetched = RemoteConfig::FromRemoteValues("{}");
  fetched->DecodeData();
  EXPECT_TRUE(fetched->IsBlockAds("test1"));
  EXPECT_TRUE(fetched->IsBlockAds("test2"));

  RemoteConfig rc;
  // Splitting at commas and trimming gives a, b and an empty item, which is why an empty placement
  // is blocked while an absent one is not. The placement asked about is not trimmed, so " a" does
  // not match.
  rc.blockAdsStr = "  a ,\tb ,,";
  rc.DecodeData();
  const std::pair<std::optional<std::string_view>, bool> cases[] = {
      {"a", true}, {"b", true}, {"", true}, {" a", false}, {"A", false}, {"test1", false}, {std::nullopt, false},
  };
  for (const auto& [placement, blocked] : cases)
    EXPECT_EQ(rc.IsBlockAds(placement), blocked) << (placement ? std::string(*placement) : "<absent>");

  rc.blockAdsStr = "";  // an empty text leaves the set as it was
  rc.DecodeData();
  EXPECT_TRUE(rc.IsBlockAds("a"));
}

// Decodes one record four times, from a partial object, an empty one, null and a cut-off text.
// Each result replaces the one before instead of being merged into it.
TEST_F(RemoteConfigTest, AdsConfigTextDecoding) {
  engine::LogCapture log;
  RemoteConfig rc;

  rc.adsConfigStr = R"({"timeStartToShowBanner":12,"listTimeStartToShowInterstitial":[90]})";
  rc.DecodeData();
  ASSERT_TRUE(rc.adsConfig);
  EXPECT_EQ(rc.GetTimeStartToShowBanner(), 12);
  EXPECT_EQ(rc.GetTimeStartToShowInterstitial(), 90);
  EXPECT_EQ(rc.GetTimeBetweenShowBannerCollapsible(), 30);  // missing members keep defaults
  EXPECT_TRUE(rc.adsConfig->showAppOpenFirst);

  // The 12 and 90 of the previous text must not linger: an empty object gives a configuration made
  // of defaults.
  rc.adsConfigStr = "{}";
  rc.DecodeData();
  ASSERT_TRUE(rc.adsConfig);
  EXPECT_EQ(rc.adsConfig->listTimeBetweenShowInterstitial, (std::vector<float>{30, 22}));
  EXPECT_EQ(rc.GetTimeStartToShowInterstitial(), 60);

  // A JSON null is valid input that removes the configuration, so it writes no error line.
  rc.adsConfigStr = "null";
  rc.DecodeData();
  EXPECT_FALSE(rc.adsConfig);
  // At 1000 s the default schedule would answer 22, so the 60 below shows that no schedule is in
  // use.
  SetSinceFirstOpen(1000);
  EXPECT_EQ(rc.GetTimeStartToShowBanner(), 0);
  EXPECT_EQ(rc.GetTimeStartToShowMREC(), 0);
  EXPECT_EQ(rc.GetTimeStartToShowAppOpen(), 0);
  EXPECT_EQ(rc.GetTimeStartToShowInterstitial(), 60);
  EXPECT_EQ(rc.GetTimeBetweenShowInterstitial(), 60);
  EXPECT_FALSE(rc.IsShowAppOpenFirst());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // A text that does not parse logs one error and installs a default configuration, so the null
  // result of the previous decode does not remain.
  rc.adsConfigStr = R"({"timeStartToShowBanner":)";
  rc.DecodeData();
  ASSERT_TRUE(rc.adsConfig);
  EXPECT_EQ(rc.GetTimeStartToShowBanner(), 0);
  EXPECT_EQ(rc.adsConfig->listTimeStartToShowInterstitial, (std::vector<float>{60, 300}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(RemoteConfigTest, TestModeZeroesDelaysAndSpacingOnly) {
  AdsConfig ads;
  ads.timeStartToShowBanner = 5;
  Remote().adsConfig = ads;
  Remote().blockAdsStr = "x";
  Remote().DecodeData();
  Orvane::AppUtils::versionTextOverride.emplace("1.7");
  Remote().upAppVersion = 1;
  // Past the start at 60 but not the one at 300, so the normal spacing is 30 and the zero seen
  // later must come from test mode.
  SetSinceFirstOpen(100);
  ASSERT_EQ(Remote().GetTimeBetweenShowInterstitial(), 30);
  ASSERT_TRUE(Remote().IsUpAppVersion());

  Remote().SetTestMode();
  EXPECT_TRUE(RemoteConfig::isTestMode);
  EXPECT_EQ(Remote().GetTimeStartToShowInterstitial(), 0);
  EXPECT_EQ(Remote().GetTimeBetweenShowInterstitial(), 0);
  EXPECT_EQ(Remote().GetTimeStartToShowBanner(), 0);
  EXPECT_FALSE(Remote().IsShowAppOpenFirst());
  EXPECT_TRUE(Remote().IsUpAppVersion());
  EXPECT_TRUE(Remote().IsBlockAds("x"));
  EXPECT_TRUE(Remote().stealByRewarded);
}

struct VersionCase {
  std::optional<std::string> text;
  int32_t abTestId;
  int32_t expected;
  bool errorLine;
};

// When abTestId is set, the code is the version's number times 1000 plus the id: "1.7" with id 3
// gives 7 * 1000 + 3 = 7003, and -1 leaves the plain 7. Input that cannot be used gives 1 and logs
// one error.
TEST_F(RemoteConfigTest, VersionCodeTable) {
  const VersionCase cases[] = {
      {"1.7", -1, 7, false},   {"2.5", -1, 5, false},    {"1.2.3", -1, 2, false}, {"3.1.4", -1, 1, true},
      {"1", -1, 1, true},      {"1.7", 3, 7003, false},  {"1.5", 5, 5005, false}, {"2.0.1", -1, 1, true},
      {"1.x", -1, 1, true},    {std::nullopt, -1, 1, true},
      {"1.3000000", 5, 1, true},  // 3000000005 does not fit 32 bits
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    // Without this the 7 cached by the first case would answer for the cases after it.
    AppUtils::appVersion = -1;
    OrvaneSdk::abTestId = c.abTestId;
    // emplace puts an override in place even when the case has no text, which makes the version
    // text itself absent and not merely the override.
    AppUtils::versionTextOverride.emplace(c.text);
    EXPECT_EQ(AppUtils::GetAppVersion(), c.expected) << c.text.value_or("<absent>");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errorLine ? 1u : 0u) << c.text.value_or("<absent>");
    if (c.errorLine) {
      EXPECT_EQ(AppUtils::appVersion, -1) << "a failure is not cached";
    }
  }
}

// The new id and text would give 9002, but the first answer stays. The id therefore has to be set
// before anything asks for the version.
TEST_F(RemoteConfigTest, VersionCodeIsCachedOnceComputed) {
  AppUtils::versionTextOverride.emplace("1.7");
  EXPECT_EQ(AppUtils::GetAppVersion(), 7);
  OrvaneSdk::SetAbTestId(2);
  AppUtils::versionTextOverride.emplace("1.9");
  EXPECT_EQ(AppUtils::GetAppVersion(), 7);
}

// The gate holds when upAppVersion is above zero and the current code has reached it. Code 7
// passes for 7 and 6 but not for 8, while 0 and -1 turn the gate off although 7 is larger.
TEST_F(RemoteConfigTest, VersionGate) {
  AppUtils::versionTextOverride.emplace("1.7");
  const std::pair<int32_t, bool> cases[] = {{7, true}, {6, true}, {8, false}, {0, false}, {-1, false}};
  for (const auto& [up, held] : cases) {
    Remote().upAppVersion = up;
    EXPECT_EQ(Remote().IsUpAppVersion(), held) << up;
  }
  // A malformed version compares as 1.
  AppUtils::appVersion = -1;
  AppUtils::versionTextOverride.emplace("3.1.4");
  Remote().upAppVersion = 1;
  EXPECT_TRUE(Remote().IsUpAppVersion());
}

// Letter case and surrounding spaces do not matter, unknown keys are skipped and missing ones keep
// their defaults.
TEST_F(RemoteConfigTest, RemoteValuesConvertFromTexts) {
  auto rc = RemoteConfig::FromRemoteValues(
      R"({"logEnable":"false","upAppVersion":" 12 ","enableFullSlot":"True","stealByRewarded":"FALSE",)"
      R"("blockAdsStr":"x","unknownKey":"1"})");
  EXPECT_FALSE(rc->logEnable);
  EXPECT_EQ(rc->upAppVersion, 12);
  EXPECT_TRUE(rc->enableFullSlot);
  EXPECT_FALSE(rc->stealByRewarded);
  EXPECT_TRUE(rc->enableRating);  // missing: default
  EXPECT_EQ(rc->blockAdsStr, "x");
  EXPECT_FALSE(rc->adsConfigStr);

  // A word for a number, an unknown boolean, a number beyond 32 bits and an empty boolean each
  // make the whole conversion throw.
  for (const char* bad : {R"({"upAppVersion":"abc"})", R"({"logEnable":"maybe"})",
                          R"({"upAppVersion":"99999999999"})", R"({"enableRating":""})"})
    EXPECT_THROW(RemoteConfig::FromRemoteValues(bad), std::exception) << bad;
}

}  // namespace
