#pragma once
// Scenes by build index (0 splash, 1 home, 2.. maps) and by name, loaded at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Progress of an asynchronous scene load.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Adds a scene to the build list; returns its build index.
  static int AddScene(const std::string& name, Builder builder);
  static void ClearScenes();
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(const std::string& name);  // -1 when unknown
  static std::string NameOf(int buildIndex);

  // Loads at the end of the current frame; several requests in one frame load once (the last).
  // Unknown scenes are logged and ignored.
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene& GetActiveScene();

  // Called after every load with the new scene.
  static void AddSceneLoadedListener(std::function<void(Scene&)> fn);
  static void ClearSceneLoadedListeners();
};

}  // namespace engine
