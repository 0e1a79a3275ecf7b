/*
 * Opens the next scene once two separate waits are over. Start launches the timer and the
 * start-up; each sets its own flag, and Update acts on the first frame that finds both set, so
 * they may finish in either order.
 */
#include "sdk/scene/SplashScene.h"

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "sdk/OrvaneSdk.h"

namespace Orvane {

SplashScene::StartUp SplashScene::startUp = &SplashScene::DefaultStartUp;

void SplashScene::DefaultStartUp(std::function<void()> returned) {
  // A configuration error leaves here: the splash then stays.
  OrvaneSdk::InitOnStartup();
  returned();
}

void SplashScene::Start() {
  StartCoroutine(DelayToLoading());
  GameInit();
}

void SplashScene::GameInit() {
  // The start-up may call back after the splash is destroyed. The Ref then tests false, where a
  // bare this would dangle.
  engine::Ref<SplashScene> self(this);
  auto run = startUp ? startUp : StartUp(&DefaultStartUp);
  run([self] {
    if (self) self->_initComplete = true;
  });
}

engine::Routine SplashScene::DelayToLoading() {
  co_await engine::WaitForSeconds(timeLoading);
  _loadingComplete = true;
}

void SplashScene::Update() {
  if (!_loadingComplete || !_initComplete) return;
  // Cleared before the load is asked for, so later frames don't ask again while it runs.
  _loadingComplete = false;
  _initComplete = false;
  engine::SceneManager::LoadSceneAsync(1);
}

}  // namespace Orvane
