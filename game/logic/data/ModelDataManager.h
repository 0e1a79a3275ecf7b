/*
 * Declares the component for skin ownership. Ownership is kept as ids, while the equipped skin is
 * a shared entry of the table. Equipping does not test ownership, so callers ask IsUnlocked first
 * where it matters.
 */
#pragma once
// The owned and the equipped character skins of the chosen map.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/logic/config/PlayerConfigManager.h"

class ModelDataManager : public engine::Component {
 public:
  static engine::Ref<ModelDataManager> INSTANCE;

  std::shared_ptr<PlayerConfigManager> playerConfigManager;
  std::shared_ptr<PlayerModelConfig> currentModel;
  std::vector<int> listModelUnlockedId;

  void Awake() override;
  void Init();
  void EquipModel(const std::shared_ptr<PlayerModelConfig>& model);
  void UnlockNewModel(const std::shared_ptr<PlayerModelConfig>& model);
  bool IsUnlocked(const std::shared_ptr<PlayerModelConfig>& playerModelConfig) const;
  bool IsEquipped(const std::shared_ptr<PlayerModelConfig>& playerModelConfig) const;
};
