#pragma once
// The HUD singleton: other parts of the game reach the coin view through it.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/logic/ui/ViewCoin.h"

class GameGUI : public engine::Component {
 public:
  static engine::Ref<GameGUI> INSTANCE;

  engine::Ref<ViewCoin> viewCoin;

  void Awake() override;
  void UpdateViewCoin(int64_t coin, int64_t dCoin);
};
