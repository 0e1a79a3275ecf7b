#pragma once
// Persistent holder object of the SDK; a scene may carry it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orvane {

class OrvaneSdkLog : public engine::Component {
 public:
  static inline engine::Ref<OrvaneSdkLog> INSTANCE;
  void Awake() override;
};

}  // namespace Orvane
