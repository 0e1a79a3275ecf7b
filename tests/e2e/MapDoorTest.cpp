// The garden map's doors as built by the map factory: a rival's locked doorway holds the player
// outside until its countdown ends, then the player walks in; the own locked door lets its owner
// through.
#include <gtest/gtest.h>

#include <cmath>

#include "GameMapFixture.h"
#include "game/logic/room/RoomManager.h"
#include "game/logic/room/lock/LockKey.h"

namespace {

using namespace game_map_test;
using engine::Vector3;

class MapDoorTest : public GameMapTest {
 protected:
  // How far inside a room the player stands, along the room's depth (negative: outside).
  float Depth(const Room& room) const {
    return room.transform().InverseTransformPoint(Me().position()).z;
  }
};

TEST_F(MapDoorTest, ARivalsLockedDoorHoldsThePlayerUntilItOpensAndTheOwnDoorLetsItsOwnerThrough) {
  holdBots = true;  // the rivals stand still
  StartGarden();
  Room* rival = Neighbour();
  ASSERT_TRUE(rival && rival->lockKey && home->lockKey);
  ASSERT_TRUE(rival->lockKey->isLock && home->lockKey->isLock) << "every door starts locked";
  LookAlongZ(Side());  // facing the rooms from the road

  // Out through the own locked door: the owner passes.
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, -5})));
  EXPECT_LT(Depth(*home), -3);

  // Along the road to the rival's door, then at it while it is locked.
  ASSERT_TRUE(WalkTo(rival->transform().TransformPoint({0, 0, -5})));
  ASSERT_TRUE(rival->lockKey->isLock);
  EXPECT_FALSE(WalkTo(rival->transform().TransformPoint({0, 0, 5}), 60 * 3)) << "held in the doorway";
  EXPECT_LT(Depth(*rival), 1.5f);
  EXPECT_FALSE(Player::INSTANCE->inOtherRoom);

  // Once the countdown ends the doorway lets the player in.
  engine::Input::ReleaseAllKeys();
  ASSERT_TRUE(Until([&] { return !rival->lockKey->isLock; }, 70));
  ASSERT_TRUE(WalkTo(rival->transform().TransformPoint({0, 0, 5})));
  EXPECT_GT(Depth(*rival), 4);
  world.StepSeconds(0.2);
  EXPECT_TRUE(Player::INSTANCE->inOtherRoom);
}

}  // namespace
