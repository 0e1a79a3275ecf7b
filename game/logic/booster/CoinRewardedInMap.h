#pragma once
// The map's coin box: a reward that grows with the rebirth level.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/DataManager.h"

namespace engine {
class Text;
class ParticleSystem;
}  // namespace engine

class CoinRewardedInMap : public engine::Component {
 public:
  int64_t coinRewardedBase = 50000;
  engine::Ref<engine::Text> textCoinRewarded;
  engine::Ref<engine::ParticleSystem> fxGetCoin;

  int64_t GetCoinRewarded() const {
    DataManager* data = DataManager::INSTANCE.get();
    int level = (data && data->currentRebirth) ? data->currentRebirth->id : 0;
    return coinRewardedBase * static_cast<int64_t>(level + 1);
  }
};
