// Door locks, the coin box, slot unlocks, weapon pickups, the attack button, and the placement
// every action names.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/logic/booster/CoinRewardedInMap.h"
#include "game/logic/weapon/WeaponManager.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"
#include "game/actions/ActionFixture.h"

namespace {

using namespace actions_test;
using Mode = ScriptedAds::Rewarded;

// Exercises the HUD's handlers by calling them directly, without pointer events. What the
// detectors would remember (slot, coin box, weapon pickup, pet) is written into the gui by hand
// before the press. The scripted manager then decides the reward: Later keeps the request open
// until Finish, Fail refuses it. Results are read back from coins, the lock, slots, the weapon
// list, the toast and the advertisement counts. The raw pointers belong to objects of the world
// and are valid only while those objects live.
class MapActionsTest : public ActionWorldTest {
 protected:
  void SetUp() override {
    ActionWorldTest::SetUp();
    BuildActionMap();
    key = MyRoom()->lockKey.get();
    engine::Instantiate([&](engine::Transform* parent) {
      auto* root = engine::GameObject::Create("MapObjects", parent);
      auto* boxGo = engine::GameObject::Create("CoinBox", &root->transform());
      box = boxGo->AddComponent<CoinRewardedInMap>();
      box->fxGetCoin = engine::GameObject::Create("Fx", &boxGo->transform())->AddComponent<engine::ParticleSystem>();
      weapons = root->AddComponent<WeaponManager>();
      auto* pickupGo = engine::GameObject::Create("Pickup", &root->transform());
      pickup = pickupGo->AddComponent<WeaponRewardedInMap>();
      sword = std::make_shared<WeaponConfig>();
      sword->id = 7;
      sword->name = "Sword";
      pickup->weaponConfig = sword;
      return root;
    });
    world.Step();
    // Comes after the step, because the lock it undoes is set when the map starts running. The
    // tests need an open door, since they watch isLock turn true.
    key->LockDoor(false, false, 0);  // the door locks itself when the map starts
  }
  LockKey* key = nullptr;
  CoinRewardedInMap* box = nullptr;
  WeaponManager* weapons = nullptr;
  WeaponRewardedInMap* pickup = nullptr;
  std::shared_ptr<WeaponConfig> sword;
};

TEST_F(MapActionsTest, LockRunsForTheStandardTimeThenAsksForTheInterstitial) {
  ShowOnly("BtnLockDoor");
  gui->OnBtnLockDoorClick();
  EXPECT_TRUE(key->isLock);
  EXPECT_FLOAT_EQ(key->countdownValue, 45.f);
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_EQ(ads->rewardedShown, 0);
}

TEST_F(MapActionsTest, RewardedLockRunsForTheRewardedTimeAndIsFollowedByTheLockInterstitial) {
  ShowOnly("BtnLockDoor");
  // Leaves the request open after the click, so the test can see that the door is still unlocked
  // until the reward arrives.
  ads->mode = Mode::Later;
  gui->OnBtnLockDoorRewardedClick();
  EXPECT_FALSE(key->isLock);
  ads->Finish(true);
  EXPECT_TRUE(key->isLock);
  EXPECT_FLOAT_EQ(key->countdownValue, 600.f);
  EXPECT_EQ(ads->interstitials, 1);
  // 595 s is just short of the 600 s countdown and the further 10 s ends past it, so the lock is
  // bracketed without asking for an exact frame.
  world.StepSeconds(595);
  EXPECT_TRUE(key->isLock);
  world.StepSeconds(10);  // the countdown runs on 32-bit frame deltas: allow for their rounding
  EXPECT_FALSE(key->isLock);
}

TEST_F(MapActionsTest, FailedRewardedLockLocksNothingAndShowsNothing) {
  ads->mode = Mode::Fail;
  gui->OnBtnLockDoorRewardedClick();
  EXPECT_FALSE(key->isLock);
  EXPECT_EQ(ads->interstitials, 0);
}

TEST_F(MapActionsTest, CoinBoxAtLevelTwoGivesOneHundredFiftyThousand) {
  // The stored level is written before Init so that the data object loads it. The balance is read
  // after Init, so the differences below do not depend on what Init leaves there.
  AntiCheatPref::SetInt(DataManager::KEY_REBIRTH, 2);
  map.data->Init();
  int64_t before = Coin();
  gui->OnBtnGetCoinRewardedClick();
  EXPECT_EQ(ads->rewardedShown, 0) << "no box remembered";

  gui->coinRewardedInMapDetected = box;
  gui->OnBtnGetCoinRewardedClick();
  EXPECT_EQ(Coin() - before, 150000);
  EXPECT_EQ(Toast(), "You get 150K money");
  EXPECT_TRUE(box->fxGetCoin->isPlaying());
  EXPECT_TRUE(box->gameObject().activeSelf()) << "the box stays";
  gui->OnBtnGetCoinRewardedClick();
  EXPECT_EQ(Coin() - before, 300000) << "and can be used again at once";
}

TEST_F(MapActionsTest, FailedCoinBoxAdvertisementGivesNothing) {
  ads->mode = Mode::Fail;
  gui->coinRewardedInMapDetected = box;
  int64_t before = Coin();
  gui->OnBtnGetCoinRewardedClick();
  EXPECT_EQ(Coin(), before);
  EXPECT_EQ(Toast(), "");
}

// The slot is fixed at the click. petSlotDetected changes while the advertisement plays, so a
// handler that read it again on the reward would open slot 5 instead of slot 4.
TEST_F(MapActionsTest, UnlockRewardUnlocksTheSlotOfTheClick) {
  PetSlot* clicked = MyRoom()->listSlot[4].get();
  PetSlot* later = MyRoom()->listSlot[5].get();
  ASSERT_FALSE(clicked->IsUnLock());
  ads->mode = Mode::Later;
  gui->petSlotDetected = clicked;
  gui->OnBtnUnlockPetSlotClick();
  gui->petSlotDetected = later;  // the player turned to the next locked slot meanwhile
  ads->Finish(true);
  EXPECT_TRUE(clicked->IsUnLock());
  EXPECT_FALSE(later->IsUnLock());
  EXPECT_TRUE(clicked->viewUnlock->activeSelf());
  // The saved list holds the indices 0 to 3 that were open before as well as the new 4.
  EXPECT_EQ(Saved(DataManager::KEY_SLOT_UNLOCK), "[0,1,2,3,4]");
  // The room is empty, so the first free slot is still slot 0; unlocking slot 4 does not put it
  // ahead.
  EXPECT_EQ(MyRoom()->GetPetSlotAvaiable(), MyRoom()->listSlot[0].get());
}

TEST_F(MapActionsTest, SlotsOfOtherRoomsAreNotUnlocked) {
  gui->petSlotDetected = BotRoom()->listSlot[4];
  gui->OnBtnUnlockPetSlotClick();
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_EQ(Saved(DataManager::KEY_SLOT_UNLOCK), "");
}

TEST_F(MapActionsTest, AWeaponTakenTwiceIsOwnedOnceWithAToastAndAnAdvertisementEachTime) {
  gui->weaponRewardedInMapDetected = pickup;
  for (int i = 1; i <= 2; ++i) {
    gui->OnBtnCollectWeaponRewarded();
    EXPECT_EQ(ads->rewardedShown, i);
    EXPECT_EQ(Toast(), "Connect New Weapon: Sword");
    // Without this wait the second round could read the first round's toast and pass without a new
    // one.
    world.StepSeconds(3);  // the toast ends
  }
  ASSERT_EQ(weapons->listMyWeapon.size(), 1u);
  EXPECT_EQ(weapons->listMyWeapon[0]->id, 7);
  EXPECT_TRUE(pickup->gameObject().activeSelf()) << "the pickup stays";
}

TEST_F(MapActionsTest, APickupGoneBeforeTheRewardGivesNothing) {
  ads->mode = Mode::Later;
  gui->weaponRewardedInMapDetected = pickup;
  gui->OnBtnCollectWeaponRewarded();
  engine::Destroy(&pickup->gameObject());
  // Lets the destruction take effect before the reward arrives, so the reward callback has to cope
  // with a pickup that no longer exists.
  world.Step();
  ads->Finish(true);
  EXPECT_TRUE(weapons->listMyWeapon.empty());
  EXPECT_EQ(Toast(), "");
}

TEST_F(MapActionsTest, EveryAttackPressAsksForTheInterstitialButNotWhileCarrying) {
  ShowOnly("BtnAttack");
  gui->OnBtnAttackClick();  // unarmed: the attack is refused
  gui->OnBtnAttackClick();
  EXPECT_EQ(ads->interstitials, 2);
  // The player now carries a pet, so the third press must leave the count at 2, while the two
  // refused attacks before it did count.
  map.player->StealPet(PutWorking(BotRoom(), 0, kGhost), true);
  gui->OnBtnAttackClick();
  EXPECT_EQ(ads->interstitials, 2);
  EXPECT_EQ(map.player->state, CharacterState::IDLE);
}

// Each rewarded action is granted without an advertisement when, and only when, its own
// placement is blocked; the scripted manager fails every advertisement it is asked to show.
struct RewardedPlacement {
  // Serves both as the text to block and as the test's name, so it may hold only characters that a
  // test name allows.
  const char* placement;
  void (*press)(PlayerGUI&);
};

class RewardedPlacementTest : public MapActionsTest, public testing::WithParamInterface<RewardedPlacement> {
 protected:
  void SetUp() override {
    MapActionsTest::SetUp();
    ads->mode = Mode::Fail;
    // Without this flag a steal is granted with no advertisement at all, and the count of one
    // shown would not be reached.
    StealByRewarded(true);
    // Every action gets its target here, so a press that changes nothing was stopped by the
    // advertisement and not by a missing target.
    gui->lastPetDetected = RoadPet(kDragon, PetVariant::RED);
    gui->coinRewardedInMapDetected = box;
    gui->petSlotDetected = MyRoom()->listSlot[4];
    gui->weaponRewardedInMapDetected = pickup;
  }
  // Something the action changes, read before and after.
  std::string Outcome() {
    // Joins six readings with slashes, so a change in one of them makes the strings differ. A
    // granted lock, for example, turns the second field from 0 to 1.
    std::string s = std::to_string(Coin()) + "/" + std::to_string(key->isLock) + "/" +
                    std::to_string(MyRoom()->listSlot[4]->IsUnLock()) + "/" + std::to_string(weapons->listMyWeapon.size()) +
                    "/" + std::to_string(RoomManager::MyRoomPetCount()) + "/" + std::to_string(map.player->isSteal);
    return s;
  }
};

TEST_P(RewardedPlacementTest, OnlyItsOwnPlacementUnblocksIt) {
  const auto& p = GetParam();
  // A pet on the road cannot be stolen, so this case faces a working pet of a bot's room instead.
  // The std::string makes the comparison go by text; two char pointers would compare addresses.
  if (std::string(p.placement) == "BtnSteal") gui->lastPetDetected = PutWorking(BotRoom(), 0, kGhost);
  std::string before = Outcome();
  Block("SomethingElse");
  p.press(*gui);
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_EQ(Outcome(), before) << "a failed advertisement grants nothing";
  // The manager still fails what it shows, so a changed outcome with the count still at 1 can only
  // come from the blocked placement. A wrong placement text would show a second advertisement.
  Block(p.placement);
  p.press(*gui);
  EXPECT_EQ(ads->rewardedShown, 1) << "granted without showing";
  EXPECT_NE(Outcome(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RewardedPlacementTest,
    testing::Values(RewardedPlacement{"BtnBuyRewarded", [](PlayerGUI& g) { g.OnBtnBuyRewardedClick(); }},
                    RewardedPlacement{"BtnSteal", [](PlayerGUI& g) { g.OnBtnStealClickComplete(); }},
                    RewardedPlacement{"BtnUnlockPetSlot", [](PlayerGUI& g) { g.OnBtnUnlockPetSlotClick(); }},
                    RewardedPlacement{"BtnGetCoinRewardedInMap", [](PlayerGUI& g) { g.OnBtnGetCoinRewardedClick(); }},
                    RewardedPlacement{"BtnLockDoorRewarded", [](PlayerGUI& g) { g.OnBtnLockDoorRewardedClick(); }},
                    RewardedPlacement{"BtnCollectWeaponRewarded", [](PlayerGUI& g) { g.OnBtnCollectWeaponRewarded(); }}),
    [](const testing::TestParamInfo<RewardedPlacement>& info) { return std::string(info.param.placement); });

}  // namespace
