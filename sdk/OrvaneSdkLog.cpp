/*
 * Registers the waking holder as INSTANCE and keeps it across scene loads.
 */
#include "sdk/OrvaneSdkLog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Orvane {

void OrvaneSdkLog::Awake() {
  INSTANCE = this;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Orvane
