#include "game/logic/character/bot/BotControl.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/logic/character/bot/Bot.h"

using engine::Vector3;

void BotControl::Start() {
  Bot* b = bot.get();
  if (engine::NavMeshAgent* agent = b ? b->agent.get() : nullptr) {
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    agent->SetSpeed(moveSpeed);
  }
}

void BotControl::FixedUpdate() {
  Bot* b = bot.get();
  if (!b || b->state == CharacterState::HIT) return;
  engine::NavMeshAgent* agent = b->agent.get();
  Vector3 v = agent ? agent->desiredVelocity() : Vector3(0);
  float s = glm::length(v);
  if (s > kStandSpeed) {
    Vector3 dir = s > 1e-5f ? v / s : Vector3(0);
    currentMoveDirection = dir;
    float dt = engine::Time::fixedDeltaTime();
    if (engine::Rigidbody* body = rigid.get()) {
      body->MoveRotation(engine::math::Slerp(body->rotation(), engine::math::LookRotation(dir), rotateSpeed * dt));
      // A busy bot (NON or ATTACK here, HIT returned above) only turns.
      if (canMoveThroughDoor && b->CanMove()) {
        // The body reports its old pose until the step runs: the agent gets the target itself.
        Vector3 target = body->position() + dir * moveSpeed * dt;
        body->MovePosition(target);
        agent->SetNextPosition(target);
      }
    }
  } else {
    currentMoveDirection = Vector3(0);
  }
  if (engine::Animator* a = b->anim.get()) a->SetFloat("MoveSpeed", s);
}
