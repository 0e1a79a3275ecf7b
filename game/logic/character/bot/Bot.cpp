/*
 * Draws the name and disarms in Awake; the skin waits for Start because BuildBot sets
 * playerConfigManager after adding the component.
 */
#include "game/logic/character/bot/Bot.h"

#include "engine/core/Random.h"

std::string Bot::GetRandomName() const {
  if (nameList.empty()) return {};
  return nameList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(nameList.size())))];
}

void Bot::Awake() {
  charName = GetRandomName();
  DisableWeapon();
}

void Bot::Start() {
  if (playerConfigManager) InitBody(playerConfigManager->GetRandomModel());
}
