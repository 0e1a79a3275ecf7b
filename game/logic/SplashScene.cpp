#include "game/logic/SplashScene.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "sdk/OrvaneSdk.h"

void SplashScene::Start() {
  // A configuration error of the SDK ends this step here; the progress still runs.
  Orvane::OrvaneSdk::InitOnStartup();
  if (slider) slider->SetValue(0);
  if (textPercent) textPercent->text = "Loading ...";
}

void SplashScene::Update() {
  value += loadingSpeed * engine::Time::deltaTime();
  int shown = std::min(100, static_cast<int>(value));
  if (textPercent) textPercent->text = std::to_string(shown) + "%";
  if (slider) slider->SetValue(value / 100.f);
  if (shown == 100) engine::SceneManager::LoadScene(1);
}
