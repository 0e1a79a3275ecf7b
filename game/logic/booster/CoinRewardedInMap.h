#pragma once
// The map's coin box: a reward that grows with the rebirth level, shown on its label.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/DataManager.h"

namespace engine {
class Text;
class ParticleSystem;
}  // namespace engine

class CoinRewardedInMap : public engine::Component {
 public:
  static constexpr float kLabelPeriod = 0.5f;

  int64_t coinRewardedBase = 50000;
  engine::Ref<engine::Text> textCoinRewarded;
  engine::Ref<engine::ParticleSystem> fxGetCoin;

  int64_t GetCoinRewarded() const {
    DataManager* data = DataManager::INSTANCE.get();
    int level = (data && data->currentRebirth) ? data->currentRebirth->id : 0;
    return coinRewardedBase * static_cast<int64_t>(level + 1);
  }
  // Plays the take effect (the HUD plays it itself when it pays).
  void GetCoinComplete();

  void Start() override;

 private:
  // On game time: the label follows a rebirth within half a second.
  engine::Routine RefreshLabel();
};
