#pragma once
// The player's character.
#include "game/logic/character/CharacterBase.h"

class Player : public CharacterBase {
 public:
  static engine::Ref<Player> INSTANCE;

  void Awake() override;
};
