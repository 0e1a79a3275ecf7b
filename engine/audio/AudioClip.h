#pragma once
// Sound data: mono 16-bit samples at 44.1 kHz, loaded from assets/audio/<name>.wav or synthesised.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  std::string name;
  std::vector<int16_t> samples;
  float length() const { return float(samples.size()) / kSampleRate; }

  // The clip of that name: assets/audio/<name>.wav when present, else a synthesised one
  // ("Music" is a looping tune; other names get a short effect picked from the name). Cached.
  static std::shared_ptr<AudioClip> Get(const std::string& name);
  static std::shared_ptr<AudioClip> Synthesize(const std::string& name);
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path, const std::string& name);
  static void ClearCache();

  // The device's copy (stereo at the device rate); owned by the clip.
  Mix_Chunk* chunk = nullptr;
  std::vector<uint8_t> chunkData;
  ~AudioClip();
};

}  // namespace engine
