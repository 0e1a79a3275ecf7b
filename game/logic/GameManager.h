#pragma once
// Persistent holder of the chosen map, carried from the home screen into play.
#include <memory>

#include "engine/core/Component.h"
#include "game/logic/config/MiniGameConfigManager.h"

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> INSTANCE;

  std::shared_ptr<MiniGameConfig> miniGameConfig;

  void Awake() override;
  void SetMiniGameConfig(std::shared_ptr<MiniGameConfig> config) { miniGameConfig = std::move(config); }
};
