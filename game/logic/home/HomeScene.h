/*
 * Declares the home screen component, whose button, map table and popup may each be unset: the
 * matching step is then skipped.
 */
#pragma once
// Scene 1: the list of map cards.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "game/logic/config/MiniGameConfigManager.h"

// A forward declaration is enough for the Ref member; the source file includes the full type to
// call ShowPopup.
class ViewSetting;

class HomeScene : public engine::Component {
 public:
  engine::Ref<engine::Button> btnSetting;
  std::shared_ptr<MiniGameConfigManager> miniGameConfigManager;
  engine::Ref<engine::Transform> listGame;
  engine::Prefab itemMiniGamePrefab;
  engine::Ref<ViewSetting> viewSetting;

  void Awake() override;
  void Start() override;
  void LoadListGame();
  void OnBtnSettingClick();
};
