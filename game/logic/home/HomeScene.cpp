/*
 * Fills the home screen with one card per enabled map and opens the settings popup. Awake connects
 * the button, and Start builds the cards.
 */
#include "game/logic/home/HomeScene.h"

#include "engine/core/GameObject.h"
#include "game/logic/home/ItemMiniGame.h"
#include "game/logic/ui/ViewSetting.h"

void HomeScene::Awake() {
  if (btnSetting) btnSetting->onClick.AddListener([this] { OnBtnSettingClick(); });
}

void HomeScene::Start() { LoadListGame(); }

void HomeScene::LoadListGame() {
  if (!miniGameConfigManager) return;
  // Cards are only added, never cleared, so a second call would show each map twice.
  for (const auto& config : miniGameConfigManager->listMiniGame) {
    if (!config || !config->enable) continue;
    engine::GameObject* card = engine::Instantiate(itemMiniGamePrefab, listGame.get());
    if (!card) continue;
    if (auto* item = card->GetComponent<ItemMiniGame>()) item->Init(config);
  }
}

void HomeScene::OnBtnSettingClick() {
  if (viewSetting) viewSetting->ShowPopup();
}
