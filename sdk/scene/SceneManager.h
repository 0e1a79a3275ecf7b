#pragma once
// Changes scenes by name and remembers the previous one for a "back" action ("Splash" when
// there is none). Its history lasts as long as its scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Orvane {

class SceneManager : public engine::Component {
 public:
  static inline engine::Ref<SceneManager> INSTANCE;

  std::string oldScene = "Splash";
  std::string currentScene = "Splash";
  bool isChangeScene = false;

  void Awake() override;
  void ChangeScene(std::string scene);  // by value: BackScene passes oldScene, which this changes
  void BackScene();
  void ReloadScene();
  // Loads the scene asynchronously and clears isChangeScene once the load is done, looking
  // after each physics step.
  engine::Routine StartChangeScene(std::string sceneName);
};

}  // namespace Orvane
