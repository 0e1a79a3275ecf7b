#pragma once
// A bot's mover: the navigation agent only plans, and each physics step the body turns toward
// the agent's desired velocity and moves along it at `moveSpeed`, unless the bot is hit, busy or
// held at a locked door. The agent is told where the body went only when it moved, so a waiting
// bot's path waits with it.
#include "engine/core/Component.h"
#include "game/logic/character/CharacterControl.h"

namespace engine {
class Rigidbody;
}

class Bot;
class BotAI;

class BotControl : public CharacterControl {
 public:
  engine::Ref<Bot> bot;
  engine::Ref<BotAI> botAI;
  engine::Ref<engine::Rigidbody> rigid;

  // Below this length the agent's velocity means standing still.
  static constexpr float kStandSpeed = 0.01f;

  // The door flag keeps its default: no reset here.
  void Start() override;
  void FixedUpdate() override;
};
