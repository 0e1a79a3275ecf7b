// The bot's mover: each physics step it turns the body toward the agent's desired velocity and
// moves it at moveSpeed unless the bot is hit, busy or held at a door, and only a moved body
// moves the agent.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/bot/BotWorld.h"

using namespace bot_test;

namespace {

using BotControlTest = BotWorldTest;

// The agent only plans the path, and the mover carries the body along it. Were the agent to update
// position or rotation as well, both would drive the same object.
TEST_F(BotControlTest, StartLeavesTheAgentPlanningAtMoveSpeed) {
  Fresh();  // the movers are held, so none has started yet
  Bot* other = BotAt(1);
  BotControl* second = Control(*other);
  // Speed and door flag are set before the mover is enabled, because its start copies the speed to
  // the agent and must leave the flag as found.
  second->moveSpeed = 7;
  second->canMoveThroughDoor = false;
  second->SetEnabled(true);
  world.Step(1);
  EXPECT_FALSE(other->agent->updatePosition());
  EXPECT_FALSE(other->agent->updateRotation());
  EXPECT_FLOAT_EQ(other->agent->speed(), 7);
  EXPECT_FALSE(second->canMoveThroughDoor) << "the mover's start does not reset the door flag";
}

// Moving and turning are checked separately, since an attack, a push or a closed door stops the
// steps but still lets the body turn toward its path. A hit stops both.
TEST_F(BotControlTest, EachStepTurnsAndMovesByStateDoorAndAgentSpeed) {
  Fresh();
  BotControl* control = Control(*me);
  control->SetEnabled(true);
  auto* animator = me->gameObject().AddComponent<engine::Animator>();
  me->anim = animator;
  engine::Rigidbody* body = me->rigid.get();
  engine::NavMeshAgent* agent = me->agent.get();
  world.Step(1);
  // Starting with its back to the goal, the body has a long turn ahead, so the cases that should
  // turn still have some angle left.
  body->SetRotation(engine::math::LookRotation({-1, 0, 0}));  // facing away from the goal
  ASSERT_TRUE(agent->SetDestination(body->position() + Vector3(12, 0, 0)));
  // These frames give the agent time to find its path and build up a desired velocity before the
  // first case.
  for (int i = 0; i < 5; ++i) world.engine().Frame(0.02);

  struct Case {
    const char* name;
    CharacterState state;
    bool door;
    float agentSpeed;
    bool moves, turns;
  } cases[] = {
      {"free", CharacterState::IDLE, true, 10, true, true},
      // The body goes at moveSpeed whatever the agent's speed; "MoveSpeed" is the agent's.
      {"slow agent", CharacterState::IDLE, true, 0.5f, true, true},
      {"agent all but stopped", CharacterState::IDLE, true, 0.005f, false, false},
      {"carrying state", CharacterState::STEAL, true, 10, true, true},
      {"attacking", CharacterState::ATTACK, true, 10, false, true},
      {"pushed back", CharacterState::NON, true, 10, false, true},
      {"held at a door", CharacterState::IDLE, false, 10, false, true},
      {"hit", CharacterState::HIT, true, 10, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    me->state = c.state;
    control->canMoveThroughDoor = c.door;
    agent->SetSpeed(c.agentSpeed);
    // The new speed reaches the desired velocity at the next step.
    me->state = CharacterState::HIT;
    world.engine().Frame(0.02);
    me->state = c.state;
    const float sentinel = 123;
    // The sentinel and the direction of length 5 are values the mover would not write itself, so a
    // step that leaves them alone can be told from one that sets them.
    animator->SetFloat("MoveSpeed", sentinel);
    control->currentMoveDirection = Vector3(0, 0, 5);
    Vector3 bodyAt = body->position();
    engine::Quaternion turnedAt = body->rotation();
    Vector3 agentAt = agent->nextPosition();

    world.engine().Frame(0.02);  // one physics step
    Vector3 v = agent->desiredVelocity();
    float s = glm::length(v);
    Vector3 moved = body->position() - bodyAt;
    // Height is ignored, since only movement along the ground is compared.
    moved.y = 0;
    if (c.moves) {
      // One step covers moveSpeed times 0.02 s, even in the slow case where the agent's own speed
      // is 0.5.
      EXPECT_NEAR(glm::length(moved), control->moveSpeed * 0.02f, 0.01f);
      EXPECT_GT(moved.x, 0.f) << "toward the goal";
      EXPECT_NEAR(agent->nextPosition().x, body->position().x, 0.01f) << "the agent is where the body went";
      EXPECT_NEAR(agent->nextPosition().z, body->position().z, 0.01f);
    } else {
      EXPECT_LT(glm::length(moved), 1e-3f);
      // If the agent went ahead while the body stood still, the path would no longer start at the
      // body.
      EXPECT_EQ(agent->nextPosition(), agentAt) << "the path waits with the body";
    }
    float turned = engine::math::Angle(turnedAt, body->rotation());
    if (c.turns) {
      EXPECT_GT(turned, 0.5f);
    } else {
      EXPECT_LT(turned, 1e-3f);
    }
    if (c.state == CharacterState::HIT) {
      EXPECT_EQ(animator->GetFloat("MoveSpeed"), sentinel) << "no parameter in a hit step";
      EXPECT_EQ(control->currentMoveDirection, Vector3(0, 0, 5));
    } else {
      EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), s);
      // The agent speed of 0.005 falls on the standing side of this limit, where the direction is
      // zeroed instead of normalised; 0.5 lies above it.
      if (s > BotControl::kStandSpeed) {
        EXPECT_NEAR(glm::length(control->currentMoveDirection), 1, 1e-4f);
        EXPECT_NEAR(s, c.agentSpeed, 0.05f * c.agentSpeed);
      } else {
        EXPECT_EQ(control->currentMoveDirection, Vector3(0)) << "standing";
      }
    }
  }
}

// The goal is about 10.8 units away, the length of (-6, 0, 9), so the bot has to keep moving for
// most of the three seconds.
TEST_F(BotControlTest, ABotWalksItsPathToTheDestinationAndStops) {
  Fresh();
  Control(*me)->SetEnabled(true);
  world.Step(1);
  Vector3 goal = me->transform().position() + Vector3(-6, 0, 9);
  ASSERT_TRUE(me->agent->SetDestination(goal));
  world.StepSeconds(3);
  Vector3 at = me->transform().position();
  EXPECT_NEAR(at.x, goal.x, 0.5f);
  EXPECT_NEAR(at.z, goal.z, 0.5f);
  // Near the goal the desired velocity drops to the standing limit, and the mover then clears its
  // direction.
  EXPECT_LT(glm::length(me->agent->desiredVelocity()), BotControl::kStandSpeed + 1e-6f);
  EXPECT_EQ(Control(*me)->currentMoveDirection, Vector3(0));
}

}  // namespace
