#include "game/logic/character/player/Player.h"

engine::Ref<Player> Player::INSTANCE;

void Player::Awake() {
  INSTANCE = this;
  charName = "You";
}
