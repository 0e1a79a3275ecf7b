// Buying road pets with coins and red pets for a rewarded advertisement.
#include <gtest/gtest.h>

#include "game/actions/ActionFixture.h"

namespace {

using namespace actions_test;
using Mode = ScriptedAds::Rewarded;

// Builds the action map without per-frame detection, so each test picks the pet in front by
// setting lastPetDetected. With the other placements blocked, the interstitial count is the count
// of purchases that asked for one.
class BuyTest : public ActionWorldTest {
 protected:
  void SetUp() override {
    ActionWorldTest::SetUp();
    BuildActionMap();
    ShowOnly("BtnBuyPet");
  }
  // The collection is saved under one key per pet kind, with 1 for collected; a missing key reads
  // as 0.
  bool Collected(int kind) const {
    return AntiCheatPref::GetInt(DataManager::KEY_COLLECTED_PET + std::to_string(kind), 0) == 1;
  }
};

// One purchase attempt: the coins held, the price, whether the room has space, and the message
// expected.
struct BuyCase {
  const char* name;
  int64_t coins;
  int64_t price;
  bool slotFree;
  const char* toast;  // "" when bought
};

class BuyTableTest : public BuyTest, public testing::WithParamInterface<BuyCase> {};

// ShortWithoutSlot fails on both counts and must show the coin message, which fixes the order of
// the checks. ExactPrice pays 100 of 100 and leaves 0, so the comparison has to allow equality.
TEST_P(BuyTableTest, ComparesCoinsFirstThenLooksForASlot) {
  const BuyCase& c = GetParam();
  table->GetPetConfig(kGhost)->buyPrice = c.price;
  map.data->currentCoin = c.coins;
  if (!c.slotFree) FillMyRoom();
  // Read after the room is filled and before the click: it is the slot the purchase should take,
  // or null when none is free.
  PetSlot* expected = MyRoom()->GetPetSlotAvaiable();
  Pet* pet = RoadPet(kGhost);
  gui->lastPetDetected = pet;

  gui->OnBtnBuyClick();

  // An empty toast doubles as the mark of a successful purchase, and the other expectations follow
  // from it.
  bool bought = std::string(c.toast).empty();
  EXPECT_EQ(Toast(), c.toast);
  EXPECT_EQ(Coin(), bought ? c.coins - c.price : c.coins);
  EXPECT_EQ(Collected(kGhost), bought);
  EXPECT_EQ(Playing(soundBuy), bought);
  EXPECT_EQ(ads->interstitials, bought ? 1 : 0) << "\"BtnBuyPet\" follows a purchase only";
  if (bought) {
    EXPECT_EQ(AntiCheatPref::GetLong(DataManager::KEY_COIN, -1), c.coins - c.price);
    EXPECT_EQ(pet->state, PetState::GOTO_ROOM);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(expected->currentPet.get(), pet) << "the slot is taken at once";
    // The room is saved at the purchase, while the pet is still on its way, so quitting during the
    // walk does not lose it.
    EXPECT_NE(SavedRoom().find("\"petId\":2"), std::string::npos);
  } else {
    EXPECT_EQ(pet->state, PetState::IN_ROAD);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BuyTableTest,
                         testing::Values(BuyCase{"ShortWithSlot", 100, 150, true, "Not Enough Coin!"},
                                         BuyCase{"ShortWithoutSlot", 100, 150, false, "Not Enough Coin!"},
                                         BuyCase{"ExactPrice", 100, 100, true, ""},
                                         BuyCase{"EnoughWithoutSlot", 500, 100, false, "No Slot Avaiable!"}),
                         [](const testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

// Covers the three refusals: a red pet on the road, a pet already walking to a room, and one
// working in a bot's slot. Each must keep its state and cost nothing, with no toast either.
TEST_F(BuyTest, OnlyRoadPetsThatAreNotRedAreSoldForCoins) {
  map.data->currentCoin = 100000;
  Pet* red = RoadPet(kGhost, PetVariant::RED);
  Pet* walking = RoadPet(kGhost);
  // Sent to the bot's room, so the player's own pet count stays 0 unless a click wrongly moves
  // something.
  walking->GotoRoom(BotRoom(), BotRoom()->GetPetSlotAvaiable());
  Pet* working = PutWorking(BotRoom(), 1, kGhost);
  for (Pet* pet : {red, walking, working}) {
    PetState before = pet->state;
    gui->lastPetDetected = pet;
    gui->OnBtnBuyClick();
    EXPECT_EQ(pet->state, before);
  }
  EXPECT_EQ(Coin(), 100000);
  EXPECT_FALSE(Collected(kGhost));
  EXPECT_EQ(RoomManager::MyRoomPetCount(), 0);
  EXPECT_EQ(ads->interstitials, 0);
  EXPECT_EQ(Toast(), "");
}

TEST_F(BuyTest, NoPetInFrontDoesNothing) {
  map.data->currentCoin = 100000;
  gui->OnBtnBuyClick();
  gui->OnBtnBuyRewardedClick();
  EXPECT_EQ(Coin(), 100000);
  // Neither counter goes down, so a sum of 0 means both are 0.
  EXPECT_EQ(ads->rewardedShown + ads->interstitials, 0);
  EXPECT_EQ(Toast(), "");
}

// The FreeAds row pairs a failing ad manager with a granted reward: with free ads on, the manager
// is never asked.
struct RewardedMode {
  const char* name;
  Mode mode;
  bool freeAds;
  bool granted;
};

class BuyRewardedModeTest : public BuyTest, public testing::WithParamInterface<RewardedMode> {};

TEST_P(BuyRewardedModeTest, RedPetGoesHomeForFreeOnlyOnSuccess) {
  const RewardedMode& m = GetParam();
  ads->mode = m.mode;
  Orvane::OrvaneConfig::s_config->freeAds = m.freeAds;
  map.data->currentCoin = 10;
  Pet* pet = RoadPet(kDragon, PetVariant::RED);
  gui->lastPetDetected = pet;
  // Taken before the click, because a granted reward fills this slot at once.
  PetSlot* slot = MyRoom()->GetPetSlotAvaiable();

  gui->OnBtnBuyRewardedClick();
  world.Step();
  // With free ads the reward has already come and nothing is pending, so this step is for a real
  // delayed video.
  if (m.mode == Mode::Later && !m.freeAds) {
    EXPECT_EQ(pet->state, PetState::IN_ROAD) << "nothing before the reward";
    ads->Finish(true);
  }

  EXPECT_EQ(ads->rewardedShown, m.freeAds ? 0 : 1);
  EXPECT_EQ(pet->state, m.granted ? PetState::GOTO_ROOM : PetState::IN_ROAD);
  EXPECT_EQ(slot->currentPet.get(), m.granted ? pet : nullptr);
  EXPECT_EQ(Playing(soundBuy), m.granted);
  EXPECT_EQ(Coin(), 10) << "free";
  EXPECT_FALSE(Collected(kDragon));
  EXPECT_EQ(ads->interstitials, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, BuyRewardedModeTest,
                         testing::Values(RewardedMode{"AtOnce", Mode::Now, false, true},
                                         RewardedMode{"Later", Mode::Later, false, true},
                                         RewardedMode{"Failed", Mode::Fail, false, false},
                                         RewardedMode{"FreeAds", Mode::Fail, true, true}),
                         [](const testing::TestParamInfo<RewardedMode>& info) { return std::string(info.param.name); });

TEST_F(BuyTest, RewardedPurchaseWithTheRoomFullShowsTheToastAndAsksForNoAdvertisement) {
  FillMyRoom();
  // The slot check comes before the ad request, so the player does not watch a video that could
  // give nothing.
  gui->lastPetDetected = RoadPet(kDragon, PetVariant::RED);
  gui->OnBtnBuyRewardedClick();
  EXPECT_EQ(Toast(), "No Slot Avaiable!");
  EXPECT_EQ(ads->rewardedShown, 0);
}

// A reward that comes after the advertisement checks again what it acts on.
class LateRewardTest : public BuyTest {
 protected:
  // Leaves one video unanswered, with the red pet in front and a free slot in the room. Each test
  // then changes the world and calls Finish(true) to see what the late reward acts on.
  void SetUp() override {
    BuyTest::SetUp();
    ads->mode = Mode::Later;
    red = RoadPet(kDragon, PetVariant::RED);
    gui->lastPetDetected = red;
    // The first free slot when the video was requested, kept so tests can occupy it before the
    // reward.
    chosen = MyRoom()->GetPetSlotAvaiable();
    gui->OnBtnBuyRewardedClick();
    ASSERT_EQ(ads->pending.size(), 1u);
  }
  Pet* red = nullptr;
  PetSlot* chosen = nullptr;
};

TEST_F(LateRewardTest, AnotherPetInFrontIsNotTaken) {
  Pet* plain = RoadPet(kBunny);
  // The reward looks at the pet in front when it arrives, not at the one present at the click, so
  // neither pet moves.
  gui->lastPetDetected = plain;
  ads->Finish(true);
  EXPECT_EQ(plain->state, PetState::IN_ROAD) << "a pet that is not red is not given away";
  EXPECT_EQ(red->state, PetState::IN_ROAD);
  EXPECT_EQ(RoomManager::MyRoomPetCount(), 0);
}

TEST_F(LateRewardTest, APetAlreadyWalkingHomeIsNotSentAgain) {
  Pet* other = RoadPet(kDragon, PetVariant::RED);
  other->GotoRoom(BotRoom(), BotRoom()->GetPetSlotAvaiable());
  gui->lastPetDetected = other;
  ads->Finish(true);
  // This pet is red but no longer on the road. Sending it again would make the player its carrier
  // and redirect it from the bot's room.
  EXPECT_EQ(other->characterSteal.get(), nullptr);
  EXPECT_EQ(RoomManager::MyRoomPetCount(), 0);
}

TEST_F(LateRewardTest, ASlotTakenMeanwhileGivesWayToTheNextFreeOne) {
  // Occupies the slot seen at the click, so the reward has to search again instead of overwriting
  // its pet.
  PutWorking(MyRoom(), chosen->id, kGhost);
  ads->Finish(true);
  EXPECT_EQ(red->state, PetState::GOTO_ROOM);
  PetSlot* slot = red->petSlot.get();
  ASSERT_NE(slot, nullptr);
  EXPECT_NE(slot, chosen);
  EXPECT_EQ(slot->currentPet.get(), red);
  EXPECT_EQ(chosen->currentPet->spawn->config->id, kGhost) << "the other pet keeps its slot";
}

TEST_F(LateRewardTest, NoSlotLeftWhenTheRewardComesShowsTheToast) {
  // The room was still open at the request, so the earlier slot check passed and a second one must
  // catch this when the reward comes.
  FillMyRoom();
  ads->Finish(true);
  EXPECT_EQ(Toast(), "No Slot Avaiable!");
  EXPECT_EQ(red->state, PetState::IN_ROAD);
}

}  // namespace
