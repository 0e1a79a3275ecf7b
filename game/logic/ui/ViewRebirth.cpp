/*
 * Compares the player's coins and pets with the goal of the next rebirth level and offers the
 * rebirth once both are met. NextRebirth finds that level from the current one, CheckRebirthAble
 * tests its goal, and LoadData draws the lists, the bar and the button from the same data. A tap
 * tests the goal again, performs the rebirth, then refreshes the popup and the player's room.
 * Nothing is cached here between calls, so LoadData has to run after the data changes.
 */
#include "game/logic/ui/ViewRebirth.h"

#include "engine/core/Debug.h"
#include "game/common/AppUtils.h"
#include "game/logic/GameManager.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/config/MiniGameConfigManager.h"
#include "game/logic/config/PetConfigManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/room/Room.h"
#include "game/logic/ui/ItemPetTarget.h"
#include "game/logic/ui/ItemRebirth.h"
#include "game/logic/ui/ToastManager.h"

void ViewRebirth::Awake() {
  PopupBase::Awake();
  if (btnRebirth) btnRebirth->onClick.AddListener([this] { OnBtnRebirthClick(); });
}

void ViewRebirth::ShowPopup() {
  LoadData();
  PopupBase::ShowPopup();
}

std::shared_ptr<RebirthConfig> ViewRebirth::NextRebirth() const {
  DataManager* data = DataManager::INSTANCE.get();
  // Null covers both a missing manager or table and, when the lookup finds none, the absence of a
  // next level; callers treat these cases alike.
  if (!data || !data->currentRebirth || !rebirthConfigManager) return nullptr;
  return rebirthConfigManager->GetNextRebirth(data->currentRebirth->id);
}

bool ViewRebirth::CheckRebirthAble() const {
  // No current level (nothing to rebirth from) counts as "no next level".
  std::shared_ptr<RebirthConfig> next = NextRebirth();
  if (!next) return false;
  // Needs no null check: NextRebirth returns a level only when the data manager exists.
  DataManager* data = DataManager::INSTANCE.get();
  // A level without a goal is tested against a default-constructed one.
  const RebirthGoalConfig goal = next->goal.value_or(RebirthGoalConfig{});
  if (data->collectedCoin < goal.coinTarget) return false;
  // The coins are compared first, so the pets are looked up only when the coin target is met. One
  // missing pet is enough to refuse.
  for (int id : goal.listPetCollectTarget) {
    if (!data->IsCollectedPet(id)) return false;
  }
  return true;
}

namespace {

std::shared_ptr<PetConfigManager> MapPetTable() {
  GameManager* gm = GameManager::INSTANCE.get();
  if (!gm || !gm->miniGameConfig) return nullptr;
  return gm->miniGameConfig->petConfigManager;
}

template <class Item>
Item* MakeItem(const engine::Prefab& prefab, engine::GameObject& parent) {
  engine::GameObject* go = engine::Instantiate(prefab, &parent.transform());
  if (!go) return nullptr;
  Item* item = go->GetComponent<Item>();
  if (!item) engine::Debug::LogError("Template " + prefab.name + " has no list cell");
  return item;
}

// The old cells are hidden at once, so a refresh of the open popup never lays out or draws both
// sets; they are destroyed at the end of the frame.
void ClearCells(engine::GameObject& parent) {
  // Deactivating a child leaves it in the parent's list, so the loop does not change the list it
  // walks.
  for (engine::Transform* child : parent.transform().children()) child->gameObject().SetActive(false);
  AppUtils::RemoveAllChildren(parent.transform());
}

}  // namespace

void ViewRebirth::LoadData() {
  std::shared_ptr<RebirthConfig> next = NextRebirth();
  DataManager* data = DataManager::INSTANCE.get();
  // Returns before any cell is cleared, so the popup keeps its previous content; ShowPopup still
  // opens it.
  if (!data || !data->currentRebirth) return;

  if (engine::GameObject* list = listRebirth.get()) {
    ClearCells(*list);
    if (rebirthConfigManager) {
      for (const auto& level : rebirthConfigManager->listRebirth) {
        if (!level) continue;
        if (ItemRebirth* item = MakeItem<ItemRebirth>(itemRebirthPrefab, *list)) item->Init(*level);
      }
    }
  }

  engine::Image* fill = fillProgressCollectedCoin.get();
  engine::Text* text = textCollectedCoin.get();
  const std::string collected = AppUtils::ToSortString(static_cast<float>(data->collectedCoin));
  if (next) {
    const int64_t target = next->goal ? next->goal->coinTarget : 0;
    // A target of 0 or less is met by any amount: a full bar rather than a division by zero.
    if (fill) {
      // 250 coins toward 1000 give 0.25. Coins above the target give a value over 1, which is
      // passed on as it is.
      fill->SetFillAmount(target > 0 ? static_cast<float>(data->collectedCoin) / static_cast<float>(target) : 1.f);
    }
    if (text) text->text = collected + "/" + AppUtils::ToSortString(static_cast<float>(target));
  } else {
    // The last level: nothing left to reach.
    if (fill) fill->SetFillAmount(1.f);
    if (text) text->text = collected;
  }

  if (engine::GameObject* pets = listPetTarget.get()) {
    // Cleared before the goal is checked, so the last level, or one without a goal, shows an empty
    // list instead of the previous level's pets.
    ClearCells(*pets);
    std::shared_ptr<PetConfigManager> table = MapPetTable();
    if (next && next->goal && table) {
      for (int id : next->goal->listPetCollectTarget) {
        std::shared_ptr<PetConfig> pet = table->GetPetConfig(id);
        // An id that the map's pet table does not know gets no cell, yet CheckRebirthAble still
        // requires it.
        if (!pet) continue;
        if (ItemPetTarget* item = MakeItem<ItemPetTarget>(itemPetTargetPrefab, *pets)) item->Init(*pet);
      }
    }
  }

  if (btnRebirth) btnRebirth->gameObject().SetActive(CheckRebirthAble());
}

void ViewRebirth::OnBtnRebirthClick() {
  // The button may have been shown for data that has changed since, so the goal is tested again.
  // Passing also proves that DataManager::INSTANCE is set for the next line.
  if (!CheckRebirthAble()) return;
  DataManager::INSTANCE->Rebirth();
  LoadData();
  if (Player* player = Player::INSTANCE.get()) {
    if (Room* room = player->room.get()) room->InitRebirth();
  }
  if (ToastManager* toasts = ToastManager::INSTANCE.get()) toasts->ShowToast("Rebirth!", 0);
}
