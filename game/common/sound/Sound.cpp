#include "game/common/sound/Sound.h"

#include "engine/core/GameObject.h"
#include "game/common/sound/SoundManager.h"

namespace Kelmora {

void Sound::Awake() {
  audioSound = GetComponent<engine::AudioSource>();
  if (audioSound) startVolumn = audioSound->volume;
}

void Sound::Play() {
  if (mute) return;
  if (isMusic) {
    // Re-applies the music switch to every registered track; without a manager there is no
    // track list to apply it to.
    if (SoundManager::INSTANCE) SoundManager::OnMusic(SoundManager::onMusic);
  } else if (!SoundManager::onSound) {
    return;
  }
  if (audioSound) audioSound->Play();
}

void Sound::Stop() {
  if (audioSound) audioSound->Stop();
}

void Sound::ResetVolumn() {
  if (audioSound) audioSound->volume = startVolumn;
}

void Sound::SetVolumn(float volumn) {
  if (audioSound) audioSound->volume = volumn;
}

}  // namespace Kelmora
