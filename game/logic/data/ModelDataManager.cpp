/*
 * Loads and saves which skins the player owns and wears. Awake runs Init, which needs
 * playerConfigManager set beforehand to turn the saved id into a skin; EquipModel and
 * UnlockNewModel then update memory and the save together.
 */
#include "game/logic/data/ModelDataManager.h"

#include <algorithm>

#include "game/common/AntiCheatPref.h"

engine::Ref<ModelDataManager> ModelDataManager::INSTANCE;

void ModelDataManager::Awake() {
  INSTANCE = this;
  Init();
}

void ModelDataManager::Init() {
  int id = AntiCheatPref::GetInt("equippedModel", 0);
  // Without a table, or with an id it lacks, no skin is current and IsEquipped is false for all.
  currentModel = playerConfigManager ? playerConfigManager->GetModel(id) : nullptr;
  listModelUnlockedId = AntiCheatPref::GetList<int>("myModel");
  // Skin 0 is owned from the start; it is saved with the first unlock.
  if (listModelUnlockedId.empty()) listModelUnlockedId = {0};
}

void ModelDataManager::EquipModel(const std::shared_ptr<PlayerModelConfig>& model) {
  if (!model) return;
  currentModel = model;
  AntiCheatPref::SetInt("equippedModel", model->id);
}

void ModelDataManager::UnlockNewModel(const std::shared_ptr<PlayerModelConfig>& model) {
  if (!model) return;
  listModelUnlockedId.push_back(model->id);
  AntiCheatPref::SetList("myModel", listModelUnlockedId);
}

bool ModelDataManager::IsUnlocked(const std::shared_ptr<PlayerModelConfig>& playerModelConfig) const {
  return playerModelConfig &&
         std::find(listModelUnlockedId.begin(), listModelUnlockedId.end(), playerModelConfig->id) !=
             listModelUnlockedId.end();
}

bool ModelDataManager::IsEquipped(const std::shared_ptr<PlayerModelConfig>& playerModelConfig) const {
  // Compares pointers, not ids, so the skin must come from the same table object as currentModel.
  return playerModelConfig && playerModelConfig == currentModel;
}
