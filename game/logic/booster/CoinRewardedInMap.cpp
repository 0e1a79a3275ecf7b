/*
 * Refreshes the label from an endless coroutine that computes the reward anew on every pass, so no
 * one has to announce a rebirth.
 */
#include "game/logic/booster/CoinRewardedInMap.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/common/AppUtils.h"

void CoinRewardedInMap::GetCoinComplete() {
  if (auto fx = fxGetCoin.get()) fx->Play();
}

void CoinRewardedInMap::Start() { StartCoroutine(RefreshLabel()); }

engine::Routine CoinRewardedInMap::RefreshLabel() {
  for (;;) {
    co_await engine::WaitForSeconds(kLabelPeriod);
    // With the default base of 50000, a rebirth id of 2 gives 150000.
    if (auto label = textCoinRewarded.get()) label->text = AppUtils::ToSortString(static_cast<float>(GetCoinRewarded()));
  }
}
