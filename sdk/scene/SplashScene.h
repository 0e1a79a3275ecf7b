#pragma once
// A splash screen of the SDK: runs the SDK start-up and opens scene 1 once the start-up has
// returned and timeLoading seconds (game time) have passed, whichever is later.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Orvane {

class SplashScene : public engine::Component {
 public:
  float timeLoading = 3;
  bool _loadingComplete = false;
  bool _initComplete = false;

  // The start-up GameInit runs; it calls `returned` when it has returned. The SDK start-up,
  // which returns at once; tests put in one whose return they time.
  using StartUp = std::function<void(std::function<void()> returned)>;
  static StartUp startUp;
  static void DefaultStartUp(std::function<void()> returned);

  void Start() override;
  void Update() override;
  void GameInit();
  engine::Routine DelayToLoading();
};

}  // namespace Orvane
