#include "sdk/analytic/AdjustManager.h"

#include "engine/core/Debug.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/SdkConfigError.h"

namespace Orvane {

void AdjustManager::Init() {
  engine::Debug::Log("AdjustManager Init");
  auto* config = OrvaneConfig::Find();
  if (!config) return;
  if (config->adjustAppToken.empty()) throw SdkConfigError("You must config Adjust in OrvaneConfig file!");
}

}  // namespace Orvane
