/*
 * Connects the HUD buttons to their popups and forwards coin changes to the coin view. Awake adds
 * listeners only to buttons already assigned, so the builder must fill the fields first. Start
 * shows the current coins and schedules the rating prompt once.
 */
#include "game/logic/ui/GameGUI.h"

#include "game/logic/data/DataManager.h"
#include "sdk/RemoteConfig.h"

engine::Ref<GameGUI> GameGUI::INSTANCE;

namespace {
// Falls back to the default-constructed config while none is loaded.
bool RatingEnabled() {
  auto config = Orvane::RemoteConfig::CONFIG;
  return config ? config->enableRating : Orvane::RemoteConfig{}.enableRating;
}
}  // namespace

void GameGUI::Awake() {
  INSTANCE = this;
  if (btnSetting) btnSetting->onClick.AddListener([this] { OnBtnSettingClick(); });
  if (btnRebirth) btnRebirth->onClick.AddListener([this] { OnBtnRebirthClick(); });
  if (btnSkin) btnSkin->onClick.AddListener([this] { OnBtnSkinClick(); });
}

void GameGUI::Start() {
  if (viewCoin && DataManager::INSTANCE) viewCoin->UpdateView(DataManager::INSTANCE->currentCoin, 0);
  if (!RatingEnabled()) return;
  // Owned by the HUD object: it ends with the scene.
  engine::Ref<GameGUI> self(this);
  ratingPrompt_ = engine::DelayedCall(&gameObject(), kRatingDelay, [self] {
    // Checked again because the HUD or the config may have changed during the two-minute wait.
    if (!self || !RatingEnabled()) return;
    if (self->viewRating) self->viewRating->ShowPopup();
  });
}

void GameGUI::OnBtnSettingClick() {
  if (viewSetting) viewSetting->ShowPopup();
}
void GameGUI::OnBtnSkinClick() {
  if (viewCharacter) viewCharacter->ShowPopup();
}
void GameGUI::OnBtnRebirthClick() {
  if (viewRebirth) viewRebirth->ShowPopup();
}

void GameGUI::UpdateViewCoin(int64_t coin, int64_t dCoin) {
  if (viewCoin) viewCoin->UpdateView(coin, dCoin);
}
