#pragma once
// The rebirth popup: every level with its starting coins, the progress of the coins collected in
// the current level toward the next level's target, the pets that goal asks for, and the rebirth
// button while the next level can be reached.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/ui/PopupBase.h"

class ViewRebirth : public PopupBase {
 public:
  std::shared_ptr<RebirthConfigManager> rebirthConfigManager;
  engine::Ref<engine::GameObject> listRebirth;
  engine::Prefab itemRebirthPrefab;  // an ItemRebirth
  engine::Ref<engine::GameObject> listPetTarget;
  engine::Prefab itemPetTargetPrefab;  // an ItemPetTarget
  engine::Ref<engine::Image> fillProgressCollectedCoin;
  engine::Ref<engine::Text> textCollectedCoin;
  engine::Ref<engine::Button> btnRebirth;

  void Awake() override;
  // Fills the popup, then shows it.
  void ShowPopup() override;
  void LoadData();
  bool CheckRebirthAble() const;
  void OnBtnRebirthClick();

 private:
  std::shared_ptr<RebirthConfig> NextRebirth() const;
};
