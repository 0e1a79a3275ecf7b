/*
 * Keeps the current and previous scene names and runs a coroutine that waits for each load.
 * ChangeScene records the names before it starts the load, and BackScene goes through it;
 * ReloadScene starts the load alone, so the history stays as it was.
 */
#include "sdk/scene/SceneManager.h"

#include "engine/core/SceneManager.h"

namespace Orvane {

void SceneManager::Awake() { INSTANCE = this; }

void SceneManager::ChangeScene(std::string scene) {
  isChangeScene = true;
  oldScene = currentScene;
  currentScene = scene;
  StartCoroutine(StartChangeScene(scene));
}

void SceneManager::BackScene() {
  // With equal names, going back would only reopen the same scene. After a change from A to B,
  // back opens A and leaves B as the old scene, so a second back returns to B.
  if (oldScene == currentScene) oldScene = "Splash";
  ChangeScene(oldScene);
}

void SceneManager::ReloadScene() { StartCoroutine(StartChangeScene(currentScene)); }

engine::Routine SceneManager::StartChangeScene(std::string sceneName) {
  auto load = engine::SceneManager::LoadSceneAsync(sceneName);
  for (;;) {
    co_await engine::WaitForFixedUpdate();
    if (load->isDone && load->progress >= 1.f) {
      isChangeScene = false;
      co_return;
    }
  }
}

}  // namespace Orvane
