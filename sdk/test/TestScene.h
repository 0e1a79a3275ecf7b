#pragma once
// The SDK's test screen: starts the SDK in test mode and offers buttons that ask for a test
// interstitial and a test rewarded advertisement.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace OrvaneTest {

class TestScene : public engine::Component {
 public:
  static inline engine::Ref<TestScene> INSTANCE;

  engine::Ref<engine::Button> btnTestShowInterstitial;
  engine::Ref<engine::Button> btnTestShowRewarded;
  engine::Ref<engine::Button> btnTestShowCollap;
  engine::Ref<engine::Button> btnTestHideCollap;
  engine::Ref<engine::Text> inputSize;  // the size field; nothing reads it

  void Awake() override;
};

}  // namespace OrvaneTest
