#pragma once
// One skin of the skin shop's grid: its icon, a lock over a locked skin, a tick on the equipped one.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/logic/config/PlayerConfigManager.h"

class ItemCharacter : public engine::Component {
 public:
  using ItemClick = std::function<void(const std::shared_ptr<PlayerModelConfig>&)>;

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> viewLock;
  engine::Ref<engine::GameObject> itemTick;
  engine::Ref<engine::Button> btnClick;
  std::shared_ptr<PlayerModelConfig> playerModelConfig;
  bool unlocked = false;
  bool equipped = false;
  ItemClick itemClick;
  // Optional caption with the skin's name: icons are drawn as plain coloured shapes.
  engine::Ref<engine::Text> textName;

  void Awake() override;
  void OnBtnClick();
  void Init(std::shared_ptr<PlayerModelConfig> skin, ItemClick itemClick);
  void SetState(bool unlocked, bool equipped);
  void ReloadState();
};
