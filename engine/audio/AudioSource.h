#pragma once
// Plays a clip on the audio device. Volume, loop and mute changes apply while it plays.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  // Playing and, for a clip that does not loop, not yet at its end (unscaled time).
  bool isPlaying() const;
  // Seconds since the latest Play, wrapped by the clip's length when looping.
  float time() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioModule;
  bool playing_ = false;
  double startedAt_ = 0;
  int channel_ = -1;
};

}  // namespace engine
