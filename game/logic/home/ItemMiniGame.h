/*
 * Holds references to one card's image, texts, button and badge objects next to a shared pointer
 * to its map config, so the config object stays alive at least as long as the config field points
 * to it.
 */
#pragma once
// One map card of the home screen.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/logic/config/MiniGameConfigManager.h"

class ItemMiniGame : public engine::Component {
 public:
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Text> textOnline;
  engine::Ref<engine::Button> btnGame;
  engine::Ref<engine::GameObject> commingSoon;
  engine::Ref<engine::GameObject> iconHot;
  engine::Ref<engine::GameObject> iconMost;
  engine::Ref<engine::GameObject> iconNew;
  std::shared_ptr<MiniGameConfig> config;

  void Awake() override;
  void Init(std::shared_ptr<MiniGameConfig> miniGameConfig);
  void OnClick();
};
