#include "game/logic/GameManager.h"

#include "engine/core/Engine.h"

engine::Ref<GameManager> GameManager::INSTANCE;

void GameManager::Awake() {
  INSTANCE = this;
  engine::DontDestroyOnLoad(gameObject());
}
