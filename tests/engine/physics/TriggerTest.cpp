#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, KinematicCapsuleMovedByTransformWritesCrossesStaticTrigger) {
  GameObject* zone = Make("zone", Vector3(0, 1, 0));
  Box(zone, Vector3(2, 2, 2), true);
  Record(zone);
  GameObject* pet = Character("pet", Vector3(-5, 0, 0), true);
  Record(pet);

  // Game code writes the transform before each step; the overlap spans x in [-1.5, 1.5].
  for (int k = 1; k <= 16; ++k) {
    pet->transform().SetPosition(Vector3(-5 + 0.5f * k, 0, 0));
    StepPhysics();
  }
  Strings expected;
  expected.push_back("7 zone enter pet");
  expected.push_back("7 pet enter zone");
  for (int k = 8; k <= 13; ++k) {
    expected.push_back(std::to_string(k) + " zone stay pet");
    expected.push_back(std::to_string(k) + " pet stay zone");
  }
  expected.push_back("14 zone exit pet");
  expected.push_back("14 pet exit zone");
  EXPECT_EQ(Lines(), expected);
}

TEST_F(PhysicsTest, TriggerEnabledOverBodyAlreadyInsideEntersOnThatStep) {
  GameObject* holder = Make("weapon", Vector3(0, 1, 0));
  BoxCollider* hit = Box(holder, Vector3(2, 2, 2), true);
  hit->SetEnabled(false);
  Record(holder);
  Record(Character("bot", Vector3(0, 0, 0), true));
  StepPhysics(3);
  EXPECT_TRUE(Lines().empty());

  hit->SetEnabled(true);
  StepPhysics();
  EXPECT_EQ(Lines(), (Strings{"4 weapon enter bot", "4 bot enter weapon"}));

  // The window closes while the object stays active: the other side is told.
  hit->SetEnabled(false);
  EXPECT_EQ(Lines().back(), "4 bot exit weapon");
  StepPhysics(2);
  EXPECT_EQ(Lines().size(), 3u);

  // And opening it again is a new entry.
  hit->SetEnabled(true);
  StepPhysics();
  EXPECT_EQ(Lines().back(), "7 bot enter weapon");
}

// A side that leaves the world by any route sends exit to the other side, which is still active.
struct LeaveCase {
  const char* name;
  void (*leave)(GameObject* body);
};

class LeavingInside : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInside, OtherSideGetsExitOnce) {
  GameObject* door = Make("door", Vector3(0, 1, 0));
  Box(door, Vector3(3, 2, 3), true);
  Record(door);
  GameObject* bot = Character("bot", Vector3(0, 0, 0), true);
  Record(bot);
  StepPhysics(2);
  ASSERT_EQ(Lines().size(), 4u);

  GetParam().leave(bot);
  StepPhysics(3);  // a destroy happens at the end of the first of these frames
  Strings lines = Lines();
  Strings after(lines.begin() + 4, lines.end());
  // A deferred destroy still sees that frame's stays; then one exit to the door, and silence.
  ASSERT_FALSE(after.empty());
  EXPECT_NE(after.back().find("door exit bot"), std::string::npos) << ::testing::PrintToString(after);
  for (size_t i = 0; i + 1 < after.size(); ++i) EXPECT_NE(after[i].find(" stay "), std::string::npos) << after[i];
}

INSTANTIATE_TEST_SUITE_P(
    Routes, LeavingInside,
    ::testing::Values(LeaveCase{"ColliderDisabled", [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(false); }},
                      LeaveCase{"ObjectDeactivated", [](GameObject* g) { g->SetActive(false); }},
                      LeaveCase{"ObjectDestroyed", [](GameObject* g) { Destroy(g); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TwoBodiesEnteringInOneStepAreDeliveredInCreationOrder) {
  GameObject* zone = Make("zone", Vector3(0, 1, 0));
  Box(zone, Vector3(4, 2, 4), true);
  Record(zone);
  GameObject* second = Character("b", Vector3(-1, 0, -6), true);
  GameObject* first = Character("a", Vector3(1, 0, -6), true);
  Record(second);
  Record(first);
  StepPhysics();
  first->transform().SetPosition(Vector3(1, 0, 0));
  second->transform().SetPosition(Vector3(-1, 0, 0));
  StepPhysics();
  EXPECT_EQ(Lines(), (Strings{"2 zone enter b", "2 b enter zone", "2 zone enter a", "2 a enter zone"}));
}

TEST_F(PhysicsTest, TriggerWithoutBodyReachesCharacterAndItsBodyObject) {
  Floor();
  GameObject* pad = Make("pad", Vector3(3, 0.25f, 0));
  Box(pad, Vector3(1, 0.5f, 1), true);
  Record(pad);
  // The character's capsule sits on a child; its body is on the root.
  GameObject* player = Make("player", Vector3(0, 0, 0));
  auto* rb = player->AddComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  GameObject* model = Make("model", Vector3(0, 0, 0), &player->transform());
  auto* cap = model->AddComponent<CapsuleCollider>();
  cap->SetCenter(Vector3(0, 1, 0));
  Record(player);
  Record(model);
  StepPhysics(5);
  ASSERT_TRUE(Lines().empty());
  EXPECT_EQ(cap->attachedRigidbody(), rb);

  for (int i = 0; i < 40; ++i) {
    rb->MovePosition(rb->position() + Vector3(0.2f, 0, 0));
    StepPhysics();
  }
  Strings enters, exits;
  for (auto& l : Lines()) {
    if (l.find(" enter ") != std::string::npos) enters.push_back(l.substr(l.find(' ') + 1));
    if (l.find(" exit ") != std::string::npos) exits.push_back(l.substr(l.find(' ') + 1));
  }
  EXPECT_EQ(enters, (Strings{"pad enter model", "model enter pad", "player enter pad"}));
  EXPECT_EQ(exits, (Strings{"pad exit model", "model exit pad", "player exit pad"}));
}

TEST_F(PhysicsTest, TriggerOnChildOfMovingCapsuleMeetsStaticColliderWithoutBody) {
  GameObject* key = Make("key", Vector3(4, 1, 0));
  Box(key, Vector3(1, 2, 1));  // solid, no body
  Record(key);
  GameObject* bot = Character("bot", Vector3(0, 0, 0), true);
  Record(bot);
  GameObject* sensor = Make("sensor", Vector3(0, 1, 0), &bot->transform());
  auto* s = sensor->AddComponent<SphereCollider>();
  s->SetRadius(1.0f);
  s->SetIsTrigger(true);
  Record(sensor);

  auto* rb = bot->GetComponent<Rigidbody>();
  for (int i = 0; i < 50; ++i) {
    rb->MovePosition(rb->position() + Vector3(0.2f, 0, 0));
    StepPhysics();
  }
  int enterStep = -1, exitStep = -1;
  for (auto& l : Lines()) {
    if (l.find("sensor enter key") != std::string::npos) enterStep = std::stoi(l);
    if (l.find("sensor exit key") != std::string::npos) exitStep = std::stoi(l);
  }
  // The sphere (radius 1) reaches the key's face at x = 3.5 once the bot is at x = 2.5.
  EXPECT_EQ(enterStep, 13);
  // It leaves past x = 4.5 + 1, after the bot's solid capsule has passed through... the key has
  // no body, so the kinematic capsule is not stopped by it.
  EXPECT_EQ(exitStep, 28);
  // The sensor's body object hears it too, and so does the key.
  Strings lines = Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::to_string(enterStep) + " bot enter key"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::to_string(enterStep) + " key enter sensor"), 1);
}

TEST_F(PhysicsTest, PairsThatCannotRaiseEventsStaySilent) {
  // Two static colliders, one a trigger; a trigger on the floor layer; colliders of one body.
  GameObject* a = Make("a", Vector3(0, 0, 0));
  Box(a, Vector3(2, 2, 2), true);
  Record(a);
  GameObject* b = Make("b", Vector3(0.5f, 0, 0));
  Box(b, Vector3(2, 2, 2));
  Record(b);
  GameObject* floorTrigger = Make("floorTrigger", Vector3(10, 1, 0));
  floorTrigger->layer = Layers::Floor;
  Box(floorTrigger, Vector3(4, 4, 4), true);
  Record(floorTrigger);
  GameObject* bot = Character("bot", Vector3(10, 0, 0), true);
  Record(bot);
  GameObject* own = Make("ownSensor", Vector3(10, 1, 0), &bot->transform());
  Box(own, Vector3(1, 1, 1), true);
  Record(own);
  StepPhysics(3);
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

TEST_F(PhysicsTest, TriggerCallbackDisablingTheOtherSideEndsThePairCleanly) {
  // A door trigger that switches off whatever enters it, as a pickup would.
  struct Grabber : Component {
    void OnTriggerEnter(Collider& c) override { c.SetEnabled(false); }
  };
  GameObject* zone = Make("zone", Vector3(0, 1, 0));
  Box(zone, Vector3(2, 2, 2), true);
  zone->AddComponent<Grabber>();
  Record(zone);
  GameObject* pet = Character("pet", Vector3(0, 0, 0), true);
  Record(pet);
  StepPhysics(3);
  // Every receiver of the enter hears it before the exit; the pet, the leaver, hears neither.
  EXPECT_EQ(Lines(), (Strings{"1 zone enter pet", "1 zone exit pet"}));
  EXPECT_EQ(world.engine().GetModule<PhysicsWorld>().triggerPairCount(), 0u);
}


// Trigger calls reach only the components that override them, and a listener added to an object
// that had none hears the pair from the next step.
struct EnterOnly : Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& c) override { log->push_back("enter " + c.gameObject().name); }
};
struct StayOnly : Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerStay(Collider& c) override { log->push_back("stay " + c.gameObject().name); }
};
struct PrivateExit : Component {
  std::vector<std::string>* log = nullptr;

 private:
  void OnTriggerExit(Collider& c) override { log->push_back("exit " + c.gameObject().name); }
};
static_assert(TriggerCallbacksOf<Component>() == 0);
static_assert(TriggerCallbacksOf<EnterOnly>() == TriggerBit(TriggerCallback::Enter));
static_assert(TriggerCallbacksOf<StayOnly>() == TriggerBit(TriggerCallback::Stay));
static_assert(TriggerCallbacksOf<PrivateExit>() & TriggerBit(TriggerCallback::Exit));

TEST_F(PhysicsTest, TriggerCallsReachTheComponentsThatListenIncludingOnesAddedLater) {
  Strings log;
  GameObject* zone = Make("zone", Vector3(0, 1, 0));
  Box(zone, Vector3(2, 2, 2), true);
  GameObject* pet = Character("pet", Vector3(0, 0, 0), true);
  pet->AddComponent<EnterOnly>()->log = &log;
  EXPECT_TRUE(pet->componentFlags() & component_flags::kTriggerEnter);
  EXPECT_FALSE(zone->componentFlags() & (component_flags::kTriggerEnter | component_flags::kTriggerStay));
  StepPhysics(2);
  EXPECT_EQ(log, (Strings{"enter zone"}));

  // The zone had no listener; one added now hears the next stay, and the pet's exit listener
  // (its callback private) the exit.
  zone->AddComponent<StayOnly>()->log = &log;
  pet->AddComponent<PrivateExit>()->log = &log;
  StepPhysics();
  EXPECT_EQ(log, (Strings{"enter zone", "stay pet"}));
  pet->transform().SetPosition(Vector3(10, 0, 0));
  StepPhysics();
  EXPECT_EQ(log, (Strings{"enter zone", "stay pet", "exit zone"}));

  // Removing the only stay listener takes its bit off the object.
  Destroy(zone->GetComponent<StayOnly>());
  world.engine().Frame(0);
  EXPECT_FALSE(zone->componentFlags() & component_flags::kTriggerStay);
}


// Pairs whose volumes stay put are not tested again, and every way a volume changes is seen:
// a move of its own or of a parent, a turn, a resize, a body carrying it.
TEST_F(PhysicsTest, OnlyPairsWithAChangedVolumeAreTestedAgain) {
  auto& physics = world.engine().GetModule<PhysicsWorld>();
  GameObject* zone = Make("zone", Vector3(0, 1, 0));
  BoxCollider* zoneBox = Box(zone, Vector3(20, 2, 20), true);
  Record(zone);
  std::vector<GameObject*> pets;
  for (int i = 0; i < 30; ++i) {
    pets.push_back(Character("p" + std::to_string(i), Vector3(float(i % 6) * 3 - 7.5f, 0, float(i / 6) * 3 - 6), true));
  }
  GameObject* stick = Make("stick", Vector3(9.5f, 1, -9));
  Box(stick, Vector3(0.2f, 0.2f, 4), true);
  stick->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Record(stick);
  StepPhysics();
  EXPECT_EQ(physics.triggerPairCount(), 31u);
  StepPhysics();
  EXPECT_EQ(physics.lastTriggerTests(), 0u);

  // One pet moves within the zone: its pair alone is tested.
  pets[4]->transform().SetPosition(Vector3(0.5f, 0, 0.5f));
  StepPhysics();
  EXPECT_EQ(physics.lastTriggerTests(), 1u);
  EXPECT_EQ(physics.triggerPairCount(), 31u);

  // The stick at the edge, turned a quarter so it points out of the zone: still in at one end.
  size_t before = Lines().size();
  stick->transform().SetRotation(math::Euler(0, 90, 0));
  StepPhysics();
  EXPECT_EQ(physics.lastTriggerTests(), 1u);
  Strings all = Lines();
  Strings turned(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(std::count(turned.begin(), turned.end(), "4 zone stay stick"), 1);
  for (const auto& l : turned) EXPECT_NE(l.find(" stay "), std::string::npos) << l;
  // Moved out: both sides hear the exit.
  stick->transform().SetPosition(Vector3(13, 1, -9));
  StepPhysics();
  Strings lines = Lines();
  EXPECT_EQ(Strings(lines.end() - 2, lines.end()), (Strings{"5 zone exit stick", "5 stick exit zone"}));

  // The zone shrinks under the resting pets: all but the one in the middle leave.
  zoneBox->SetSize(Vector3(1.6f, 2, 1.6f));
  StepPhysics();
  EXPECT_GT(physics.lastTriggerTests(), 0u);
  EXPECT_EQ(physics.triggerPairCount(), 1u);
  lines = Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("6 zone exit p", 0) == 0; }),
            29);
}


// A stay callback that takes a collider out of the world ends that collider's later pairs in the
// same step cleanly, listeners or not (the freed collider is never read again).
TEST_F(PhysicsTest, AStayCallbackRemovingALaterPairsColliderEndsThatPair) {
  struct Remover : Component {
    Collider* victim = nullptr;
    void OnTriggerStay(Collider&) override {
      if (victim) victim->SetEnabled(false), victim = nullptr;
    }
  };
  struct ExitOnly : Component {
    Strings* log = nullptr;
    void OnTriggerExit(Collider& c) override { log->push_back("exit " + c.gameObject().name); }
  };
  GameObject* zone = Make("zone", Vector3(0, 1, 0));
  Box(zone, Vector3(2, 2, 2), true);
  auto* remover = zone->AddComponent<Remover>();
  Character("pet", Vector3(0, 0, 0), true);
  GameObject* x = Make("x", Vector3(20, 1, 0));
  BoxCollider* xBox = Box(x, Vector3(2, 2, 2), true);
  Strings exits;
  Character("y", Vector3(20, 0, 0), true)->AddComponent<ExitOnly>()->log = &exits;
  StepPhysics(2);
  ASSERT_EQ(world.engine().GetModule<PhysicsWorld>().triggerPairCount(), 2u);
  remover->victim = xBox;
  StepPhysics(2);
  EXPECT_FALSE(xBox->inWorld());
  EXPECT_EQ(world.engine().GetModule<PhysicsWorld>().triggerPairCount(), 1u);
  EXPECT_EQ(exits, (Strings{"exit x"}));
}

}  // namespace
}  // namespace physics_test
