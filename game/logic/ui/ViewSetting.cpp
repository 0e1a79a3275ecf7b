#include "game/logic/ui/ViewSetting.h"

#include "engine/core/SceneManager.h"

void ViewSetting::Awake() {
  PopupBase::Awake();
  // Leaves at once; the popup goes with the scene.
  if (btnHome) btnHome->onClick.AddListener([] { engine::SceneManager::LoadScene(1); });
}
