// The garden map's rewarded corner: the player stands on a booster pad until its bar is full,
// watches the advertisement and the pad goes away for a minute; the spot's red pet is taken
// through the HUD and replaced. A picture of the corner (a pad
// filling, the coin box's label, the red pet on its spot) goes beside the other e2e pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MapScreenshotFixture.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/services/MediationService.h"
#include "engine/ui/Graphic.h"
#include "game/logic/booster/BoosterInMap.h"
#include "game/logic/booster/CoinRewardedInMap.h"
#include "game/logic/booster/PetRewardedInMap.h"
#include "game/logic/character/bot/Bot.h"
#include "sdk/OrvaneLog.h"

namespace {

namespace fs = std::filesystem;
using namespace game_map_test;
using engine::Vector3;

class MapBoosterTest : public GameMapTest {
 protected:
  void SetUp() override {
    GameMapTest::SetUp();
    // An event log that never answers keeps the advertisement events queued, where the test
    // reads their placements.
    setenv(OrvaneLog::URL_ENV, "https://127.0.0.1:1/log/v1", 1);
  }
  void TearDown() override {
    unsetenv(OrvaneLog::URL_ENV);
    GameMapTest::TearDown();
  }

  static BoosterInMap* Pad(BoosterType type) {
    for (BoosterInMap* b : InScene<BoosterInMap>()) {
      if (b->type == type) return b;
    }
    return nullptr;
  }
  // Out of the own door to the road side, along the road past its end, then onto the pad.
  bool WalkOnto(const BoosterInMap& pad) {
    Vector3 at = pad.transform().position();
    LookAlongZ(Side());
    if (!WalkTo(home->transform().TransformPoint({0, 0, -5}))) return false;
    return WalkTo({66, 0, Side() * 4}) && WalkTo({68, 0, at.z}) && WalkTo({at.x, 0, at.z});
  }
  static std::vector<std::string> QueuedAdEvents() {
    std::vector<std::string> out;
    if (OrvaneLog* log = OrvaneLog::Current()) {
      for (const auto& e : log->pendingRequests) {
        if (e.url.find("/log_ads?") != std::string::npos) out.push_back(e.url);
      }
    }
    return out;
  }
};

TEST_F(MapBoosterTest, StandingOnAPadForTwoSecondsAsksOnceAndTheRewardHidesItForAMinute) {
  holdBots = true;  // no rival walks over the pad meanwhile
  StartGarden(true);
  world.StepSeconds(2);  // the stand-in loads its units
  BoosterInMap* pad = Pad(BoosterType::UP_SPEED);
  ASSERT_TRUE(pad) << "the layout's type 0";
  ASSERT_TRUE(WalkOnto(*pad));
  ASSERT_TRUE(pad->gameObject().activeSelf());
  EXPECT_GT(pad->Fill(), 0.f) << "filling while the player stands";
  EXPECT_TRUE(engine::MediationService::CallsStartingWith("show REWARDED").empty());

  world.StepSeconds(2.5);  // the advertisement shows and closes by itself headless
  EXPECT_EQ(engine::MediationService::CallsStartingWith("show REWARDED").size(), 1u);
  std::vector<std::string> events = QueuedAdEvents();
  ASSERT_EQ(events.size(), 1u) << "the show event (the close follows within the events' 0.3 s throttle)";
  EXPECT_NE(events.front().find("type=REWARDED&state=SHOW&placement=Game_BoosterInMap_UP_SPEED&"), std::string::npos)
      << events.front();
  EXPECT_FALSE(pad->gameObject().activeSelf()) << "the reward hides the pad";

  // Off the pad, and back to it a minute later.
  ASSERT_TRUE(WalkTo({66, 0, pad->transform().position().z}));
  world.StepSeconds(55);
  EXPECT_FALSE(pad->gameObject().activeSelf());
  ASSERT_TRUE(Until([&] { return pad->gameObject().activeSelf(); }, 5)) << "back after 60 s";
  EXPECT_EQ(pad->Fill(), 0.f);
  EXPECT_EQ(engine::MediationService::CallsStartingWith("show REWARDED").size(), 1u);
}

TEST_F(MapBoosterTest, ARivalOnThePadStartsNothingAndItsLeavingEmptiesThePlayersFill) {
  holdBots = true;  // rivals go only where the test puts them
  StartGarden(true);
  world.StepSeconds(2);
  BoosterInMap* pad = Pad(BoosterType::UP_DMG);
  ASSERT_TRUE(pad);
  Bot* rival = nullptr;
  for (const auto& c : RoomManager::INSTANCE->listCharacter) {
    if (auto* b = dynamic_cast<Bot*>(c.get())) rival = b;
  }
  ASSERT_TRUE(rival);
  const Vector3 at = pad->transform().position();
  rival->transform().SetPosition({at.x + 1.2f, 0, at.z});  // on the pad, beside where the player stops
  world.StepSeconds(2.5);
  EXPECT_EQ(pad->Fill(), 0.f);
  EXPECT_TRUE(engine::MediationService::CallsStartingWith("show REWARDED").empty());

  ASSERT_TRUE(WalkOnto(*pad));
  world.StepSeconds(0.5);
  ASSERT_GT(pad->Fill(), 0.f);
  rival->transform().SetPosition({at.x + 8, 0, at.z});
  world.Step(3);
  EXPECT_EQ(pad->Fill(), 0.f);
  world.StepSeconds(3);  // the player stays: only a new entry starts the wait again
  EXPECT_TRUE(engine::MediationService::CallsStartingWith("show REWARDED").empty());
  EXPECT_TRUE(pad->gameObject().activeSelf());
}

TEST_F(MapBoosterTest, TheSpotsRedPetIsTakenThroughTheHudAndANewOneStandsThereFiveSecondsLater) {
  holdBots = true;
  StartGarden(true);
  world.StepSeconds(2);
  std::vector<PetRewardedInMap*> spots = InScene<PetRewardedInMap>();
  ASSERT_EQ(spots.size(), 1u);
  PetRewardedInMap* spot = spots.front();
  Pet* red = spot->currentPet.get();
  ASSERT_TRUE(red);
  EXPECT_EQ(red->spawn->config->type, PetType::RARE) << "a first game's room holds no pet";
  const Vector3 at = spot->transform().position();

  LookAlongZ(Side());
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, -5})));
  ASSERT_TRUE(WalkTo({66, 0, Side() * 4}));
  ASSERT_TRUE(WalkTo({66, 0, at.z - 5}));
  LookAlongZ(1);
  ASSERT_TRUE(WalkTo({at.x, 0, at.z - 4}));
  Step(engine::KeyCode::W);
  ASSERT_TRUE(Until([&] { return Shown(gui->btnBuyRewarded.get()) && gui->lastPetDetected.get() == red; }, 3))
      << "the spot's pet in front";
  const int64_t coins = DataManager::INSTANCE->currentCoin;
  Tap(*gui->btnBuyRewarded);
  world.StepSeconds(0.5);  // the advertisement shows and closes by itself headless
  EXPECT_EQ(red->state, PetState::GOTO_ROOM);
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, coins);
  world.StepSeconds(5);
  ASSERT_TRUE(spot->currentPet);
  EXPECT_NE(spot->currentPet.get(), red);
  EXPECT_EQ(spot->currentPet->state, PetState::IN_REWARDED);
  EXPECT_EQ(spot->currentPet->spawn->config->type, PetType::EPIC) << "one above the red RARE pet now owned";
  ASSERT_TRUE(Until([&] { return red->state == PetState::WORKING; }, 40)) << "the taken pet walks home";
}

class MapRewardedCornerScreenshot : public MapScreenshotTest {
 protected:
  // Looking past the pad's right side at the box and the spot beyond it.
  static constexpr float kYaw = 35.f;
  static constexpr float kPitch = 0.1f;

  static BoosterInMap* Pad(BoosterType type) {
    for (BoosterInMap* b : InScene<BoosterInMap>()) {
      if (b->type == type) return b;
    }
    return nullptr;
  }
};

TEST_F(MapRewardedCornerScreenshot, APadFillingTheCoinBoxLabelAndTheRedPetOnItsSpot) {
  holdBots = true;  // the rivals stand still
  StartGarden(false);  // no advertisement covers the picture
  // The pad nearest the box and the spot, seen from behind and to the left of the row.
  BoosterInMap* pad = Pad(BoosterType::UP_HP);
  ASSERT_TRUE(pad);
  CoinRewardedInMap* box = InScene<CoinRewardedInMap>().at(0);
  Vector3 at = pad->transform().position();

  LookAlongZ(Side());
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, -5})));
  ASSERT_TRUE(WalkTo({66, 0, Side() * 4}));
  ASSERT_TRUE(WalkTo({66, 0, at.z - 6}));
  LookAlongZ(1);
  ASSERT_TRUE(WalkTo({at.x, 0, at.z}));
  auto* rig = engine::Camera::main()->gameObject().GetComponent<engine::FollowCameraRig>();
  ASSERT_TRUE(rig);
  rig->xAxis.value = kYaw;
  rig->yAxis.value = kPitch;
  world.StepSeconds(0.6);
  EXPECT_GT(pad->Fill(), 0.2f);
  EXPECT_LT(pad->Fill(), 0.9f);
  EXPECT_EQ(box->textCoinRewarded->text, "50K");
  std::vector<PetRewardedInMap*> spots = InScene<PetRewardedInMap>();  // shown once it has a pet
  ASSERT_EQ(spots.size(), 1u);
  PetRewardedInMap* spot = spots.front();
  ASSERT_TRUE(spot->currentPet);
  EXPECT_EQ(spot->currentPet->spawn->variant, PetVariant::RED);
  fs::path shot = Shot("05-garden-rewarded-corner");
  EXPECT_GT(Colours(shot), 40u);
}

}  // namespace
