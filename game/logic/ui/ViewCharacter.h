#pragma once
// The skin shop: a grid of every skin, a preview of the selected one, unlock by a rewarded
// advertisement and equip, which rebuilds the player's body at once.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/logic/config/PlayerConfigManager.h"
#include "game/logic/ui/ItemCharacter.h"
#include "game/logic/ui/PopupBase.h"

class ViewCharacter : public PopupBase {
 public:
  static constexpr const char* kPlacementUnlock = "ViewCharacter_BtnUnlock";

  // Must be the table ModelDataManager reads: a skin is equipped only as that manager's own entry.
  std::shared_ptr<PlayerConfigManager> playerConfigManager;
  engine::Ref<engine::GameObject> grid;
  engine::Prefab itemCharacterPrefab;  // an ItemCharacter
  engine::Ref<engine::Image> iconAvatar;
  engine::Ref<engine::Text> textCharName;
  engine::Ref<engine::Button> btnUnlock;
  engine::Ref<engine::Button> btnEquip;
  std::shared_ptr<PlayerModelConfig> selectedModelConfig;
  std::vector<engine::Ref<ItemCharacter>> listItemCharacter;

  void Awake() override;
  // The popup begins hidden: this runs at its first show, so the grid is built once.
  void Start() override;
  void LoadAllCharacter();
  void OnItemClick(const std::shared_ptr<PlayerModelConfig>& skin);
  void LoadPreviewModel(const std::shared_ptr<PlayerModelConfig>& skin);
  void OnBtnUnlockClick();
  void OnBtnEquipClick();

 private:
  void ReloadAll();
};
