#pragma once
// What a bot is after, and one decision: the kind of aim and where to go for it.
#include "engine/core/Math.h"

enum class BotActionType : int {
  NON = -1,
  RUN_TO_LOCKKEY = 0,  // never drawn at random
  RUN_TO_DES = 1,      // wander, or bring a carried pet home
  RUN_TO_BUY_PET = 2,
  FIND_OTHER_TO_ATTACK = 3,  // armed
  STEAL_PET = 4,
};

struct BotAction {
  BotActionType type = BotActionType::NON;
  engine::Vector3 des{0};

  BotAction() = default;
  BotAction(BotActionType type_, const engine::Vector3& des_) : type(type_), des(des_) {}
};
