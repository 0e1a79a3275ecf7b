#pragma once
// One rebirth level of the rebirth popup: its number and starting coins.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "game/logic/config/RebirthConfigManager.h"

class ItemRebirth : public engine::Component {
 public:
  engine::Ref<engine::Text> textLevel;
  engine::Ref<engine::Text> textCoinStart;

  // "Lv " + (id + 1) and the short form of the starting coins.
  void Init(const RebirthConfig& rebirthConfig);
};
