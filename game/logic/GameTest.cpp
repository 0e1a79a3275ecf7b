/*
 * Wires the panel's buttons on wake; the free-ads one flips the flag on the SDK config, if one is
 * found.
 */
#include "game/logic/GameTest.h"

#include "sdk/OrvaneConfig.h"

void GameTest::Awake() {
  if (btnAddCoin) btnAddCoin->onClick.AddListener([] {});
  if (btnNextMap) btnNextMap->onClick.AddListener([] {});
  if (btnFreeAds) btnFreeAds->onClick.AddListener([this] { OnBtnFreeAds(); });
}

void GameTest::OnBtnFreeAds() {
  if (auto* config = Orvane::OrvaneConfig::Find()) config->freeAds = !config->freeAds;
}
