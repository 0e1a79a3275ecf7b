#include "sdk/analytic/AdjustManager.h"

#include "engine/core/Debug.h"
#include "engine/services/AttributionService.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/SdkConfigError.h"

namespace Orvane {

void AdjustManager::Init() {
  engine::Debug::Log("AdjustManager Init");
  // This caller tells a missing record apart: the start-up then goes on without attribution.
  auto* config = OrvaneConfig::Find();
  if (!config) return;
  if (config->adjustAppToken.empty()) throw SdkConfigError("You must config Adjust in OrvaneConfig file!");
  engine::AttributionConfig attribution;
  attribution.appToken = config->adjustAppToken;
  attribution.environment = engine::AttributionEnvironment::Production;
  attribution.logLevel = engine::AttributionLogLevel::Suppress;
  engine::AttributionService::Start(attribution);
}

}  // namespace Orvane
