// The advertisement facade's events as the event-log server receives them, with the SDK started.
#include <gtest/gtest.h>

#include "EventLogFixture.h"

namespace {

using Orvane::OrvaneAdsSdk;

// Gives each case a started log client and a fake manager whose advertisements the test closes by
// hand, so the time between show and close is under its control.
class AdsFacadeEventsTest : public sdktest::EventLogTest {
 protected:
  void SetUp() override {
    EventLogTest::SetUp();
    StartLog();
    Orvane::OrvaneSdk::isInitialized = true;
    SetSinceFirstOpen(1000);  // past every start delay
    manager = InstallManager();
    StepToGameTime(100);
  }
  // log_ads queries so far, in the order they arrived.
  std::vector<std::string> AdsEvents() {
    world.Step(3);
    std::vector<std::string> out;
    // Keeps only targets that start with the log_ads path of this client and cuts that path off,
    // which leaves the bare query for comparison and drops the session request.
    for (const auto& t : server->Targets())
      if (t.rfind(EventPrefix("log_ads"), 0) == 0) out.push_back(t.substr(EventPrefix("log_ads").size()));
    return out;
  }
  // Past the 0.3 s unscaled throttle of advertisement events.
  void PastThrottle() { world.StepSeconds(0.4); }
  std::shared_ptr<sdktest::FakeAdsManager> manager;
};

TEST_F(AdsFacadeEventsTest, ShowCompleteAndFailRecordsCarryTypePlacementAndParameters) {
  OrvaneAdsSdk::ShowAppOpen(nullptr);
  // Without this pause the close event would fall within the throttle and its COMPLETE record
  // would be missing.
  PastThrottle();
  manager->CloseAppOpen();
  world.StepSeconds(31);  // the app-open's mark spaces the interstitial
  ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial(nullptr, "BtnBuyPet", {"k", 1}));
  PastThrottle();
  manager->CloseInterstitial();
  PastThrottle();
  OrvaneAdsSdk::ShowRewarded(nullptr, "BtnSteal", {"x", "y z"});
  PastThrottle();
  manager->CloseRewarded(true);
  PastThrottle();
  OrvaneAdsSdk::ShowRewarded(nullptr, "BtnSteal", {});
  PastThrottle();
  manager->CloseRewarded(false);
  // The caller's parameters come first in the query. Integers carry the prefix _i, so 1 is sent as
  // _i1, and the space in "y z" is sent as a plus. A rewarded advertisement closed with false is
  // recorded as FAIL.
  EXPECT_EQ(AdsEvents(), (std::vector<std::string>{
                             "?type=OPEN_ADS&state=SHOW&placement=AppOpen&countPlay=_i0",
                             "?type=OPEN_ADS&state=COMPLETE&placement=AppOpen&countPlay=_i0",
                             "?k=_i1&type=INTERSTITIAL&state=SHOW&placement=BtnBuyPet&countPlay=_i0",
                             "?k=_i1&type=INTERSTITIAL&state=COMPLETE&placement=BtnBuyPet&countPlay=_i0",
                             "?x=y+z&type=REWARDED&state=SHOW&placement=BtnSteal&countPlay=_i0",
                             "?x=y+z&type=REWARDED&state=COMPLETE&placement=BtnSteal&countPlay=_i0",
                             "?type=REWARDED&state=SHOW&placement=BtnSteal&countPlay=_i0",
                             "?type=REWARDED&state=FAIL&placement=BtnSteal&countPlay=_i0",
                         }));
}

TEST_F(AdsFacadeEventsTest, ThrottledCloseIsNotSent) {
  OrvaneAdsSdk::ShowRewarded(nullptr, "BtnSteal", {});
  world.StepSeconds(0.1);
  manager->CloseRewarded(true);  // within 0.3 s of the show event
  EXPECT_EQ(AdsEvents(), (std::vector<std::string>{"?type=REWARDED&state=SHOW&placement=BtnSteal&countPlay=_i0"}));
}

TEST_F(AdsFacadeEventsTest, FreeAdsAndBlockedPlacementsSendNothing) {
  Remote().blockAdsStr = "Blocked";
  Remote().DecodeData();
  // Optional, so that a callback that never ran differs from one that reported false.
  std::optional<bool> reward;
  OrvaneAdsSdk::ShowInterstitial(nullptr, "Blocked", {});
  PastThrottle();
  OrvaneAdsSdk::ShowRewarded([&](bool ok) { reward = ok; }, "Blocked", {});
  // A blocked placement still grants the reward, and does so within the call.
  EXPECT_EQ(reward, true);
  PastThrottle();
  Orvane::OrvaneConfig::CONFIG().freeAds = true;
  // This placement is not on the blocked list, so only freeAds can hold the advertisement back.
  OrvaneAdsSdk::ShowInterstitial(nullptr, "BtnBuyPet", {});
  PastThrottle();
  // Cleared so that the earlier true cannot pass for an answer to the next call.
  reward.reset();
  OrvaneAdsSdk::ShowRewarded([&](bool ok) { reward = ok; }, "BtnSteal", {});
  EXPECT_EQ(reward, true);
  PastThrottle();
  EXPECT_TRUE(manager->calls.empty());
  EXPECT_TRUE(AdsEvents().empty());
}

}  // namespace
