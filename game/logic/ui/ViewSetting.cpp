#include "game/logic/ui/ViewSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void ViewSetting::Awake() {
  if (btnHome) btnHome->onClick.AddListener([] { engine::SceneManager::LoadScene(1); });
}

void ViewSetting::ShowPopup() { gameObject().SetActive(true); }
void ViewSetting::HidePopup() { gameObject().SetActive(false); }
