// Bot decisions: the priorities of a decision, the two timers, the random actions and the target
// pickers, with the shared generator scripted where the outcome hangs on a draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/bot/BotWorld.h"
#include "game/logic/room/RoomCollectPet.h"

using namespace bot_test;

namespace {

// Most tests build a world with Fresh, set the bot's fields by hand and call one decision
// directly. Scripted values are consumed in the order the code draws them, so a change in the
// number or order of draws breaks these tests even when the behaviour looks the same.
class BotAITest : public BotWorldTest {
 protected:
  Vector3 KeyPoint() const { return own->lockKey->key->transform().position(); }
  // Compares each axis on its own, so a failure names the component that is off.
  static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }
};

// Each row makes several reasons true at once and expects the strongest to win. In the scripts, 7
// is the draw for the key rule, a following 1 picks the weapon, and the last three values are a
// point in the unit sphere.
TEST_F(BotAITest, DecisionPrioritiesCarryKeyTheftActionWander) {
  struct Case {
    const char* name;
    bool carrying;
    bool doorOpen;
    bool ownPetCarriedOff;
    BotActionType action;
    std::vector<double> script;
    BotActionType expected;
  } cases[] = {
      // A carrier heads home whatever it was doing; nothing is drawn.
      {"carry beats key, stealing", true, true, true, BotActionType::STEAL_PET, {}, BotActionType::RUN_TO_DES},
      {"carry beats key, hunting", true, true, true, BotActionType::FIND_OTHER_TO_ATTACK, {}, BotActionType::RUN_TO_DES},
      // An open door needs no draw; the key point is offset by a unit-sphere point (equal
      // components, as the generator fills them in no fixed order).
      {"key beats theft", false, true, true, BotActionType::STEAL_PET, {0.4, 0.4, 0.4}, BotActionType::RUN_TO_LOCKKEY},
      // 45 s left against a draw of 7: no key. The theft arms the bot with the second weapon.
      {"theft beats action", false, false, true, BotActionType::STEAL_PET, {7, 1, 0.5, 0.5, 0.5},
       BotActionType::FIND_OTHER_TO_ATTACK},
      {"action beats wander", false, false, false, BotActionType::STEAL_PET, {7, 0.5, 0.5, 0.5}, BotActionType::STEAL_PET},
      {"wander", false, false, false, BotActionType::RUN_TO_DES, {7, 0.4, 0.4, 0.4}, BotActionType::RUN_TO_DES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row, so doors, carried pets and weapons of one case cannot decide the
    // next.
    Fresh();
    Room* stranger = Stranger();
    Pet* strangers = PutWorking(stranger, 1, kBunny);
    // The stranger's door is open in all rows, so a locked room is never the reason a theft target
    // is passed over.
    stranger->lockKey->LockDoor(false, false, 0);
    if (c.doorOpen) own->lockKey->LockDoor(false, false, 0);
    if (c.carrying) Carry(*me, *PutWorking(MyRoom(), 0, kDragon));
    if (c.ownPetCarriedOff) Carry(*map.player, *PutWorking(own, 2, kGhost));
    ai->currentActionType = c.action;
    ai->currentPetStealTarget = strangers;
    // Both positions are read before the decision, as the expected destinations are measured from
    // them.
    Vector3 here = me->transform().position();
    Vector3 thiefAt = map.player->transform().position();

    engine::Random::Script(c.script);
    uint64_t drawsBefore = engine::Random::draws();
    BotAction action = ai->GetAction();
    // An empty script shows that no expected draw was left out, and the draw count shows that none
    // was added. For a carrier both are zero.
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    EXPECT_EQ(engine::Random::draws() - drawsBefore, c.script.size());
    EXPECT_EQ(action.type, c.expected);
    switch (c.expected) {
      case BotActionType::RUN_TO_DES:
        if (c.carrying) {
          EXPECT_EQ(action.des, own->detectPet->transform().position());
        } else {
          // The mesh point under (4, 4, 4) from the bot, at least minRadius away.
          EXPECT_NEAR(action.des.x, here.x + 4, 0.3f);
          EXPECT_NEAR(action.des.z, here.z + 4, 0.3f);
        }
        break;
      case BotActionType::RUN_TO_LOCKKEY:
        // The sphere point is scaled differently by each goal: by 1 at the key (0.4 stays 0.4), by
        // 2 around a thief or a pet to steal (0.5 becomes 1) and by 10 for wandering (0.4 becomes
        // 4).
        ExpectNear(action.des, KeyPoint() + Vector3(0.4f));
        break;
      case BotActionType::FIND_OTHER_TO_ATTACK:
        ExpectNear(action.des, thiefAt + Vector3(1));
        // The row started with STEAL_PET, so this shows that noticing the theft changes the stored
        // action as well as the returned one.
        EXPECT_EQ(ai->currentActionType, BotActionType::FIND_OTHER_TO_ATTACK);
        EXPECT_EQ(ai->currentCharacterTarget.get(), map.player.get());
        EXPECT_EQ(WeaponId(*me), 101);
        break;
      case BotActionType::STEAL_PET:
        ExpectNear(action.des, strangers->transform().position() + Vector3(1));
        break;
      default:
        ADD_FAILURE() << "unexpected case";
    }
    if (c.carrying) EXPECT_EQ(ai->currentActionType, c.action) << "heading home changes no action";
    engine::Random::ClearScript();
  }
}

// The remaining lock time is compared with a draw between 5 and 10 seconds. Above 10 no draw can
// send the bot to the key, and below 5 every draw does.
TEST_F(BotAITest, KeyRuleNeverWithMoreThanTenSecondsLeftAlwaysBelowFive) {
  Fresh();
  ai->currentActionType = BotActionType::RUN_TO_DES;
  LockKey* key = own->lockKey.get();
  struct Case {
    float left;
    bool goes;
  } cases[] = {{10.5f, false}, {45, false}, {4.9f, true}, {0.1f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    // The draw's two ends first, then the generator's own draws.
    for (int i = 0; i < 40; ++i) {
      // Decision 0 forces the draw most in favour of going and decision 1 the one least in favour:
      // 10.5 s stays put even against 10, and 4.9 s goes even against 5.
      if (i == 0) engine::Random::Script({10});
      if (i == 1) engine::Random::Script({5});
      key->countdownValue = c.left;
      // The door must be locked here, since an open one sends the bot to the key without comparing
      // any time.
      ASSERT_TRUE(key->isLock);
      EXPECT_EQ(ai->GetAction().type == BotActionType::RUN_TO_LOCKKEY, c.goes) << "decision " << i;
      engine::Random::ClearScript();
    }
  }
}

// The theft rule arms the bot again at each decision, even when the action is already the hunt, as
// it is from the second round on.
TEST_F(BotAITest, EveryDecisionDuringATheftDrawsANewWeapon) {
  Fresh();
  Carry(*map.player, *PutWorking(own, 0, kGhost));
  ai->currentActionType = BotActionType::RUN_TO_BUY_PET;
  for (int weapon : {0, 2, 1}) {
    SCOPED_TRACE(weapon);
    // In order: 7 against the key rule, the weapon index, then a zero offset. Index 2, for
    // example, gives weapon 102.
    engine::Random::Script({7, static_cast<double>(weapon), 0, 0, 0});
    BotAction action = ai->GetAction();
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    EXPECT_EQ(action.type, BotActionType::FIND_OTHER_TO_ATTACK);
    EXPECT_EQ(WeaponId(*me), 100 + weapon);
    // A frame runs before the children are counted, so that the replaced weapon has left its
    // parent.
    world.Step(1);
    EXPECT_EQ(me->weaponParent->childCount(), 1) << "the earlier weapon is gone";
  }
}

// With no target the hunt is kept as the current action and just this decision falls back to
// wandering, so a later decision can take up the hunt again without a new action draw.
TEST_F(BotAITest, HunterWithNobodyOutsideTheirRoomWandersArmed) {
  Fresh();
  engine::Random::Script({2});
  ai->CalcNewAction(BotActionType::FIND_OTHER_TO_ATTACK);
  ASSERT_EQ(WeaponId(*me), 102);
  // Characters in their own room are not candidates, so marking all of them leaves the hunter
  // nobody to chase.
  for (const auto& c : map.rooms->listCharacter) c->inMyRoom = true;
  // After the key draw come three values for one wander sample. With 0.5 on one axis it lies 5
  // units away, which is beyond minRadius.
  engine::Random::Script({7, 0.5, 0, 0});
  BotAction action = ai->GetAction();
  EXPECT_EQ(action.type, BotActionType::RUN_TO_DES);
  EXPECT_EQ(ai->currentCharacterTarget.get(), nullptr);
  EXPECT_EQ(ai->currentActionType, BotActionType::FIND_OTHER_TO_ATTACK);
  EXPECT_EQ(WeaponId(*me), 102) << "still armed";

  // Someone leaves their room: the hunt has a target again.
  map.player->inMyRoom = false;
  // The first value fails the key rule, the next picks the target, and the three zeros put the
  // destination exactly on it.
  engine::Random::Script({7, 0, 0, 0, 0});
  action = ai->GetAction();
  EXPECT_EQ(action.type, BotActionType::FIND_OTHER_TO_ATTACK);
  EXPECT_EQ(ai->currentCharacterTarget.get(), map.player.get());
  EXPECT_EQ(action.des, map.player->transform().position());
}

// A buyer needs a pet that is on the road and affordable, and a free slot in its own room. When
// one of these is missing, the decision falls back to wandering and clears the stored target.
TEST_F(BotAITest, BuyRuleRunsToAnAffordableRoadPetAndDropsOneThatLeftTheRoad) {
  Fresh();
  ai->currentActionType = BotActionType::RUN_TO_BUY_PET;
  // With no coins the budget is zero, so the pebble is affordable and the dragon is not.
  map.data->currentCoin = 0;
  Pet* pebble = RoadPet(kPebble);
  RoadPet(kDragon);
  // One value for the key rule and one for the pick. No offset follows, as a buyer runs to the pet
  // itself.
  engine::Random::Script({7, 0});
  BotAction action = ai->GetAction();
  EXPECT_EQ(action.type, BotActionType::RUN_TO_BUY_PET);
  EXPECT_EQ(action.des, pebble->transform().position()) << "its exact position";
  EXPECT_EQ(ai->currentPetTarget.get(), pebble);

  // Bought by someone else: no longer on the road, and nothing else affordable.
  pebble->GotoRoom(MyRoom(), MyRoom()->GetPetSlotAvaiable());
  engine::Random::Script({7});
  EXPECT_EQ(ai->GetAction().type, BotActionType::RUN_TO_DES);
  EXPECT_EQ(ai->currentPetTarget.get(), nullptr);

  // A full own room picks nothing and forgets the target.
  ai->currentPetTarget = RoadPet(kPebble);
  for (size_t i = 0; i < own->listSlot.size(); ++i) PutWorking(own, static_cast<int>(i), kGhost);
  engine::Random::Script({7});
  EXPECT_EQ(ai->GetAction().type, BotActionType::RUN_TO_DES);
  EXPECT_EQ(ai->currentPetTarget.get(), nullptr);
}

TEST_F(BotAITest, ClosestCharacterPickAmongTheThreeNearestWithExclusions) {
  Fresh();
  std::vector<engine::Ref<CharacterBase>> list;
  // Characters are placed along the x axis, so the distance given is the distance from the origin,
  // where the search starts.
  auto add = [&](int id, float distance, bool inMyRoom) {
    auto* go = GameObject::Create("C" + std::to_string(list.size()));
    go->transform().SetPosition({distance, 0, 0});
    auto* c = go->AddComponent<CharacterBase>();
    c->id = id;
    c->inMyRoom = inMyRoom;
    list.emplace_back(c);
    return c;
  };
  const int myId = 42;
  // Never candidates: the bot's own id (nearest of all) and someone in their own room.
  add(myId, 0.1f, false);
  add(9, 0.2f, true);
  EXPECT_EQ(ai->GetRandomCharacterAmongClosest(Vector3(0), myId, list), nullptr);

  CharacterBase* far = add(1, 8, false);
  CharacterBase* near = add(2, 4, false);
  std::set<CharacterBase*> seen;
  // Repeated draws collect every possible result; with two equally possible picks, 100 rounds
  // practically cannot miss one.
  for (int i = 0; i < 100; ++i) seen.insert(ai->GetRandomCharacterAmongClosest(Vector3(0), myId, list));
  EXPECT_EQ(seen, (std::set<CharacterBase*>{far, near})) << "two candidates: either";

  CharacterBase* tieLater = add(3, 4, false);  // as far as `near` but later in the list: fourth
  CharacterBase* second = add(4, 2, false);
  add(5, 6, false);
  CharacterBase* nearest = add(6, 1, false);
  add(7, 7, false);
  ASSERT_EQ(list.size(), 9u);
  // In order of distance: 1, 2 and 4. A scripted draw of 0, 1 or 2 indexes the candidates sorted
  // from the nearest, wherever they stand in the list.
  CharacterBase* expected[] = {nearest, second, near};
  for (int draw = 0; draw < 3; ++draw) {
    engine::Random::Script({static_cast<double>(draw)});
    EXPECT_EQ(ai->GetRandomCharacterAmongClosest(Vector3(0), myId, list), expected[draw]) << draw;
  }
  seen.clear();
  // The set must match exactly: each of the three nearest turns up, and none of the four farther
  // candidates does.
  for (int i = 0; i < 300; ++i) seen.insert(ai->GetRandomCharacterAmongClosest(Vector3(0), myId, list));
  EXPECT_EQ(seen, (std::set<CharacterBase*>{nearest, second, near})) << "seven candidates: one of the three nearest";
  EXPECT_FALSE(seen.count(tieLater));
}

TEST_F(BotAITest, StealPickSkipsTheOwnAndLockedRoomsAndNeedsAFreeOwnSlot) {
  Fresh();
  Room* open = Stranger();
  Room* locked = nullptr;
  // Whatever room is left after the bot's, the open one and the player's serves as the locked one.
  for (const auto& r : map.rooms->listRoom) {
    if (r.get() != own && r.get() != open && r.get() != MyRoom()) locked = r.get();
  }
  ASSERT_TRUE(open && locked);
  // The bot's own door is opened too, so its pet is passed over because the room is its own and
  // not because of the lock.
  own->lockKey->LockDoor(false, false, 0);
  open->lockKey->LockDoor(false, false, 0);
  ASSERT_TRUE(locked->lockKey->isLock && MyRoom()->lockKey->isLock);
  PutWorking(own, 0, kBunny);
  PutWorking(locked, 0, kBunny);
  PutWorking(MyRoom(), 0, kBunny);
  Pet* first = PutWorking(open, 2, kGhost);
  PutWorking(open, 4, kDragon);
  // Repeated because the rooms are visited in shuffled order; one success could be luck. Within
  // the open room slot order decides, so slot 2 wins over slot 4.
  for (int i = 0; i < 40; ++i) ASSERT_EQ(ai->GetRandomPetToSteal(), first) << "the first slot holding a pet";

  // Whatever its state: a pet being carried off still stands in its slot.
  Carry(*map.player, *first);
  EXPECT_EQ(ai->GetRandomPetToSteal(), first);

  open->lockKey->LockDoor(true, false, 0);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(ai->GetRandomPetToSteal(), nullptr) << "every other room is locked";

  open->lockKey->LockDoor(false, false, 0);
  // Slot 0 already holds the bunny, so filling starts at 1.
  for (size_t i = 1; i < own->listSlot.size(); ++i) PutWorking(own, static_cast<int>(i), kGhost);
  // An unchanged draw count shows that the check for a free slot comes before the rooms are
  // shuffled.
  uint64_t before = engine::Random::draws();
  EXPECT_EQ(ai->GetRandomPetToSteal(), nullptr) << "a full own room steals nothing";
  EXPECT_EQ(engine::Random::draws(), before) << "nor shuffles";
}

// Budget multiplies coins by the bot's id and clamps at the limits of int64_t instead of wrapping.
TEST_F(BotAITest, AffordabilityIsThePlayersCoinsTimesTheBotsIdSaturating) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(BotAI::Budget(kMax, 2), kMax);
  // Half the maximum times 3 is about one and a half times the maximum, so it clamps.
  EXPECT_EQ(BotAI::Budget(kMax / 2, 3), kMax);
  EXPECT_EQ(BotAI::Budget(kMin, 2), kMin);
  // Not clamped: the negated maximum is one above the minimum and still fits.
  EXPECT_EQ(BotAI::Budget(kMax, -1), -kMax);
  EXPECT_EQ(BotAI::Budget(-5, 3), -15);
  EXPECT_EQ(BotAI::Budget(123, 0), 0);

  Fresh();
  // Placed from the cheapest to the dearest, so a case can name its affordable pets by a count: 2
  // times 800 is 1600, which covers the first three.
  std::vector<Pet*> road = {RoadPet(kPebble), RoadPet(kGhost), RoadPet(kBunny), RoadPet(kDragon)};
  struct Case {
    const char* name;
    int id;
    int64_t coins;
    size_t affordable;  // the first n of the road, cheapest first
  } cases[] = {
      {"id 0", 0, 1000000, 1},
      {"no coins", 2, 0, 1},
      {"between", 2, 800, 3},  // 1600: not the dragon
      {"exactly the price", 5, 1000, 4},
      // A wrapped product would be negative and afford nothing.
      {"overflow", 3, kMax / 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    me->id = c.id;
    map.data->currentCoin = c.coins;
    std::set<Pet*> seen;
    // 200 draws among at most four pets show every affordable one, so the comparison catches both
    // a missing pet and one that is too dear.
    for (int i = 0; i < 200; ++i) seen.insert(ai->GetRandomAffordablePet());
    EXPECT_EQ(seen, (std::set<Pet*>(road.begin(), road.begin() + static_cast<long>(c.affordable))));
  }
  me->id = 1;
  map.data->currentCoin = 0;
  // The free pebble leaves the road, and a budget of zero buys none of the remaining three.
  road[0]->GotoRoom(own, own->GetPetSlotAvaiable());
  EXPECT_EQ(ai->GetRandomAffordablePet(), nullptr) << "only priced pets on the road";
}

TEST_F(BotAITest, NavMeshPointTakesTheFirstSampleFarEnoughElseTheBotsPosition) {
  Fresh();
  Vector3 here = me->transform().position();
  // (1, 1, 1) away is too near; (5, 5, 5) is taken, down on the mesh.
  engine::Random::Script({0.1, 0.1, 0.1, 0.5, 0.5, 0.5});
  Vector3 p = ai->GetRandomPointOnNavMesh(here, 10, 2);
  EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
  EXPECT_NEAR(p.x, here.x + 5, 0.3f);
  EXPECT_NEAR(p.y, 0, 0.3f);
  EXPECT_NEAR(p.z, here.z + 5, 0.3f);

  // Off the mesh: exactly ten tries, then the bot's own position (the script holds an eleventh).
  std::vector<double> elevenTries(33, 0.0);
  engine::Random::Script(elevenTries);
  EXPECT_EQ(ai->GetRandomPointOnNavMesh({1000, 0, 1000}, 10, 2), here);
  // Eleven tries hold 33 values. Ten tries use 30 of them, so three must be left over.
  EXPECT_EQ(engine::Random::scriptRemaining(), 3u);
  engine::Random::Script(elevenTries);
  EXPECT_EQ(ai->GetRandomPointOnNavMesh(here, 10, 1000), here) << "nothing far enough";
  EXPECT_EQ(engine::Random::scriptRemaining(), 3u);
}

// A decision without a usable destination leaves the timer expired, which is what makes the next
// frame decide again; the timer is drawn anew only once a path is set.
TEST_F(BotAITest, DestinationTimerRunsOnScaledTimeAndAFailedDecisionTriesAgainNextFrame) {
  Fresh();
  ai->SetEnabled(true);
  world.Step(1);
  EXPECT_GE(ai->timeWanerInterval, 0.f);
  EXPECT_LE(ai->timeWanerInterval, 3.f);
  // The first frame may already have taken 1/60 s off the drawn time, hence the slightly lower
  // bound.
  EXPECT_GE(ai->timeInAction, 3.f - 1.f / 60);
  EXPECT_LE(ai->timeInAction, 20.f);
  engine::NavMeshAgent* agent = me->agent.get();

  // The long action time keeps the other timer from changing the action while the destination
  // timer is under test.
  ai->timeInAction = 1000;
  ai->currentActionType = BotActionType::RUN_TO_DES;
  ai->minRadius = 1000;  // no wander point qualifies
  ai->timeWanerInterval = 0;
  world.Step(1);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LE(ai->timeWanerInterval, 0.f) << "not reset";
  uint64_t before = engine::Random::draws();
  world.Step(1);
  // One draw for the key rule plus ten samples of three values make 31.
  EXPECT_GE(engine::Random::draws() - before, 31u) << "decided again: the key draw and ten samples";
  EXPECT_FALSE(agent->hasPath());

  ai->minRadius = 2;
  world.Step(1);
  ASSERT_TRUE(agent->hasPath());
  // The minimum distance is 2; the slack allows for the sample being moved onto the mesh.
  EXPECT_GE(glm::distance(agent->destination(), me->transform().position()), 2.f - 0.3f);
  EXPECT_GE(ai->timeWanerInterval, 0.f);
  EXPECT_LE(ai->timeWanerInterval, 3.f);

  // Half speed: a second and a half of frames take 0.75 s off both timers.
  ai->timeWanerInterval = 2;
  ai->timeInAction = 1;
  engine::Time::SetTimeScale(0.5f);
  world.StepSeconds(1.5);
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(ai->timeWanerInterval, 1.25f, 0.02f);
  EXPECT_NEAR(ai->timeInAction, 0.25f, 0.02f);
}

TEST_F(BotAITest, ActionTimerDrawsANewActionAndANewTime) {
  Fresh();
  ai->SetEnabled(true);
  world.Step(1);
  // Keeps the destination timer from expiring, so the two scripted values go to the action change
  // alone.
  ai->timeWanerInterval = 1000;
  // Less than one frame, so the next step expires it.
  ai->timeInAction = 0.001f;
  ai->currentActionType = BotActionType::RUN_TO_DES;
  // First the action, where 4 is STEAL_PET, then the new duration in seconds.
  engine::Random::Script({4, 12.5});
  world.Step(1);
  EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
  EXPECT_EQ(ai->currentActionType, BotActionType::STEAL_PET);
  EXPECT_FLOAT_EQ(ai->timeInAction, 12.5f);

  engine::Random::Script({2, 7.25});
  ai->ChangeAction();
  EXPECT_EQ(ai->currentActionType, BotActionType::RUN_TO_BUY_PET);
  EXPECT_FLOAT_EQ(ai->timeInAction, 7.25f);
}

// NON asks for a random action: 1 wanders, 2 buys, 3 hunts and 4 steals. Only the hunt draws a
// second value, for the weapon.
TEST_F(BotAITest, RandomActionsArmOnlyTheHuntAndKeepTheTargets) {
  Fresh();
  Pet* road = RoadPet(kGhost);
  ai->currentPetTarget = road;
  ai->currentCharacterTarget = map.player.get();
  struct Case {
    std::vector<double> script;
    BotActionType type;
    int weapon;
  } cases[] = {
      {{3, 1}, BotActionType::FIND_OTHER_TO_ATTACK, 101}, {{1}, BotActionType::RUN_TO_DES, -1},
      {{3, 0}, BotActionType::FIND_OTHER_TO_ATTACK, 100}, {{2}, BotActionType::RUN_TO_BUY_PET, -1},
      {{3, 2}, BotActionType::FIND_OTHER_TO_ATTACK, 102}, {{4}, BotActionType::STEAL_PET, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    engine::Random::Script(c.script);
    ai->CalcNewAction(BotActionType::NON);
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    EXPECT_EQ(ai->currentActionType, c.type);
    EXPECT_EQ(WeaponId(*me), c.weapon);
    world.Step(1);
    EXPECT_EQ(me->weaponParent->childCount(), c.weapon < 0 ? 0 : 1);
    EXPECT_EQ(ai->currentPetTarget.get(), road);
    EXPECT_EQ(ai->currentCharacterTarget.get(), map.player.get());
  }
  // The draw covers the four random actions and never the lock key.
  std::set<BotActionType> drawn;
  // 200 draws over four actions make it practically certain that each one appears.
  for (int i = 0; i < 200; ++i) {
    ai->CalcNewAction(BotActionType::NON);
    drawn.insert(ai->currentActionType);
  }
  EXPECT_EQ(drawn, (std::set<BotActionType>{BotActionType::RUN_TO_DES, BotActionType::RUN_TO_BUY_PET,
                                            BotActionType::FIND_OTHER_TO_ATTACK, BotActionType::STEAL_PET}));

  // A carrier is not armed by the hunt, though the weapon is drawn.
  Carry(*me, *PutWorking(Stranger(), 0, kBunny));
  // A named action skips the action draw, so the single value is the weapon index.
  engine::Random::Script({0});
  ai->CalcNewAction(BotActionType::FIND_OTHER_TO_ATTACK);
  EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
  EXPECT_EQ(WeaponId(*me), -1);
}

// The missing manager must not stop the hunt: the action is still set and the bot stays unarmed.
TEST_F(BotAITest, HuntWithoutAWeaponManagerGoesOnUnarmedWithOneWarningPerBot) {
  Fresh({.withWeaponManager = false});
  engine::LogCapture log;
  // A second bot tells one warning per bot from one for the whole game: six attempts in all must
  // leave two lines.
  Bot* other = BotAt(1);
  for (int i = 0; i < 3; ++i) {
    ai->CalcNewAction(BotActionType::FIND_OTHER_TO_ATTACK);
    AI(*other)->CalcNewAction(BotActionType::FIND_OTHER_TO_ATTACK);
  }
  EXPECT_EQ(ai->currentActionType, BotActionType::FIND_OTHER_TO_ATTACK);
  EXPECT_EQ(WeaponId(*me), -1);
  size_t warnings = 0;
  for (const auto& line : log.Lines()) {
    if (line.level == engine::LogLevel::Warning && line.text.find("no WeaponManager") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 2u);
  // A decision during a theft still finds the thief.
  Carry(*map.player, *PutWorking(own, 0, kGhost));
  // Without a manager no weapon index is drawn, so the offset follows the key draw directly.
  engine::Random::Script({7, 0, 0, 0});
  EXPECT_EQ(ai->GetAction().type, BotActionType::FIND_OTHER_TO_ATTACK);
}

}  // namespace
