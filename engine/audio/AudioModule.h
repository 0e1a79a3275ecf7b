#pragma once
// The audio device: SDL2_mixer in windowed runs (the dummy driver when no device opens), or the
// null device of headless runs and tests. Both record what was played.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

struct AudioEvent {
  enum class Kind { Play, Stop };
  Kind kind;
  std::string clip;
  std::string object;
  float volume;
  bool loop;
  int frame;
};

class AudioModule : public Module {
 public:
  ~AudioModule() override;

  // Opens SDL2_mixer; false (and the null device kept) when even the dummy driver fails.
  bool OpenDevice();
  void CloseDevice();
  bool deviceOpen() const { return open_; }
  const std::string& driver() const { return driver_; }

  const std::vector<AudioEvent>& events() const { return events_; }
  int PlayCount(const std::string& clip) const;
  void ClearEvents() { events_.clear(); }

  void EndOfFrame() override;

  // Used by AudioSource.
  void Started(AudioSource& s);
  void Stopped(AudioSource& s, bool record);

 private:
  void ApplyVolume(AudioSource& s);
  void StartChannel(AudioSource& s);
  std::vector<AudioEvent> events_;
  std::vector<Ref<AudioSource>> playing_;
  std::vector<Ref<AudioSource>> waiting_;  // played before their clip was ready
  bool open_ = false;
  std::string driver_ = "null";
};

}  // namespace engine
