/*
 * Keeps the ordered list of scenes and turns load requests into a callback handed to the engine
 * through SetPendingSceneLoad. The callback ends in DoLoad, which has the engine build the scene
 * and then tells the listeners. pendingAsync names the async operation that is still wanted, and
 * queued steps compare themselves with it before acting.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Entry {
  std::string name;
  SceneManager::Builder builder;
};

struct State {
  std::vector<Entry> scenes;
  std::vector<std::function<void(Scene&)>> loaded;
  // An async load waits one extra frame at 90 % before it completes.
  std::shared_ptr<AsyncOperation> pendingAsync;
  int pendingIndex = -1;
};

State& S() {
  static State s;
  return s;
}

void DoLoad(int index) {
  auto& s = S();
  // Checked again at load time because ClearScenes may have run since the request.
  if (index < 0 || index >= static_cast<int>(s.scenes.size())) return;
  // A copy, since the builder may add or clear scenes and so invalidate a reference into the
  // vector.
  Entry entry = s.scenes[index];
  Engine::Get().LoadSceneNow(entry.name, index, entry.builder);
  // Copied so that a listener may add or clear listeners while the loop runs; one added now is
  // first called on the next load.
  auto listeners = s.loaded;
  for (auto& l : listeners) Engine::Safe("sceneLoaded", [&] { l(Engine::Get().activeScene()); });
}

bool Valid(int index) {
  if (index >= 0 && index < static_cast<int>(S().scenes.size())) return true;
  Debug::LogError("Scene with build index " + std::to_string(index) + " couldn't be loaded: it is not in the build list");
  return false;
}

}  // namespace

int SceneManager::AddScene(const std::string& name, Builder builder) {
  S().scenes.push_back({name, std::move(builder)});
  return static_cast<int>(S().scenes.size()) - 1;
}

void SceneManager::ClearScenes() {
  S().scenes.clear();
  // Makes the queued steps of an async load do nothing when they run.
  S().pendingAsync.reset();
  S().pendingIndex = -1;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().scenes.size()); }

int SceneManager::BuildIndexOf(const std::string& name) {
  auto& sc = S().scenes;
  for (size_t i = 0; i < sc.size(); ++i) {
    // With duplicate names the scene added first wins; the others can be loaded by index only.
    if (sc[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::NameOf(int buildIndex) {
  auto& sc = S().scenes;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sc.size())) return {};
  return sc[buildIndex].name;
}

void SceneManager::LoadScene(int buildIndex) {
  if (!Valid(buildIndex)) return;
  // A plain load overrides an async one still in progress, whose steps then fail their check.
  S().pendingAsync.reset();
  Engine::Get().SetPendingSceneLoad([buildIndex] { DoLoad(buildIndex); });
}

void SceneManager::LoadScene(const std::string& name) {
  int i = BuildIndexOf(name);
  if (i < 0) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  LoadScene(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Valid(buildIndex)) {
    // Reported as done at once, so a caller waiting on isDone does not hang on a scene that cannot
    // load.
    op->isDone = true;
    return op;
  }
  S().pendingAsync = op;
  // First end of frame: 90 %; the next one loads.
  Engine::Get().SetPendingSceneLoad([op, buildIndex] {
    if (S().pendingAsync != op) return;
    op->progress = 0.9f;
    Engine::Get().SetPendingSceneLoad([op, buildIndex] {
      if (S().pendingAsync != op) return;
      // Cleared before loading, because a builder or listener may start another async load, and
      // clearing afterwards would cancel that new one.
      S().pendingAsync.reset();
      DoLoad(buildIndex);
      op->progress = 1.f;
      // Set after DoLoad, so the listeners have already run when a waiter sees the operation done.
      op->isDone = true;
    });
  });
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int i = BuildIndexOf(name);
  if (i < 0) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = true;
    return op;
  }
  return LoadSceneAsync(i);
}

Scene& SceneManager::GetActiveScene() { return Engine::Get().activeScene(); }

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) { S().loaded.push_back(std::move(fn)); }
void SceneManager::ClearSceneLoadedListeners() { S().loaded.clear(); }

}  // namespace engine
