#pragma once
// A map's scene: creates the chosen map under mapParent and starts the music.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class GameScene : public engine::Component {
 public:
  static engine::Ref<GameScene> INSTANCE;

  engine::Ref<engine::Transform> mapParent;

  void Awake() override;
  void Start() override;
  void LoadMap();
};
