#pragma once
// Fills every bot room with working pets when the map starts; bot rooms are never saved.
#include "engine/core/Component.h"

class BotManager : public engine::Component {
 public:
  static engine::Ref<BotManager> INSTANCE;

  void InitBot();

  void Start() override;
};
