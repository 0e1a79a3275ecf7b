#include "game/logic/ui/GameGUI.h"

engine::Ref<GameGUI> GameGUI::INSTANCE;

void GameGUI::Awake() { INSTANCE = this; }

void GameGUI::UpdateViewCoin(int64_t coin, int64_t dCoin) {
  if (viewCoin) viewCoin->UpdateView(coin, dCoin);
}
