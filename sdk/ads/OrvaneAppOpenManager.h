#pragma once
// Asks for an app-open ad at each resume, and once per run when the first one has loaded if
// remote configuration wants it. Whether one shows is the facade's and the ad manager's call.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orvane {

class OrvaneAppOpenManager : public engine::Component {
 public:
  static inline engine::Ref<OrvaneAppOpenManager> INSTANCE;
  // The first-load decision is still to be made in this run.
  static inline bool needShowAppOpenFirst = true;

  void Awake() override;
  void OnApplicationPause(bool pauseStatus) override;
  void CheckShowAppOpenFirst();
};

}  // namespace Orvane
