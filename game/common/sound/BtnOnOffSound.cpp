#include "game/common/sound/BtnOnOffSound.h"

#include "game/common/sound/SoundManager.h"

namespace Kelmora {

void BtnOnOffSound::Start() {
  btnClick = GetComponent<engine::Button>();
  if (btnClick) btnClick->onClick.AddListener([this] { Toggle(); });
  Display();
}

void BtnOnOffSound::Toggle() {
  if (sound) SoundManager::OnSound(!SoundManager::onSound);
  if (music) SoundManager::OnMusic(!SoundManager::onMusic);
  if (vibration) SoundManager::OnVibration(!SoundManager::onVibration);
  Display();
}

void BtnOnOffSound::Display() {
  bool state = sound && SoundManager::onSound;
  if (music) state = SoundManager::onMusic;
  if (vibration) state = SoundManager::onVibration;
  if (bodyOn) bodyOn->SetActive(state);
  if (bodyOff) bodyOff->SetActive(!state);
}

}  // namespace Kelmora
