// Face the own lock key once its first lock has run out, tap Lock; then the advertised lock.
#include <gtest/gtest.h>

#include "game/actions/RoadFixture.h"

namespace {

using namespace actions_test;
using Mode = ScriptedAds::Rewarded;

class LockRoadTest : public RoadTest {
 protected:
  LockKey* Key() const { return MyRoom()->lockKey.get(); }
  // Walks in two legs, first to z -8 in line with the room's centre, then to 5 units short of the
  // key in z, and only then turns to face it. A leg that fails ends the walk, so callers must
  // assert the result.
  bool FaceKey() {
    engine::Vector3 at = Key()->transform().position();
    engine::Vector3 home = MyRoom()->transform().position();
    if (!WalkTo(home.x, -8) || !WalkTo(at.x, at.z - 5)) return false;
    FaceForward();
    return true;
  }
  // Reads the door object's own active flag, whatever its parents' state.
  bool DoorShown() const { return Key()->door->activeSelf(); }
};

TEST_F(LockRoadTest, TheDoorStartsLockedThenTheLockButtonLocksItForTheStandardTime) {
  BuildRoadMap();
  ShowOnly("BtnLockDoor");
  ASSERT_TRUE(Key()->isLock) << "every door starts locked";
  EXPECT_TRUE(DoorShown());
  ASSERT_TRUE(FaceKey());
  Seconds(1);
  EXPECT_FALSE(Shown(gui->btnLockDoor.get())) << "no lock button while locked";

  ASSERT_TRUE(Until([&] { return !Key()->isLock; }, 50)) << "the first lock runs out";
  EXPECT_FALSE(DoorShown());
  ASSERT_TRUE(Until([&] { return Shown(gui->btnLockDoor.get()); }, 1));
  EXPECT_EQ(gui->textTimeLock->text, "45 seconds");
  EXPECT_EQ(gui->textTimeLockRewarded->text, "10 minutes");

  Tap(*gui->btnLockDoor);
  EXPECT_TRUE(Key()->isLock);
  EXPECT_TRUE(DoorShown());
  EXPECT_NEAR(Key()->countdownValue, 45.f, 0.1f);
  EXPECT_EQ(ads->interstitials, 1) << "\"BtnLockDoor\"";
  EXPECT_EQ(ads->rewardedShown, 0);
  Frame();
  EXPECT_FALSE(Shown(gui->btnLockDoor.get()));
  // Brackets the 45 second lock: after one frame and 44 seconds just under a second is left, and
  // two more seconds carry it past zero.
  Seconds(44);
  EXPECT_TRUE(Key()->isLock);
  Seconds(2);
  EXPECT_FALSE(Key()->isLock);
}

TEST_F(LockRoadTest, TheAdvertisedLockHoldsForTenMinutesOnlyAfterTheReward) {
  BuildRoadMap();
  ShowOnly("BtnLockDoor");
  // Set before the tap, so that the reward stays pending until the test calls Finish and the
  // unlocked state in between can be checked.
  ads->mode = Mode::Later;
  ASSERT_TRUE(FaceKey());
  ASSERT_TRUE(Until([&] { return Shown(gui->btnLockDoorRewarded.get()); }, 50));
  Tap(*gui->btnLockDoorRewarded);
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_FALSE(Key()->isLock) << "nothing before the reward";
  ads->Finish(true);
  // The test steps no frame after Finish, so the lock has to be applied within that call, with the
  // countdown still at its full 600 seconds.
  EXPECT_TRUE(Key()->isLock);
  EXPECT_FLOAT_EQ(Key()->countdownValue, 600.f);
  EXPECT_EQ(ads->interstitials, 1);
}

}  // namespace
