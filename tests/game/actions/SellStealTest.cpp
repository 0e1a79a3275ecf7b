// Selling an own pet after the question, and stealing a working pet of another room.
#include <gtest/gtest.h>

#include "game/actions/ActionFixture.h"

namespace {

using namespace actions_test;
using Mode = ScriptedAds::Rewarded;

// Follows a sale from the finished hold to the answer. The completion handler only opens the
// question; coins, room record, sound and advertisement change when Answer invokes the Yes or No
// button and runs a frame. The sale depends on what holds at the Yes, not at the question, so
// tests alter the gui or the pet between the two.
class SellTest : public ActionWorldTest {
 protected:
  void SetUp() override {
    ActionWorldTest::SetUp();
    BuildActionMap();
    mine = PutWorking(MyRoom(), 0, kBunny);  // sells for 700
    // A fixed balance makes the result exact: 1000 + 700 = 1700.
    map.data->currentCoin = 1000;
    gui->lastPetDetected = mine;
    ShowOnly("BtnSellPet");
  }
  ViewConfirm* Confirm() const { return GameGUI::INSTANCE->viewConfirm.get(); }
  void Answer(bool yes) {
    (yes ? Confirm()->btnYes : Confirm()->btnNo)->onClick.Invoke();
    world.Step();
  }
  Pet* mine = nullptr;
};

TEST_F(SellTest, HoldCompletionAsksOnceAndYesSells) {
  gui->OnBtnSellClickComplete();
  ASSERT_TRUE(Confirm()->gameObject().activeSelf());
  EXPECT_EQ(Confirm()->textContent->text, "Do you want to sell this pet?");
  EXPECT_EQ(Coin(), 1000) << "nothing before the answer";

  Answer(true);
  EXPECT_EQ(Coin(), 1700);
  // Checks the stored balance as well as the one in memory; the default of -1 tells a missing key
  // from a saved amount.
  EXPECT_EQ(AntiCheatPref::GetLong(DataManager::KEY_COIN, -1), 1700);
  EXPECT_TRUE(mine->sold());
  EXPECT_FALSE(MyRoom()->listSlot[0]->HasPet());
  EXPECT_EQ(SavedRoom().find("\"petId\":1"), std::string::npos) << "the room record no longer holds it";
  EXPECT_FALSE(gui->lastPetDetected);
  EXPECT_TRUE(Playing(soundSell));
  EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(SellTest, NoKeepsThePetAndStillAsksForTheInterstitial) {
  gui->OnBtnSellClickComplete();
  Answer(false);
  EXPECT_FALSE(mine->sold());
  EXPECT_EQ(mine->state, PetState::WORKING);
  EXPECT_EQ(Coin(), 1000);
  EXPECT_EQ(ads->interstitials, 1);
}

// What happens between the question and the Yes: no pet in front any more, a different own pet in
// front, or the same pet still remembered but no longer working in its slot.
enum class Meanwhile { PetGoneFromView, AnotherOwnPetInFront, PetCarriedOff };

class SellYesIgnoredTest : public SellTest, public testing::WithParamInterface<Meanwhile> {};

TEST_P(SellYesIgnoredTest, SellsNothingAndAsksForNoAdvertisement) {
  gui->OnBtnSellClickComplete();
  switch (GetParam()) {
    case Meanwhile::PetGoneFromView:
      gui->lastPetDetected.reset();
      break;
    case Meanwhile::AnotherOwnPetInFront:
      gui->lastPetDetected = PutWorking(MyRoom(), 1, kDragon);
      break;
    case Meanwhile::PetCarriedOff: {
      CharacterBase* thief = map.bots[0].get();
      // A theft has two sides, the carrier's and the pet's, and each is set by its own call.
      // lastPetDetected still points to this pet, so only the pet's changed situation can stop the
      // sale.
      thief->StealPet(mine, true);
      mine->StealPet(thief, true);
      break;
    }
  }
  Answer(true);
  EXPECT_FALSE(mine->sold());
  EXPECT_EQ(Coin(), 1000);
  // A Yes that is ignored asks for nothing, whereas a plain No does ask for the interstitial.
  EXPECT_EQ(ads->interstitials, 0);
  EXPECT_FALSE(Playing(soundSell));
  // The pointer is empty in the first case. In the second it is the other own pet, which must not
  // be sold in place of the one asked about.
  if (Pet* inFront = gui->lastPetDetected.get()) EXPECT_FALSE(inFront->sold());
}

INSTANTIATE_TEST_SUITE_P(Cases, SellYesIgnoredTest,
                         testing::Values(Meanwhile::PetGoneFromView, Meanwhile::AnotherOwnPetInFront,
                                         Meanwhile::PetCarriedOff));

// Puts a working pet into slot 2 of a bot's room and lets the gui remember both pet and slot, so a
// steal would succeed as it stands. Each test then changes one condition or the way the
// advertisement ends.
class StealTest : public ActionWorldTest {
 protected:
  void SetUp() override {
    ActionWorldTest::SetUp();
    BuildActionMap();
    theirs = PutWorking(BotRoom(), 2, kDragon);
    gui->lastPetDetected = theirs;
    gui->petSlotDetected = BotRoom()->listSlot[2];
  }
  // Needs the player's flag, the player's pointer and the pet's state to agree, so a theft
  // recorded on one side only does not count.
  bool Carrying(Pet* pet) const {
    return map.player->isSteal && map.player->petSteal.get() == pet && pet->state == PetState::IN_STEAL;
  }
  Pet* theirs = nullptr;
};

// The checks in their order; each case passes the ones before it.
enum class Refusal { OwnRoomFull, AlreadyCarrying, NoPetInFront, OwnPetInFront, RoadPetInFront };

class StealRefusedTest : public StealTest, public testing::WithParamInterface<Refusal> {};

TEST_P(StealRefusedTest, TakesNothingAndAsksForNoAdvertisement) {
  StealByRewarded(true);
  // Stays empty except for the full room; the other refusals are silent.
  std::string toast;
  switch (GetParam()) {
    case Refusal::OwnRoomFull:
      // Comes first: even a player who carries a pet hears of the full room.
      FillMyRoom();
      map.player->StealPet(PutWorking(BotRoom(), 3, kGhost), true);
      toast = "No Slot Avaiable!";
      break;
    case Refusal::AlreadyCarrying:
      map.player->StealPet(PutWorking(BotRoom(), 3, kGhost), true);
      break;
    case Refusal::NoPetInFront:
      // petSlotDetected still names the occupied slot 2, so this also shows that a remembered slot
      // alone is not enough to steal.
      gui->lastPetDetected.reset();
      break;
    case Refusal::OwnPetInFront:
      gui->lastPetDetected = PutWorking(MyRoom(), 0, kGhost);
      break;
    case Refusal::RoadPetInFront:
      gui->lastPetDetected = RoadPet(kGhost);
      break;
  }
  gui->OnBtnStealClickComplete();
  EXPECT_EQ(theirs->state, PetState::WORKING);
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_EQ(Toast(), toast);
  // In the two excluded cases the setup itself made the player carry a pet, so the flag is true
  // before the button is used.
  if (GetParam() != Refusal::AlreadyCarrying && GetParam() != Refusal::OwnRoomFull) EXPECT_FALSE(map.player->isSteal);
}

INSTANTIATE_TEST_SUITE_P(InOrder, StealRefusedTest,
                         testing::Values(Refusal::OwnRoomFull, Refusal::AlreadyCarrying, Refusal::NoPetInFront,
                                         Refusal::OwnPetInFront, Refusal::RoadPetInFront));

TEST_F(StealTest, WithoutTheRemoteFlagThePetIsTakenAtOnceWithoutAnAdvertisement) {
  StealByRewarded(false);
  // Kept from before the steal, so that the check below looks at the slot the pet was taken from.
  PetSlot* slot = theirs->petSlot.get();
  gui->OnBtnStealClickComplete();
  EXPECT_TRUE(Carrying(theirs));
  EXPECT_EQ(theirs->characterSteal.get(), map.player.get());
  EXPECT_EQ(slot->currentPet.get(), theirs) << "the slot keeps the pet until it changes room";
  EXPECT_EQ(ads->rewardedShown, 0);
}

TEST_F(StealTest, TheFacedPetIsTakenNotThePetOfTheRememberedSlot) {
  StealByRewarded(false);
  Pet* other = PutWorking(BotRoom(), 4, kGhost);
  gui->petSlotDetected = BotRoom()->listSlot[2];  // still the first pet's slot
  gui->lastPetDetected = other;
  gui->OnBtnStealClickComplete();
  EXPECT_TRUE(Carrying(other));
  EXPECT_EQ(theirs->state, PetState::WORKING);
}

struct StealMode {
  const char* name;
  Mode mode;
  bool granted;
};

class StealRewardedTest : public StealTest, public testing::WithParamInterface<StealMode> {};

TEST_P(StealRewardedTest, TakesThePetOnlyOnSuccess) {
  StealByRewarded(true);
  ads->mode = GetParam().mode;
  gui->OnBtnStealClickComplete();
  EXPECT_EQ(ads->rewardedShown, 1);
  // Only with Later is there a moment between click and reward, and the pet must still be working
  // then. With Now the reward has already come when the click returns.
  if (GetParam().mode == Mode::Later) {
    EXPECT_EQ(theirs->state, PetState::WORKING);
    ads->Finish(true);
  }
  EXPECT_EQ(Carrying(theirs), GetParam().granted);
  EXPECT_EQ(map.player->isSteal, GetParam().granted);
}

INSTANTIATE_TEST_SUITE_P(Modes, StealRewardedTest,
                         testing::Values(StealMode{"AtOnce", Mode::Now, true}, StealMode{"Later", Mode::Later, true},
                                         StealMode{"Failed", Mode::Fail, false}),
                         [](const testing::TestParamInfo<StealMode>& info) { return std::string(info.param.name); });

TEST_F(StealTest, APetThatStoppedWorkingBeforeTheRewardIsNotTaken) {
  StealByRewarded(true);
  ads->mode = Mode::Later;
  gui->OnBtnStealClickComplete();
  // A bot carries it off while the advertisement plays.
  CharacterBase* bot = map.bots[0].get();
  // The pet's state changes after the request was accepted, so the checks made at the click are no
  // longer enough and the reward has to look at the pet again.
  bot->StealPet(theirs, true);
  theirs->StealPet(bot, true);
  gui->lastPetDetected.reset();
  ads->Finish(true);
  EXPECT_FALSE(map.player->isSteal) << "the player never ends up carrying nothing";
  EXPECT_EQ(theirs->characterSteal.get(), bot);
}

// The pet is fixed at the click: both remembered fields move to the other pet, yet the first one
// is taken. This differs from a sale, where the Yes counts only if the same pet is still in front.
TEST_F(StealTest, TheRewardTakesThePetTheButtonWasShownForWhateverIsInFrontThen) {
  StealByRewarded(true);
  ads->mode = Mode::Later;
  gui->OnBtnStealClickComplete();
  Pet* other = PutWorking(BotRoom(), 4, kGhost);
  gui->lastPetDetected = other;
  gui->petSlotDetected = BotRoom()->listSlot[4];
  ads->Finish(true);
  EXPECT_TRUE(Carrying(theirs));
  EXPECT_EQ(other->state, PetState::WORKING);
}

}  // namespace
