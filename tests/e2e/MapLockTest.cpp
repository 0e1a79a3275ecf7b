// The garden map's own lock: once the first lock has run out, face the lock key beside the own
// door and tap Lock; the door shows and counts down from the level's lock time.
#include <gtest/gtest.h>

#include "GameMapFixture.h"
#include "engine/ui/Button.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/lock/LockKey.h"

namespace {

using namespace game_map_test;
using engine::Vector3;

using MapLockTest = GameMapTest;

TEST_F(MapLockTest, FaceTheOwnLockKeyAndLockTheDoorAgain) {
  holdBots = true;  // the rivals stand still
  StartGarden(true);
  LockKey* key = home->lockKey.get();
  ASSERT_TRUE(key && key->door);
  ASSERT_TRUE(key->isLock);
  const float lockTime = static_cast<float>(MapManager::StandardLockTime());

  // In front of the key, outside the room, facing it along the room's depth.
  Vector3 local = home->transform().InverseTransformPoint(key->transform().position());
  LookAlongZ(Side());
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, -6})));
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({local.x, 0, local.z - 4})));
  Step(engine::KeyCode::W);
  world.StepSeconds(0.5);
  EXPECT_FALSE(Shown(gui->btnLockDoor.get())) << "no lock button while the door is locked";

  ASSERT_TRUE(Until([&] { return !key->isLock; }, lockTime + 5));
  EXPECT_FALSE(key->door->activeSelf());
  ASSERT_TRUE(Until([&] { return Shown(gui->btnLockDoor.get()); }, 1)) << "facing the open door's key";
  Tap(*gui->btnLockDoor);
  EXPECT_TRUE(key->isLock);
  EXPECT_TRUE(key->door->activeSelf());
  EXPECT_NEAR(key->countdownValue, lockTime, 0.1f);
  EXPECT_NE(key->textTimeLock->text.find(" left"), std::string::npos) << key->textTimeLock->text;
  world.Step();
  EXPECT_FALSE(Shown(gui->btnLockDoor.get()));
}

}  // namespace
