// Doors: the standard lock time, the countdown and its labels, lights, the lock rule of bots and
// the doorway that holds characters of other rooms.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/CharacterControl.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/lock/LockDoorTrigger.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/character/CharacterFixture.h"
#include "support/TestWorld.h"

using namespace character_test;

namespace {

// Each lock time becomes one row whose id is its index, so {45, 90} gives level 0 a time of 45
// seconds and level 1 a time of 90. The other config fields keep their defaults.
std::shared_ptr<RebirthConfigManager> Table(std::vector<int64_t> lockTimes) {
  auto t = std::make_shared<RebirthConfigManager>();
  for (size_t i = 0; i < lockTimes.size(); ++i) {
    auto r = std::make_shared<RebirthConfig>();
    r->id = static_cast<int>(i);
    r->timeLockDoor = lockTimes[i];
    t->listRebirth.push_back(r);
  }
  return t;
}

// The table is moved into the manager inside the Instantiate callback, so it is in place before
// Instantiate returns. Most callers drop the result, because the code under test reaches the
// manager through MapManager::INSTANCE.
MapManager* MakeMapManager(std::shared_ptr<RebirthConfigManager> table) {
  MapManager* m = nullptr;
  engine::Instantiate([&](Transform* parent) {
    auto* go = GameObject::Create("Managers", parent);
    m = go->AddComponent<MapManager>();
    m->rebirthConfigManager = std::move(table);
    return go;
  });
  return m;
}

// Plain pointers into the scene; the struct owns none of them, so a Door must not be used after
// its objects are destroyed.
struct Door {
  Room* room;
  LockKey* key;
  LockDoorTrigger* trigger;
  GameObject *door, *view, *red, *green;
  engine::Text* label;
  Kelmora::Sound* sound;
};

// A room whose doorway lies at `at`, its door facing +z (into the room), with the doorway
// trigger under the door.
Door MakeDoor(int roomId, Vector3 at = {0, 0, 0}) {
  Door d{};
  // All links between key, trigger, room and lights are made inside the callback, so the hierarchy
  // is fully wired by the time Instantiate returns.
  engine::Instantiate([&](Transform* parent) {
    auto* root = GameObject::Create("Room_" + std::to_string(roomId), parent);
    root->transform().SetPosition(at);
    d.room = root->AddComponent<Room>();
    d.room->id = roomId;
    d.door = GameObject::Create("Door", &root->transform());
    // The doorway hangs under the door object, which is active while the door is locked and
    // inactive while it is open.
    auto* doorway = GameObject::Create("DoorwayTrigger", &d.door->transform());
    doorway->layer = engine::Layers::Trigger;
    auto* box = doorway->AddComponent<engine::BoxCollider>();
    // Half the depth is 1, so characters placed at z = 0.5 or -0.5 overlap the doorway, while one
    // moved to z = -20 is well clear of it.
    box->SetSize({6, 3, 2});
    box->SetIsTrigger(true);
    d.trigger = doorway->AddComponent<LockDoorTrigger>();
    d.trigger->room = d.room;
    auto* keyGo = GameObject::Create("LockKey", &root->transform());
    keyGo->tag = "LockKey";
    d.key = keyGo->AddComponent<LockKey>();
    d.key->room = d.room;
    d.key->trigger = d.trigger;
    d.key->door = d.door;
    d.key->key = GameObject::Create("Key", &keyGo->transform());
    d.view = GameObject::Create("ViewLock", &keyGo->transform());
    d.label = GameObject::Create("TextTimeLock", &d.view->transform())->AddComponent<engine::Text>();
    d.key->viewLock = d.view;
    d.key->textTimeLock = d.label;
    d.red = GameObject::Create("Red", &keyGo->transform());
    d.green = GameObject::Create("Green", &keyGo->transform());
    d.key->obRed = d.red;
    d.key->obGreen = d.green;
    d.room->lockKey = d.key;
    return root;
  });
  d.sound = MakeSound("SoundLock");
  d.key->soundLock = d.sound;
  return d;
}

// The door object, the countdown view and the red light go with the locked state; the green light
// is the opposite. Checking all of them catches a state change that updates only some.
void ExpectLocked(const Door& d, bool locked) {
  EXPECT_EQ(d.key->isLock, locked);
  EXPECT_EQ(d.door->activeSelf(), locked);
  EXPECT_EQ(d.view->activeSelf(), locked);
  EXPECT_EQ(d.red->activeSelf(), locked);
  EXPECT_EQ(d.green->activeSelf(), !locked);
}

class DoorTest : public testing_support::WorldTest {
 protected:
  // Stored preferences are shared by name, so the suite works under its own prefix. One test below
  // switches to other prefixes, and this call sets the prefix back before the next test.
  void SetUp() override { AntiCheatPref::SetPrefix("door_"); }
};

// Above 60 seconds the label is minutes and whole seconds, cut down: 90.5 gives 01:30. From 60
// down it is rounded seconds: 59.6 gives 60 and 0.4 gives 0. The value 2.4999998 must read 3
// although it lies just under the half, so plain rounding of the float would fail this row.
TEST_F(DoorTest, LabelTable) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {600.f, "10:00 left"},       {600.f - 1.f / 60.f, "09:59 left"}, {90.5f, "01:30 left"},
      {60.5f, "01:00 left"},       {60.f, "60 seconds left"},         {59.6f, "60 seconds left"},
      {2.4999998f, "3 seconds left"}, {0.5f, "1 seconds left"},        {0.4f, "0 seconds left"},
      {0.f, "0 seconds left"},
  };
  for (const auto& k : cases) EXPECT_EQ(LockKey::TimeLockText(k.seconds), k.text) << k.seconds;
}

// The label is written again only when its key changes: two values with one key have one text,
// across the whole countdown and at every rounding edge (where a value may have no key).
TEST_F(DoorTest, TextKeyChangesExactlyWhenTheTextDoes) {
  std::vector<float> values;
  // One value per frame at 60 frames a second, running slightly below zero as well, since a
  // countdown step can pass it.
  for (float s = 700.f; s > -0.1f; s -= 1.f / 60.f) values.push_back(s);
  for (int k = 0; k <= 700; ++k) {
    for (float edge : {float(k), k + 0.5f, k + 0.5f - 1e-4f, k + 0.5f + 1e-4f}) {
      float v = edge;
      // Goes back three representable floats from the edge; the next loop then collects seven in a
      // row, so the edge itself and three neighbours on either side are all tested.
      for (int step = 0; step < 3; ++step) v = std::nextafter(v, -1.f);
      for (int step = 0; step < 7; ++step, v = std::nextafter(v, 1e4f)) values.push_back(v);
    }
  }
  values.push_back(-0.f);
  for (size_t i = 1; i < values.size(); ++i) {
    float a = values[i - 1], b = values[i];
    int64_t ka = LockKey::TimeLockTextKey(a), kb = LockKey::TimeLockTextKey(b);
    // A key of -1 means "no key", so two values that both give -1 may have different texts and are
    // left out of this check.
    if (ka == kb && ka != -1) EXPECT_EQ(LockKey::TimeLockText(a), LockKey::TimeLockText(b)) << a << " " << b;
    // The other direction: when the text differs from that of the previous value, the key must
    // differ too, or the previous value must have had no key. Otherwise a stale label would stay
    // on screen.
    if (LockKey::TimeLockText(a) != LockKey::TimeLockText(b)) EXPECT_TRUE(ka == -1 || ka != kb) << a << " " << b;
  }
  EXPECT_EQ(LockKey::TimeLockTextKey(std::nanf("")), -1);
}

TEST_F(DoorTest, LabelFollowsTheCountdownAndRepairsAWrittenOverText) {
  MakeMapManager(Table({65}));
  Door d = MakeDoor(1);
  // With 65 seconds on the clock, 70 seconds of frames cover the change of format at 60, the
  // unlocking and a few seconds after it.
  for (int i = 0; i < 70 * 60; ++i) {
    world.Step();
    ASSERT_EQ(d.label->text, LockKey::TimeLockText(d.key->countdownValue)) << d.key->countdownValue;
    // The countdown has about 63 seconds left here, so the key often stays the same on the next
    // frame. The assertion then demands the right text again, so comparing keys alone is not
    // enough; the text shown counts too.
    if (i == 100) d.label->text = "scribbled";
  }
}

TEST_F(DoorTest, DoorStartsLockedForTheStandardTimeAndCountsDown) {
  MakeMapManager(Table({600}));
  Door d = MakeDoor(1);
  // One step takes 1/60 second off 600, and the cut-down minute form then already shows 09:59.
  world.Step();
  ExpectLocked(d, true);
  EXPECT_FALSE(Playing(d.sound));  // locking at start is silent
  EXPECT_EQ(d.label->text, "09:59 left");
  // From 60 seconds left on, the seconds form.
  while (d.key->countdownValue > 60.5f) world.Step();
  // The loop stops at the first value not above 60.5. A frame is far shorter than half a second,
  // so that value is still above 60 and the minute form applies.
  EXPECT_EQ(d.label->text, "01:00 left");
  while (d.key->countdownValue > 60.f) world.Step();
  EXPECT_EQ(d.label->text, "60 seconds left");
}

TEST_F(DoorTest, CountdownEndOpensTheDoorWithSoundAndReleasesTheDoorway) {
  MakeMapManager(Table({2}));
  Door d = MakeDoor(1);
  auto* stranger = MakeCharacter<CharacterBase>("Stranger", {50, 0, 50}, 2);
  world.Step();
  // The stranger stands far from the door, so it is listed and held by hand. Its release can then
  // come only from the unlocking, not from leaving the doorway.
  d.trigger->playersInTrigger.emplace_back(&stranger->gameObject());
  stranger->characterControl->canMoveThroughDoor = false;
  world.StepSeconds(1.9);
  ExpectLocked(d, true);
  EXPECT_FALSE(stranger->characterControl->canMoveThroughDoor);
  // The first step and 1.9 seconds make about 1.92 of the 2 seconds; another 0.15 brings the total
  // to about 2.07, past the end.
  world.StepSeconds(0.15);
  ExpectLocked(d, false);
  EXPECT_EQ(d.key->countdownValue, 0.f);
  EXPECT_EQ(d.label->text, "0 seconds left");
  EXPECT_TRUE(Playing(d.sound));
  EXPECT_TRUE(stranger->characterControl->canMoveThroughDoor);
  EXPECT_EQ(d.trigger->playersInTrigger.size(), 1u);  // the list is not cleared
  std::string shown = d.label->text;
  world.Step(5);
  EXPECT_EQ(d.label->text, shown);  // nothing runs while unlocked
}

TEST_F(DoorTest, LockingALockedDoorRestartsAndUnlockingClearsTheCountdown) {
  MakeMapManager(Table({60}));
  Door d = MakeDoor(1);
  world.StepSeconds(30);
  // The arguments are the wanted state, whether to play the sound, and the seconds. About 30
  // seconds are left here, and the new time replaces them instead of being added.
  d.key->LockDoor(true, true, 600);
  EXPECT_EQ(d.key->countdownValue, 600.f);
  EXPECT_TRUE(Playing(d.sound));
  // Zero seconds while locking stands for the standard lock time, which is 60 in this table.
  d.key->LockDoor(true, false, 0);
  EXPECT_EQ(d.key->countdownValue, 60.f);
  d.key->LockDoor(false, false, 0);
  ExpectLocked(d, false);
  EXPECT_EQ(d.key->countdownValue, 0.f);
}

TEST_F(DoorTest, StandardLockTimeComesFromTheLevelStoredUnderMapId) {
  struct Case {
    int storedMapId;  // -1: nothing stored
    std::vector<int64_t> table;
    int64_t lockTime;
    bool error;
  } cases[] = {
      {-1, {45, 90}, 45, false}, {1, {45, 90}, 90, false}, {5, {45, 90}, 45, true}, {0, {}, 60, true}};
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(n);
    // A new prefix per case keeps a mapId stored by an earlier case from being read, which the row
    // with nothing stored depends on.
    AntiCheatPref::SetPrefix("door" + std::to_string(n++) + "_");
    if (k.storedMapId >= 0) AntiCheatPref::SetInt("mapId", k.storedMapId);
    AntiCheatPref::SetInt("rebirth", 1);  // the player's own level does not matter
    // The capture starts before the manager exists, so an error logged while it is being created
    // is counted as well.
    engine::LogCapture log;
    MapManager* m = MakeMapManager(Table(k.table));
    EXPECT_EQ(MapManager::INSTANCE.get(), m);
    ASSERT_TRUE(m->GetRebirthConfig());
    EXPECT_EQ(m->currentRebirth->timeLockDoor, k.lockTime);
    EXPECT_EQ(MapManager::StandardLockTime(), k.lockTime);
    // Counted after the config and the standard time have both been read, so a fallback that
    // logged on each read would fail here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), k.error ? 1u : 0u);
    Door d = MakeDoor(n);
    world.Step();
    EXPECT_NEAR(d.key->countdownValue, float(k.lockTime) - 1.f / 60.f, 1e-3);
  }
}

// A locked door needs locking again when the time left is less than a random draw. With 7 seconds
// left, a draw of 7.5 says yes, while 7.0 and 6.5 say no: equal is not enough.
TEST_F(DoorTest, NeedLockWithScriptedDraws) {
  MakeMapManager(Table({60}));
  Door d = MakeDoor(1);
  world.Step();
  d.key->LockDoor(false, false, 0);
  uint64_t before = engine::Random::draws();
  EXPECT_TRUE(d.key->NeedLock());
  EXPECT_EQ(engine::Random::draws(), before);  // an open door draws nothing
  struct Case {
    float left;
    double draw;
    bool need;
  } cases[] = {{4.9f, 5.0, true}, {7.f, 7.5, true}, {7.f, 7.0, false}, {7.f, 6.5, false}, {10.1f, 10.0, false}};
  for (const auto& k : cases) {
    // Locks afresh and then overwrites the countdown, so the value under test does not depend on
    // the case before it.
    d.key->LockDoor(true, false, 60);
    d.key->countdownValue = k.left;
    engine::Random::Script({k.draw});
    EXPECT_EQ(d.key->NeedLock(), k.need) << k.left << " vs " << k.draw;
    // An empty script shows that the scripted number was really taken and that the answer did not
    // come from a shortcut.
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
  }
  // Back to real draws for the loops below: just under 5 seconds the answer has to be yes on every
  // draw, and just over 10 it has to be no.
  engine::Random::ClearScript();
  d.key->countdownValue = 4.99f;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(d.key->NeedLock());
  d.key->countdownValue = 10.01f;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(d.key->NeedLock());
}

// In these rows a move is blocked exactly when it heads toward the door's plane from the side the
// character is on: the z of the move and the z of the position have opposite signs. The slanted
// row has 0.7 against -0.5 and is blocked; a zero on either side blocks nothing.
TEST_F(DoorTest, BlockingTableOverMoveDirectionAndSide) {
  const Vector3 door{0, 0, 0}, forward{0, 0, 1};
  struct Case {
    const char* what;
    Vector3 move, at;
    bool blocked;
  } cases[] = {
      {"outside, moving in", {0, 0, 1}, {0, 0, -1}, true},
      {"outside, moving away", {0, 0, -1}, {0, 0, -1}, false},
      {"inside, moving out", {0, 0, -1}, {0, 0, 1}, true},
      {"inside, moving further in", {0, 0, 1}, {0, 0, 1}, false},
      {"inside, moving along the door", {1, 0, 0}, {0, 0, 1}, false},
      {"on the plane, moving in", {0, 0, 1}, {2, 0, 0}, false},
      {"at the door's centre", {0, 0, 1}, {0, 0, 0.000001f}, false},
      {"outside, moving in at a slant", {0.7f, 0, 0.7f}, {-1, 0, -0.5f}, true},
      {"standing still outside", {0, 0, 0}, {0, 0, -1}, false},
  };
  for (const auto& k : cases) EXPECT_EQ(LockDoorTrigger::Blocks(k.move, k.at, door, forward), k.blocked) << k.what;
}

TEST_F(DoorTest, DoorwayHoldsOthersButNeverTheOwner) {
  MakeMapManager(Table({600}));
  Door d = MakeDoor(1);
  struct Case {
    const char* what;
    int roomId;
    Vector3 at, move;
    bool canMove;
  } cases[] = {
      {"stranger outside pushing in", 2, {0, 1, -0.5f}, {0, 0, 1}, false},
      {"stranger inside pushing out", 2, {0, 1, 0.5f}, {0, 0, -1}, false},
      {"stranger outside turning away", 2, {0, 1, -0.5f}, {0, 0, -1}, true},
      {"owner outside pushing in", 1, {0, 1, -0.5f}, {0, 0, 1}, true},
      {"owner inside pushing out", 1, {0, 1, 0.5f}, {0, 0, -1}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A stranger needs a room with another id. It is built at (80, 0, 80), so its own doorway
    // cannot touch the character being tested.
    Room* room = k.roomId == d.room->id ? d.room : MakeDoor(k.roomId, {80, 0, 80}).room;  // its own room
    auto* c = MakeCharacter<CharacterBase>("C", k.at, 7);
    c->room = room;
    c->characterControl->currentMoveDirection = k.move;
    world.Step(3);
    EXPECT_EQ(c->characterControl->canMoveThroughDoor, k.canMove);
    // The owner is listed like anyone else; being the owner spares it from being held, not from
    // being tracked.
    EXPECT_EQ(d.trigger->playersInTrigger.size(), 1u);
    // Leaving the doorway releases the character and drops its entry.
    c->characterControl->canMoveThroughDoor = false;
    c->transform().SetPosition({0, 1, -20});
    world.Step(3);
    EXPECT_TRUE(c->characterControl->canMoveThroughDoor);
    EXPECT_TRUE(d.trigger->playersInTrigger.empty());
    // The character is destroyed and one step run before the next case, so that the next case
    // finds one entry in the list and not two.
    engine::Engine::Get().Destroy(&c->gameObject());
    world.Step();
  }
}

TEST_F(DoorTest, DisableDoorReleasesEveryoneListed) {
  MakeMapManager(Table({600}));
  Door d = MakeDoor(1);
  auto* a = MakeCharacter<CharacterBase>("A", {0, 1, -0.5f}, 2);
  auto* b = MakeCharacter<CharacterBase>("B", {1, 1, -0.5f}, 3);
  a->room = MakeDoor(2, {80, 0, 80}).room;
  b->room = a->room;
  a->characterControl->currentMoveDirection = {0, 0, 1};
  b->characterControl->currentMoveDirection = {0, 0, 1};
  world.Step(4);
  EXPECT_FALSE(a->characterControl->canMoveThroughDoor);
  EXPECT_FALSE(b->characterControl->canMoveThroughDoor);
  // No step runs between this call and the checks, so the release has to happen inside
  // DisableDoor. Both characters still stand in the doorway, and their entries stay.
  d.trigger->DisableDoor();
  EXPECT_TRUE(a->characterControl->canMoveThroughDoor);
  EXPECT_TRUE(b->characterControl->canMoveThroughDoor);
  EXPECT_EQ(d.trigger->playersInTrigger.size(), 2u);
}

TEST_F(DoorTest, CollidersWithoutTheTagOrACharacterAreIgnored) {
  MakeMapManager(Table({600}));
  Door d = MakeDoor(1);
  auto* untagged = MakeCharacter<CharacterBase>("Untagged", {0, 1, -0.5f}, 2);
  // The tag is changed before the first step, so the trigger meets this character without it.
  untagged->gameObject().tag = "Untagged";
  untagged->characterControl->currentMoveDirection = {0, 0, 1};
  untagged->characterControl->canMoveThroughDoor = true;
  auto* plain = GameObject::Create("TaggedBox");
  plain->tag = "Character";
  plain->transform().SetPosition({1, 1, -0.5f});
  // Without gravity the box stays in the doorway for all the steps.
  plain->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  plain->AddComponent<engine::BoxCollider>();
  world.Step(4);
  EXPECT_TRUE(untagged->characterControl->canMoveThroughDoor);
  EXPECT_EQ(d.trigger->playersInTrigger.size(), 1u);  // the tagged box is listed, nothing more
}

}  // namespace
