#pragma once
// Developer panel: switches the SDK's free-ads mode.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class GameTest : public engine::Component {
 public:
  int testLevel = 0;
  engine::Ref<engine::Button> btnAddCoin;
  engine::Ref<engine::Button> btnNextMap;
  engine::Ref<engine::Button> btnFreeAds;

  void Awake() override;
  void OnBtnFreeAds();
};
