// A player walks with the keys toward another room's locked door: the doorway holds them until
// the countdown ends, then they walk in. The owner of the room walks through while it is locked.
#include <gtest/gtest.h>

#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerControl.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/lock/LockDoorTrigger.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/character/CharacterFixture.h"
#include "support/TestWorld.h"

using namespace character_test;

namespace {

// Builds a small map by hand: a locked room, the player's own room, and a player in front of the
// locked door. The tests hold keys down, step the world and judge by the player's z, which is
// negative outside the door and positive inside.
class DoorBlockTest : public testing_support::WorldTest {
 protected:
  Player* player = nullptr;
  LockKey* lock = nullptr;
  Room* theirRoom = nullptr;
  Room* myRoom = nullptr;

  void SetUp() override {
    AntiCheatPref::SetPrefix("e2e_door_");
    engine::Instantiate([&](Transform* parent) {
      auto* map = GameObject::Create("Map", parent);
      auto* manager = map->AddComponent<MapManager>();
      manager->rebirthConfigManager = std::make_shared<RebirthConfigManager>();
      auto level = std::make_shared<RebirthConfig>();
      // The lock must outlast the timed part of the first test: 1.0 + 1.5 + 0.1 + 0.3 = 2.9 s plus
      // one step, just under 3 s. A shorter time would open the door during the checks.
      level->timeLockDoor = 3;
      manager->rebirthConfigManager->listRebirth.push_back(level);

      // Their room's front wall at z = 0 with a 6-wide doorway; +z is inside.
      auto* room = GameObject::Create("TheirRoom", &map->transform());
      theirRoom = room->AddComponent<Room>();
      theirRoom->id = 2;
      // Each wall is 7 wide, so the one centred at 6.5 spans 3 to 10 and its twin -10 to -3. The
      // gap from -3 to 3 is the doorway.
      for (float x : {-6.5f, 6.5f}) {
        auto* wall = GameObject::Create("Wall", &room->transform());
        wall->layer = engine::Layers::Wall;
        wall->transform().SetPosition({x, 1.5f, 0});
        wall->AddComponent<engine::BoxCollider>()->SetSize({7, 3, 0.5f});
      }
      auto* door = GameObject::Create("Door", &room->transform());
      auto* doorway = GameObject::Create("DoorwayTrigger", &door->transform());
      doorway->layer = engine::Layers::Trigger;
      doorway->transform().SetPosition({0, 1.5f, 0});
      auto* box = doorway->AddComponent<engine::BoxCollider>();
      // Fills the doorway's width and reaches from z = -1 to 1, so a player touches it before
      // reaching the wall line at 0.
      box->SetSize({6, 3, 2});
      box->SetIsTrigger(true);
      auto* trigger = doorway->AddComponent<LockDoorTrigger>();
      trigger->room = theirRoom;
      auto* keyGo = GameObject::Create("LockKey", &room->transform());
      // Outside the room and to one side, away from the straight path along x = 0 that the player
      // walks.
      keyGo->transform().SetPosition({4, 0, -2});
      lock = keyGo->AddComponent<LockKey>();
      lock->room = theirRoom;
      lock->trigger = trigger;
      lock->door = door;
      lock->key = keyGo;
      theirRoom->lockKey = lock;
      myRoom = GameObject::Create("MyRoom", &map->transform())->AddComponent<Room>();
      myRoom->id = 1;
      return map;
    });

    auto* camGo = GameObject::Create("Camera");
    // The camera stands behind the player and looks toward the door, so W walks to the door and S
    // away from it.
    camGo->transform().SetPosition({0, 6, -14});
    camGo->transform().LookAt({0, 0, -4});
    auto* canvas = GameObject::CreateWith<engine::RectTransform>("Hud");
    canvas->AddComponent<engine::Canvas>();
    auto* stick = GameObject::CreateWith<engine::RectTransform>("Joystick", &canvas->transform())
                      ->AddComponent<engine::FloatingJoystick>();
    player = MakeCharacter<Player, PlayerControl>("Player", {0, 1, -6}, 1, [&](GameObject& go, Player& p) {
      auto* c = go.GetComponent<PlayerControl>();
      c->cam = &camGo->transform();
      c->joystick = stick;
      c->rigid = p.rigid;
      c->player = &p;
    });
    player->isPlayer = true;
    // The player belongs to another room than the one behind the door, which makes the lock apply.
    // The owner test changes this.
    player->room = myRoom;
  }
  // Key states belong to engine::Input and not to the fixture, so a key left down would move the
  // next test's player.
  void TearDown() override { engine::Input::ReleaseAllKeys(); }
  float Z() const { return player->transform().position().z; }
};

TEST_F(DoorBlockTest, HeldInTheDoorwayWhileLockedThenWalksIn) {
  world.Step();
  ASSERT_TRUE(lock->isLock);
  engine::Input::SetKey(engine::KeyCode::W, true);
  world.StepSeconds(1.0);  // 10 units a second would carry the player well past the door
  ASSERT_TRUE(lock->isLock);
  // From z = -6, one second at 10 units a second would reach about 4. Ending between -2.5 and 0
  // shows that the player walked at least 3.5 units and was then stopped.
  EXPECT_LT(Z(), 0.f);
  EXPECT_GT(Z(), -2.5f);  // it did walk up to the doorway
  EXPECT_FALSE(player->characterControl->canMoveThroughDoor);
  float held = Z();
  world.StepSeconds(1.5);
  ASSERT_TRUE(lock->isLock);
  // W has been down all along, so this tells a steady hold from a slow creep through the doorway.
  EXPECT_NEAR(Z(), held, 0.05f);

  // Backing off is allowed while locked.
  engine::Input::SetKey(engine::KeyCode::W, false);
  engine::Input::SetKey(engine::KeyCode::S, true);
  world.StepSeconds(0.1);
  // At 10 units a second 0.1 s covers about 1 unit at most; the check asks for only 0.3.
  EXPECT_LT(Z(), held - 0.3f);
  engine::Input::SetKey(engine::KeyCode::S, false);
  engine::Input::SetKey(engine::KeyCode::W, true);
  world.StepSeconds(0.3);
  // A second approach is held as well: backing off does not use up the block.
  EXPECT_LT(Z(), 0.f);

  while (lock->isLock) world.Step();
  // W is still down from the second approach, so the player walks in without a new key press once
  // the lock opens.
  world.StepSeconds(1.0);
  EXPECT_GT(Z(), 4.f);
  EXPECT_TRUE(player->characterControl->canMoveThroughDoor);
}

TEST_F(DoorBlockTest, TheOwnerWalksThroughItsLockedDoor) {
  // Changed before the first step, so the player already counts as the owner on reaching the
  // doorway.
  player->room = theirRoom;
  world.Step();
  engine::Input::SetKey(engine::KeyCode::W, true);
  world.StepSeconds(1.0);
  // Only 1 s of the 3 has passed, so it is ownership that let the player in and not the end of the
  // countdown.
  ASSERT_TRUE(lock->isLock);
  EXPECT_GT(Z(), 2.f);
}

}  // namespace
