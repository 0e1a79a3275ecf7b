// The garden map's weapons as a player meets them: walk to the weapon area, face a pickup, take it
// for an advertisement (the stand-in fills at once), walk into a rival's room once its door opens
// and knock the rival back with one press of Attack.
#include <gtest/gtest.h>

#include <cmath>

#include "GameMapFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/room/RoomManager.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/logic/ui/ToastManager.h"
#include "game/logic/weapon/Weapon.h"
#include "game/logic/weapon/WeaponManager.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"

namespace {

using namespace game_map_test;
using engine::Vector3;

using MapCombatTest = GameMapTest;

TEST_F(MapCombatTest, TakeAPickupForAnAdvertisementAndKnockARivalBackInItsRoom) {
  holdBots = true;  // the rivals stand still
  StartGarden(true);
  std::vector<WeaponRewardedInMap*> pickups = InScene<WeaponRewardedInMap>();
  ASSERT_FALSE(pickups.empty()) << "the weapon area has pickups";
  WeaponRewardedInMap* pickup = pickups.front();
  const int weaponId = pickup->weaponConfig->id;
  Vector3 at = pickup->transform().position();

  // Out of the own room, along the road side to the area, then in front of the pickup facing +z.
  LookAlongZ(1);
  const float side = Side();
  ASSERT_TRUE(WalkTo(home->transform().TransformPoint({0, 0, -5})));
  ASSERT_TRUE(WalkTo({at.x, 0, side * 5}));
  ASSERT_TRUE(WalkTo({at.x, 0, at.z - 3.5f}));
  Step(engine::KeyCode::W);
  ASSERT_TRUE(Until([&] {
    return Shown(gui->btnCollectWeaponRewarded.get()) && gui->weaponRewardedInMapDetected.get() == pickup;
  }, 3)) << "the pickup's button shows over it";
  Tap(*gui->btnCollectWeaponRewarded);
  world.StepSeconds(1);  // the advertisement shows and closes by itself headless
  EXPECT_TRUE(WeaponManager::INSTANCE->CheckContainWeapon(weaponId));
  Weapon* held = Player::INSTANCE->currentWeapon.get();
  ASSERT_TRUE(held) << "a collected weapon is held at once";
  EXPECT_EQ(held->config->id, weaponId);
  EXPECT_EQ(ToastManager::INSTANCE->toastText->text, "Connect New Weapon: " + held->config->name);

  // Into the rival's room once its door has opened, in front of the rival, facing it.
  Room* rival = Neighbour();
  ASSERT_TRUE(rival && rival->character);
  CharacterBase* bot = rival->character.get();
  ASSERT_TRUE(dynamic_cast<Bot*>(bot));
  ASSERT_TRUE(WalkTo(rival->transform().TransformPoint({0, 0, -5})));
  ASSERT_TRUE(Until([&] { return !rival->lockKey->isLock; }, 70));
  LookAlongZ(side);
  Vector3 standAt = rival->transform().InverseTransformPoint(bot->transform().position());
  ASSERT_TRUE(WalkTo(rival->transform().TransformPoint({standAt.x, 0, standAt.z - 3.2f})));
  Step(engine::KeyCode::W);
  Vector3 before = bot->transform().position();
  EXPECT_NEAR(before.y, 0, 0.1f) << "after a minute the rival still stands on its floor";

  Tap(*gui->btnAttack);
  world.StepSeconds(held->config->timeEnableColl + 0.2);
  EXPECT_EQ(bot->state, CharacterState::HIT);
  world.StepSeconds(0.5);
  Vector3 moved = bot->transform().position() - before;
  moved.y = 0;
  EXPECT_GT(engine::math::Magnitude(moved), 0.5f) << "knocked back";
  EXPECT_GT(glm::dot(moved, rival->transform().forward()), 0) << "away from the player, deeper into the room";
}

}  // namespace
