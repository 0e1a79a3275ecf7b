/*
 * Fills the skin grid, previews the selected skin and handles unlocking and equipping. Start
 * builds one item per skin, and item presses come back through OnItemClick, which changes
 * selectedModelConfig. Both buttons act on that selection, then refresh the locks and ticks of the
 * existing items and the preview, without rebuilding the grid.
 */
#include "game/logic/ui/ViewCharacter.h"

#include "engine/core/Debug.h"
#include "game/common/AppUtils.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/data/ModelDataManager.h"
#include "sdk/ads/OrvaneAdsSdk.h"

void ViewCharacter::Awake() {
  PopupBase::Awake();
  if (btnUnlock) btnUnlock->onClick.AddListener([this] { OnBtnUnlockClick(); });
  if (btnEquip) btnEquip->onClick.AddListener([this] { OnBtnEquipClick(); });
}

void ViewCharacter::Start() { LoadAllCharacter(); }

// Rebuilds the grid from scratch: old children and their Refs are dropped first, so calling it
// again adds no duplicates. Null skins and templates without an ItemCharacter are skipped.
void ViewCharacter::LoadAllCharacter() {
  engine::GameObject* parent = grid.get();
  if (parent) AppUtils::RemoveAllChildren(parent->transform());
  listItemCharacter.clear();
  ModelDataManager* models = ModelDataManager::INSTANCE.get();
  if (parent && playerConfigManager) {
    for (const auto& skin : playerConfigManager->listModel) {
      if (!skin) continue;
      engine::GameObject* go = engine::Instantiate(itemCharacterPrefab, &parent->transform());
      ItemCharacter* item = go ? go->GetComponent<ItemCharacter>() : nullptr;
      if (!item) {
        if (go) engine::Debug::LogError("Template " + itemCharacterPrefab.name + " has no ItemCharacter");
        continue;
      }
      // The item keeps this callback, so it holds a Ref and ignores a press once the view is gone.
      engine::Ref<ViewCharacter> self(this);
      item->Init(skin, [self](const std::shared_ptr<PlayerModelConfig>& s) {
        if (auto view = self.get()) view->OnItemClick(s);
      });
      bool equipped = models && models->IsEquipped(skin);
      item->SetState(models && models->IsUnlocked(skin), equipped);
      listItemCharacter.emplace_back(item);
      // The equipped skin becomes the initial selection; if none is equipped, an earlier selection
      // stays.
      if (equipped) selectedModelConfig = skin;
    }
  }
  LoadPreviewModel(selectedModelConfig);
}

void ViewCharacter::OnItemClick(const std::shared_ptr<PlayerModelConfig>& skin) {
  selectedModelConfig = skin;
  LoadPreviewModel(skin);
}

// At most one button shows: a locked skin offers unlock, an unlocked one that is not equipped
// offers equip, and the equipped one offers neither. Without a ModelDataManager a skin counts as
// locked.
void ViewCharacter::LoadPreviewModel(const std::shared_ptr<PlayerModelConfig>& skin) {
  // No skin of the table equipped (or none selected): an empty preview without buttons.
  ModelDataManager* models = ModelDataManager::INSTANCE.get();
  bool unlocked = skin && models && models->IsUnlocked(skin);
  bool equipped = skin && models && models->IsEquipped(skin);
  if (auto i = iconAvatar.get()) {
    i->sprite = skin ? skin->icon : std::string();
    i->color = skin ? CharacterTemplate::SkinColor(*skin) : engine::Color::clear();
  }
  if (auto t = textCharName.get()) t->text = skin ? skin->name : std::string();
  if (btnUnlock) btnUnlock->gameObject().SetActive(skin && !unlocked);
  if (btnEquip) btnEquip->gameObject().SetActive(skin && unlocked && !equipped);
}

void ViewCharacter::ReloadAll() {
  for (const auto& ref : listItemCharacter) {
    if (ItemCharacter* item = ref.get()) item->ReloadState();
  }
}

void ViewCharacter::OnBtnUnlockClick() {
  if (!selectedModelConfig) return;
  engine::Ref<ViewCharacter> self(this);
  // The result arrives later through a callback, so the view is reached through a Ref and nothing
  // is unlocked unless success is true.
  Orvane::OrvaneAdsSdk::ShowRewarded(
      [self](bool success) {
        ViewCharacter* view = self.get();
        // The skin selected when the advertisement ends is the one unlocked.
        if (!success || !view || !view->selectedModelConfig) return;
        if (ModelDataManager* models = ModelDataManager::INSTANCE.get()) models->UnlockNewModel(view->selectedModelConfig);
        view->ReloadAll();
        view->LoadPreviewModel(view->selectedModelConfig);
      },
      kPlacementUnlock, {});
}

void ViewCharacter::OnBtnEquipClick() {
  if (!selectedModelConfig) return;
  if (ModelDataManager* models = ModelDataManager::INSTANCE.get()) models->EquipModel(selectedModelConfig);
  ReloadAll();
  LoadPreviewModel(selectedModelConfig);
  // Runs after EquipModel, so the body is rebuilt once the new choice has been made.
  if (Player* player = Player::INSTANCE.get()) player->ReloadBody();
}
