/*
 * Starts the SDK, switches its configuration to test mode and then connects the buttons to the
 * advertisement calls, all from Awake.
 */
#include "sdk/test/TestScene.h"

#include "sdk/OrvaneSdk.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/OrvaneAdsSdk.h"

namespace OrvaneTest {

void TestScene::Awake() {
  // Set before the start-up, so the instance can be found even if the start-up fails.
  INSTANCE = this;
  // A configuration error leaves here: no button then does anything.
  Orvane::OrvaneSdk::InitOnStartup();
  // Comes after the start-up and before any listener is added, so no button can ask for an
  // advertisement ahead of test mode.
  if (Orvane::RemoteConfig::CONFIG) Orvane::RemoteConfig::CONFIG->SetTestMode();
  if (btnTestShowInterstitial)
    btnTestShowInterstitial->onClick.AddListener([] { Orvane::OrvaneAdsSdk::ShowInterstitial(nullptr, "Test Interstitial", {}); });
  if (btnTestShowRewarded)
    btnTestShowRewarded->onClick.AddListener(
        [] { Orvane::OrvaneAdsSdk::ShowRewarded([](bool) {}, "Test Rewarded", {}); });
  if (btnTestShowCollap) btnTestShowCollap->onClick.AddListener([] {});
  if (btnTestHideCollap) btnTestHideCollap->onClick.AddListener([] {});
}

}  // namespace OrvaneTest
