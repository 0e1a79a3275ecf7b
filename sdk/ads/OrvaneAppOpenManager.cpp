/*
 * Turns application resumes and the first app-open load into requests to OrvaneAdsSdk, which
 * applies the timing rules; no completion callback is passed, as nothing here waits for the ad.
 */
#include "sdk/ads/OrvaneAppOpenManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/OrvaneAdsSdk.h"

namespace Orvane {

void OrvaneAppOpenManager::Awake() {
  INSTANCE = this;
  // Keeps the object across scene changes, so resumes are still noticed.
  engine::DontDestroyOnLoad(gameObject());
}

void OrvaneAppOpenManager::OnApplicationPause(bool pauseStatus) {
  if (!pauseStatus) OrvaneAdsSdk::ShowAppOpen(nullptr);
}

void OrvaneAppOpenManager::CheckShowAppOpenFirst() {
  engine::Debug::Log("CheckShowAppOpenFirst");
  if (!needShowAppOpenFirst) return;
  // Cleared before the configuration is read, so a no is final for the run too.
  needShowAppOpenFirst = false;
  // The values current at the first load decide; before the fetch arrives, the defaults.
  static const RemoteConfig defaults;
  const RemoteConfig& remote = RemoteConfig::CONFIG ? *RemoteConfig::CONFIG : defaults;
  if (remote.IsShowAppOpenFirst()) OrvaneAdsSdk::ShowAppOpen(nullptr);
}

}  // namespace Orvane
