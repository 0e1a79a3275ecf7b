#include "game/logic/GameScene.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/GameManager.h"
#include "game/logic/map/MapTemplateFactory.h"
#include "sdk/ads/OrvaneAdsSdk.h"

engine::Ref<GameScene> GameScene::INSTANCE;

void GameScene::Awake() {
  INSTANCE = this;
  engine::Application::SetTargetFrameRate(60);
  Orvane::OrvaneAdsSdk::ShowBanner();
}

void GameScene::Start() {
  LoadMap();
  Kelmora::SoundManager::Play("Music");
}

void GameScene::LoadMap() {
  auto gm = GameManager::INSTANCE.get();
  if (!gm || !gm->miniGameConfig) {
    // Only reachable when a game scene opens without the home screen's choice.
    engine::Debug::LogError("GameScene: no map chosen; back to the home scene.");
    engine::SceneManager::LoadScene(1);
    return;
  }
  engine::GameObject* map = engine::Instantiate(engine::Prefab{gm->miniGameConfig->mapPrefab}, mapParent.get());
  if (!map) return;
  map->transform().SetPosition({0, 0, 0});
  MapTemplateFactory::WireScene(*map);
}
