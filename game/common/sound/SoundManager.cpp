#include "game/common/sound/SoundManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/Haptics.h"

namespace Kelmora {

engine::Ref<SoundManager> SoundManager::INSTANCE;
bool SoundManager::onVibration = true;
bool SoundManager::onSound = true;
bool SoundManager::onMusic = true;

void SoundManager::Awake() {
  INSTANCE = this;
  engine::DontDestroyOnLoad(gameObject());
  onSound = engine::PlayerPrefs::GetInt("onSound", 1) == 1;
  onMusic = engine::PlayerPrefs::GetInt("onMusic", 1) == 1;
  onVibration = engine::PlayerPrefs::GetInt("onVibration", 1) == 1;
  for (Sound* s : GetComponentsInChildren<Sound>()) {
    const std::string& name = s->gameObject().name;
    if (dicSound.count(name)) {
      engine::Debug::Log("Sound exist: " + name);
      break;
    }
    dicSound[name] = s;
    if (s->isMusic) listMusic.push_back(s);
  }
}

Sound* SoundManager::Find(const std::string& name) {
  SoundManager* m = INSTANCE.get();
  if (!m) return nullptr;
  auto it = m->dicSound.find(name);
  return it == m->dicSound.end() ? nullptr : it->second.get();
}

void SoundManager::Play(const std::string& name) {
  if (Sound* s = Find(name)) s->Play();
}

void SoundManager::Stop(const std::string& name) {
  if (Sound* s = Find(name)) s->Stop();
}

void SoundManager::OnSound(bool on) {
  onSound = on;
  engine::PlayerPrefs::SetInt("onSound", on ? 1 : 0);
}

void SoundManager::OnMusic(bool on) {
  onMusic = on;
  engine::PlayerPrefs::SetInt("onMusic", on ? 1 : 0);
  SoundManager* m = INSTANCE.get();
  if (!m) return;
  for (const auto& s : m->listMusic) {
    if (!s) continue;
    if (on) s->ResetVolumn();
    else s->SetVolumn(0);
  }
}

void SoundManager::OnVibration(bool on) {
  onVibration = on;
  engine::PlayerPrefs::SetInt("onVibration", on ? 1 : 0);
}

void SoundManager::Vibrate() {
  if (onVibration) engine::Haptics::Vibrate();
}
void SoundManager::VibrateMedium() {
  if (onVibration) engine::Haptics::VibrateMedium();
}
void SoundManager::VibrateLight() {
  if (onVibration) engine::Haptics::VibrateLight();
}

void SoundManager::ResetForTests() {
  INSTANCE.reset();
  onVibration = onSound = onMusic = true;
}

}  // namespace Kelmora
