#pragma once
// One audio source that plays only when the player's switches allow it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Kelmora {

class Sound : public engine::Component {
 public:
  bool isMusic = false;  // always plays; the music switch acts through the volume
  bool mute = false;
  engine::Ref<engine::AudioSource> audioSound;
  float startVolumn = 1;

  void Awake() override;
  void Play();
  void Stop();
  void ResetVolumn();
  void SetVolumn(float volumn);
};

}  // namespace Kelmora
