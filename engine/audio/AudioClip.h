#pragma once
// Sound data: mono 16-bit samples at 44.1 kHz, loaded from assets/audio/<name>.wav or synthesised.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  std::string name;
  // Empty while the clip is still to be made (see ready()); Samples() makes or waits for it.
  std::vector<int16_t> samples;
  // Seconds; makes or waits for a clip still to be made.
  float length() const;
  // False while the samples are still to be made; asking starts a worker on them.
  bool ready() const;
  const std::vector<int16_t>& Samples() const;

  // The clip of that name: assets/audio/<name>.wav when present, else a synthesised one
  // ("Music" is a looping tune, made only when a device first plays it, on a worker thread, so
  // neither start-up nor a silent headless run waits for it; other names get a short effect
  // picked from the name). Cached.
  static std::shared_ptr<AudioClip> Get(const std::string& name);
  static std::shared_ptr<AudioClip> Synthesize(const std::string& name);
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path, const std::string& name);
  static void ClearCache();

  // The device's copy (stereo at the device rate); owned by the clip.
  Mix_Chunk* chunk = nullptr;
  std::vector<uint8_t> chunkData;
  ~AudioClip();

 private:
  void Adopt() const;
  using Maker = std::vector<int16_t> (*)();
  mutable Maker maker_ = nullptr;  // not started yet
  mutable std::shared_future<std::vector<int16_t>> pending_;
};

}  // namespace engine
