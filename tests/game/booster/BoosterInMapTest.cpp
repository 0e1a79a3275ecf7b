// Booster pads: the player's 2-second wait, the advertisement it asks for, and the pad's time away.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/ScriptedAds.h"
#include "game/logic/booster/BoosterInMap.h"
#include "game/logic/booster/BoosterTemplate.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/character/bot/Bot.h"
#include "game/room/PetWorld.h"

namespace {

using namespace pet_world;
using game_test::ResetAdStatics;
using game_test::ScriptedAds;
using Mode = ScriptedAds::Rewarded;

// Moves characters on and off a pad by setting their positions and lets physics report the entry
// and exit. The player's entry starts a 2 s fill, a full fill asks for a rewarded advertisement,
// and the reward hides the pad for a time. The scripted manager decides how the request ends, and
// the tests read the fill, the number of requests and whether the pad is active. Since bodies
// follow a frame late, times are checked with a small margin on either side.
class BoosterInMapTest : public PetWorldTest {
 protected:
  void SetUp() override {
    PetWorldTest::SetUp();
    ResetAdStatics();
    ads = std::make_shared<ScriptedAds>();
    Orvane::OrvaneAdsSdk::s_adsManager = ads;
    BuildMap();
    pad = MakePad(BoosterType::UP_SPEED);
    world.Step();
  }
  void TearDown() override {
    // The advertisement manager and the configuration are static, so they would carry over into
    // the next test if they were not cleared.
    ResetAdStatics();
    Orvane::OrvaneConfig::s_config.reset();
    PetWorldTest::TearDown();
  }

  // Instantiate wants the game object back, so the pad component is passed out through a captured
  // local. The world owns the pad, and the pointer is good only until the pad is destroyed.
  BoosterInMap* MakePad(BoosterType type) {
    BoosterInMap* made = nullptr;
    engine::Instantiate([&](Transform* parent) {
      made = BoosterTemplate::BuildPad(parent, "Booster", type, kPadAt);
      return &made->gameObject();
    });
    return made;
  }
  // Characters are moved by hand; their bodies follow at the next physics step.
  void OnPad(CharacterBase* c) { c->transform().SetPosition(kPadAt); }
  void OffPad(CharacterBase* c) { c->transform().SetPosition(kPadAt + Vector3(0, 0, 10)); }
  bool PadShown() const { return pad->gameObject().activeSelf(); }
  static void Block(const std::string& placement) {
    auto& rc = *Orvane::RemoteConfig::CONFIG;
    // Replaces the earlier text, so one placement is blocked at a time. The new text counts only
    // once DecodeData has parsed it.
    rc.blockAdsStr = placement;
    rc.DecodeData();
  }

  static inline const Vector3 kPadAt{20, 0, -60};
  std::shared_ptr<ScriptedAds> ads;
  BoosterInMap* pad = nullptr;
};

TEST_F(BoosterInMapTest, LeavingBeforeTwoSecondsAsksNothingAndEmptiesTheFill) {
  OnPad(map.player.get());
  world.StepSeconds(1.0);
  EXPECT_NEAR(pad->Fill(), 0.5f, 0.05f) << "a linear fill";
  world.StepSeconds(0.9);
  EXPECT_GT(pad->Fill(), 0.9f);
  OffPad(map.player.get());
  world.Step(2);
  EXPECT_EQ(pad->Fill(), 0.f);
  // Runs well past the 2 s mark, to show that leaving ended the wait and did not merely empty the
  // picture.
  world.StepSeconds(3);
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_TRUE(PadShown());
}

TEST_F(BoosterInMapTest, TwoSecondsOnThePadAskOnceAndTheRewardHidesItForItsDurationOfRealTime) {
  ads->mode = Mode::Later;
  const int64_t coins = map.data->currentCoin;
  OnPad(map.player.get());
  // 1.95 s and then 0.1 s more place the request between 1.95 and 2.05 s.
  world.StepSeconds(1.95);
  EXPECT_EQ(ads->rewardedShown, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_FLOAT_EQ(pad->Fill(), 1.f);
  // Longer than another full wait, so a pad that started again under a standing player would show
  // a second request.
  world.StepSeconds(3);
  EXPECT_EQ(ads->rewardedShown, 1) << "one request per stand";
  EXPECT_TRUE(PadShown()) << "until the advertisement is watched";

  ads->Finish(true);
  EXPECT_FALSE(PadShown());
  // Away for 60 s of real time, even with the game paused.
  engine::Time::SetTimeScale(0);
  world.StepSeconds(59.5);
  EXPECT_FALSE(PadShown());
  world.StepSeconds(1);
  EXPECT_TRUE(PadShown());
  EXPECT_EQ(pad->Fill(), 0.f) << "back empty";
  EXPECT_EQ(map.data->currentCoin, coins) << "granting changes nothing about the player";
}

TEST_F(BoosterInMapTest, AFailedAdvertisementLeavesThePadAndTheNextStandAsksAgain) {
  ads->mode = Mode::Fail;
  OnPad(map.player.get());
  world.StepSeconds(2.1);
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_TRUE(PadShown());
  world.StepSeconds(3);
  EXPECT_EQ(ads->rewardedShown, 1) << "standing on does not ask again";
  // Only a new entry starts a new wait, so the player has to leave, be seen leaving, and come
  // back.
  OffPad(map.player.get());
  world.Step(2);
  OnPad(map.player.get());
  world.StepSeconds(2.1);
  EXPECT_EQ(ads->rewardedShown, 2);
  EXPECT_TRUE(PadShown());
}

TEST_F(BoosterInMapTest, ABotStartsNothingButItsLeavingEmptiesThePlayersFill) {
  CharacterBase* bot = map.bots.at(0).get();
  OnPad(bot);
  world.StepSeconds(3);
  EXPECT_EQ(pad->Fill(), 0.f);
  EXPECT_EQ(ads->rewardedShown, 0);

  OnPad(map.player.get());
  world.StepSeconds(1);
  EXPECT_GT(pad->Fill(), 0.4f);
  // The start looks at who enters, but the exit does not look at who leaves: the bot's departure
  // empties the fill although the player is still on the pad.
  OffPad(bot);
  world.Step(2);
  EXPECT_EQ(pad->Fill(), 0.f);
  world.StepSeconds(3);  // still standing: the wait starts over only with a new entry
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_EQ(pad->Fill(), 0.f);
}

TEST_F(BoosterInMapTest, AMapBotOnThePadStartsNothing) {
  Bot* bot = nullptr;
  engine::Instantiate([&](Transform* parent) {
    bot = CharacterTemplate::BuildBot(parent, "Rival", 9, nullptr);
    return &bot->gameObject();
  });
  // Without gravity and as a kinematic body the bot is neither dropped nor pushed by physics, so
  // it stays on the pad where the test puts it.
  bot->rigid->SetUseGravity(false);
  bot->rigid->SetIsKinematic(true);
  world.Step();
  OnPad(bot);
  world.StepSeconds(2.5);
  EXPECT_EQ(pad->Fill(), 0.f);
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_TRUE(PadShown());
}

struct PlacementCase {
  BoosterType type;
  const char* placement;
};

class BoosterPlacementTest : public BoosterInMapTest, public testing::WithParamInterface<PlacementCase> {};

// Blocking exactly the expected placement makes the facade grant without an advertisement, so
// the pad hiding with no request shown proves the placement's text.
TEST_P(BoosterPlacementTest, ThePadAsksWithItsTypesPlacement) {
  // The pad from SetUp stands on the same spot and would send requests of its own, so it must be
  // gone before the new one is built.
  engine::Destroy(&pad->gameObject());
  world.Step();
  pad = MakePad(GetParam().type);
  world.Step();
  EXPECT_EQ(pad->Placement(), GetParam().placement);

  // The blocked text begins with the real placement, so a match by prefix would grant without
  // showing and leave the count at 0.
  Block(std::string(GetParam().placement) + "x");  // a near miss blocks nothing
  OnPad(map.player.get());
  world.StepSeconds(2.1);
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_FALSE(PadShown());

  OffPad(map.player.get());
  // Outlasts the 60 s away. The player has left first, so the return is not mixed up with a new
  // wait, and the next stand is a fresh entry.
  world.StepSeconds(61);
  ASSERT_TRUE(PadShown());
  Block(GetParam().placement);
  OnPad(map.player.get());
  world.StepSeconds(2.1);
  EXPECT_EQ(ads->rewardedShown, 1) << "granted by the facade without an advertisement";
  EXPECT_FALSE(PadShown());
}

INSTANTIATE_TEST_SUITE_P(Types, BoosterPlacementTest,
                         testing::Values(PlacementCase{BoosterType::UP_SPEED, "Game_BoosterInMap_UP_SPEED"},
                                         PlacementCase{BoosterType::UP_DMG, "Game_BoosterInMap_UP_DMG"},
                                         PlacementCase{BoosterType::UP_HP, "Game_BoosterInMap_UP_HP"},
                                         PlacementCase{BoosterType::COIN_BOX, "Game_BoosterInMap_COIN_BOX"},
                                         PlacementCase{static_cast<BoosterType>(7), "Game_BoosterInMap_7"}),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                           // The common prefix Game_BoosterInMap_ is 18 characters long, so the
                           // first case is named UP_SPEED; the last leaves just 7 and becomes
                           // Number7.
                           std::string name = std::string(info.param.placement).substr(18);
                           return name[0] >= '0' && name[0] <= '9' ? "Number" + name : name;
                         });

}  // namespace
