// Slot accrual every second of game time and collection by the room's owner.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Graphic.h"
#include "game/common/sound/SoundManager.h"
#include "game/room/PetWorld.h"

using namespace pet_world;

namespace {

// The haptics counters and the vibration switch are reached without an object, so they are not
// part of the map that a test builds. SetUp puts them in a known state, because the collection
// test counts vibrations.
class PetSlotTest : public PetWorldTest {
 protected:
  void SetUp() override {
    PetWorldTest::SetUp();
    engine::Haptics::Reset();
    Kelmora::SoundManager::onVibration = true;
  }
};

TEST_F(PetSlotTest, FirstCoinsArriveOneSecondAfterTheStartAndOneRoutineRuns) {
  BuildMap();
  world.Step(1);
  PutWorking(MyRoom(), 0, kBunny);  // 25 a second
  PetSlot* slot = MyRoom()->listSlot[0].get();
  // Two routines running side by side would add 50 in the first second, so the 25 expected below
  // also proves that one of them is gone.
  slot->SetWorking(true);  // a second start replaces the routine
  PetSlotCoin* pad = slot->petSlotCoin.get();
  EXPECT_TRUE(pad->viewCoin->activeSelf());
  // The world steps 60 frames a second: 59 frames are 0.98 s, just short of the first tick. The
  // next two frames reach 1.02 s, which avoids checking exactly on the one-second boundary.
  world.Step(59);  // 0.98 s
  EXPECT_EQ(pad->currentCoin, 0);
  world.Step(2);  // 1.02 s
  EXPECT_EQ(pad->currentCoin, 25);
  EXPECT_EQ(pad->textCoin->text, "25");
  world.StepSeconds(2);
  EXPECT_EQ(pad->currentCoin, 75);
}

TEST_F(PetSlotTest, AccrualFollowsGameTime) {
  BuildMap();
  PutWorking(MyRoom(), 0, kBunny);
  PetSlotCoin* pad = MyRoom()->listSlot[0]->petSlotCoin.get();
  // At scale 0 the three stepped seconds add no coins. After the scale returns to 1, a full second
  // is needed for the first 25, so the paused time is not made up.
  engine::Time::SetTimeScale(0);
  world.StepSeconds(3);
  EXPECT_EQ(pad->currentCoin, 0);
  engine::Time::SetTimeScale(1);
  world.StepSeconds(1.05);
  EXPECT_EQ(pad->currentCoin, 25);
}

TEST_F(PetSlotTest, SetWorkingWithoutAPetLogsAndChangesNothing) {
  BuildMap();
  PetSlot* slot = MyRoom()->listSlot[0].get();
  // The capture has to exist before SetWorking is called, or the error would be logged before
  // anything listens for it.
  engine::LogCapture log;
  slot->SetWorking(true);
  EXPECT_TRUE(log.Contains("Current Pet null", engine::LogLevel::Error));
  EXPECT_FALSE(slot->petSlotCoin->working);
}

// Each case sets the pending coins directly and compares balances before and after, because the
// stored balance carries over from one case to the next. The third case rests on float precision:
// 16777217 is 2^24 + 1, which a 32-bit float cannot hold, so the product comes out as 16777216.
TEST_F(PetSlotTest, CollectCoinPaysTheOwnerPlayerAtTheLevelMultiplier) {
  struct Case {
    int64_t pending;
    float ratio;
    bool isPlayer;
    int64_t paid;
  } cases[] = {
      {7, 1.5f, true, 10},                // 10.5 truncated
      {0, 1.5f, true, 0},                 // nothing, no sound or vibration
      {16777217, 1.f, true, 16777216},    // the 32-bit float product
      {3, 0.5f, true, 1},
      {7, 1.5f, false, 0},                // the owner bot only empties the pad
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pending << " x " << c.ratio << (c.isPlayer ? " player" : " bot"));
    // The first case has no map yet. Later cases restart it, which also writes the case's ratio
    // into the first level.
    if (map.root) {
      Restart({.ratioCoin = c.ratio});
    } else {
      BuildMap({.ratioCoin = c.ratio});
    }
    engine::Haptics::Reset();
    PutWorking(MyRoom(), 0, kBunny);
    PetSlotCoin* pad = MyRoom()->listSlot[0]->petSlotCoin.get();
    pad->SetCurrentCoin(c.pending);
    int64_t before = map.data->currentCoin;
    int64_t collectedBefore = map.data->collectedCoin;
    pad->CollectCoin(c.isPlayer);
    EXPECT_EQ(map.data->currentCoin - before, c.paid);
    EXPECT_EQ(map.data->collectedCoin - collectedBefore, c.paid) << "slot income counts toward the goal";
    EXPECT_EQ(pad->currentCoin, 0);
    EXPECT_EQ(pad->textCoin->text, "0");
    // Sound, vibration and the claim effect follow the amount paid and not the contact: an empty
    // pad or a bot's collection gives none of them.
    EXPECT_EQ(engine::Haptics::count(engine::Haptics::Kind::Vibrate), c.paid > 0 ? 1 : 0);
    EXPECT_EQ(pad->fxClaim->isPlaying(), c.paid > 0);
  }
}

// Converting a float outside the int64 range is undefined in C++, so PaidAmount has to settle
// these inputs itself: too large gives the maximum, minus infinity the minimum and NaN 0. An
// ordinary product such as 1000 x 2.5 passes through as 2500.
TEST_F(PetSlotTest, PaidAmountStaysInRange) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(PetSlotCoin::PaidAmount(kMax, 2.f), kMax);
  EXPECT_EQ(PetSlotCoin::PaidAmount(5, std::numeric_limits<float>::infinity()), kMax);
  EXPECT_EQ(PetSlotCoin::PaidAmount(5, std::nanf("")), 0);
  EXPECT_EQ(PetSlotCoin::PaidAmount(5, -std::numeric_limits<float>::infinity()), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(PetSlotCoin::PaidAmount(1000, 2.5f), 2500);
}

TEST_F(PetSlotTest, PadContactCollectsOnlyForTheRoomsOwner) {
  BuildMap();
  Room* mine = MyRoom();
  Room* theirs = BotRoom();
  PutWorking(mine, 0, kBunny);
  PutWorking(theirs, 0, kBunny);
  PetSlotCoin* myPad = mine->listSlot[0]->petSlotCoin.get();
  PetSlotCoin* botPad = theirs->listSlot[0]->petSlotCoin.get();
  // The player's own pad pays 40 x 1.5 = 60. The owner bot empties its pad without payment, and a
  // visitor leaves the 40 coins where they are.
  struct Case {
    const char* name;
    PetSlotCoin* pad;
    CharacterBase* who;
    int64_t paid;
    int64_t left;
  } cases[] = {
      {"player on its own pad", myPad, map.player.get(), 60, 0},
      {"bot on the player's pad", myPad, map.bots[0].get(), 0, 40},
      {"owner bot on its pad", botPad, map.bots[0].get(), 0, 0},
      {"player on the bot's pad", botPad, map.player.get(), 0, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.pad->SetCurrentCoin(40);
    int64_t before = map.data->currentCoin;
    // The contact is delivered by calling the handler with the character's collider, so the test
    // needs neither movement nor a physics step.
    c.pad->OnTriggerEnter(*c.who->coll);
    EXPECT_EQ(map.data->currentCoin - before, c.paid);
    EXPECT_EQ(c.pad->currentCoin, c.left);
  }
  CharacterBase* roomless = map.bots[0].get();
  roomless->room = nullptr;
  myPad->SetCurrentCoin(40);
  myPad->OnTriggerEnter(*roomless->coll);
  EXPECT_EQ(myPad->currentCoin, 40) << "a character without a room is ignored";
}

TEST_F(PetSlotTest, CollectedCoinsAreNotPaidAgainAfterARestart) {
  BuildMap();
  world.Step(1);
  Room* mine = MyRoom();
  PutWorking(mine, 0, kBunny);
  world.StepSeconds(3.05);
  mine->SaveData();  // as a purchase or a sale would
  ASSERT_NE(SavedRoom().find("\"currentCoin\":75"), std::string::npos);
  int64_t before = map.data->currentCoin;
  mine->listSlot[0]->petSlotCoin->CollectCoin(true);
  // 75 x 1.5 = 112.5, cut to 112.
  EXPECT_EQ(map.data->currentCoin - before, 112);

  Restart();
  // One frame lets the new map start up and is far too short for a tick, so a nonzero pad below
  // could come only from the save. The room was last saved explicitly with 75 coins, so the 0 read
  // back means that collecting saved the room again.
  world.Step(1);
  Room* again = MyRoom();
  PetSlot* slot = again->GetPetSlot(0);
  ASSERT_TRUE(slot->HasPet());
  EXPECT_EQ(slot->petSlotCoin->currentCoin, 0);
  int64_t afterRestart = map.data->currentCoin;
  EXPECT_EQ(afterRestart, before + 112) << "the balance was saved";
  slot->petSlotCoin->CollectCoin(true);
  EXPECT_EQ(map.data->currentCoin, afterRestart);
}

}  // namespace
