/*
 * Makes, loads and caches sounds and plays them through SDL2_mixer, keeping a log of starts and
 * stops even when no device is open. A source holds only its play state and start time and passes
 * the rest to the engine's AudioModule. A started source joins the playing list and goes straight
 * to a mixer channel, or into the waiting list if its clip is not ready; EndOfFrame then starts
 * it. Samples may come from a worker thread, so they must be fetched through Samples() before the
 * field is read directly. The mixer's copy of a sound belongs to the clip and is shared by its
 * sources.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Must equal AudioClip::kSampleRate: StartChannel copies samples one for one, so a difference
// would shift pitch and speed.
constexpr int kDeviceRate = 44100;
// The number of sounds that can be heard at once. When all channels are busy a new sound gets none
// and stays silent, though its source still counts as playing.
constexpr int kChannels = 64;

// Built on first use. Entries share ownership with the sources that use them.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// A mixing buffer of floats. Tones and noises add into it and may overlap or pass 1; limiting
// waits until Pcm(). Whatever would run past the end of the buffer is cut off.
struct Synth {
  std::vector<float> buf;
  uint32_t noise = 22222;
  explicit Synth(float seconds) : buf(size_t(seconds * AudioClip::kSampleRate), 0.f) {}
  float Noise() {
    // Unsigned overflow wraps by definition here. The seed is fixed, so an effect sounds the same
    // each time it is made; reading the bits as signed and dividing by 2^31 gives -1 to 1.
    noise = noise * 1664525u + 1013904223u;
    return float(int32_t(noise)) / 2147483648.f;
  }
  // A note with a quick attack and an exponential decay; `shape` 0 sine, 1 square-ish.
  void Tone(float start, float dur, float freq, float amp, float decay, int shape = 0, float slide = 0) {
    size_t a = size_t(start * AudioClip::kSampleRate), n = size_t(dur * AudioClip::kSampleRate);
    double phase = 0;
    for (size_t i = 0; i < n && a + i < buf.size(); ++i) {
      float t = float(i) / AudioClip::kSampleRate;
      float f = freq + slide * t;
      // The phase is summed step by step because `slide` changes the frequency, in Hz per second,
      // during the note. Computing it from the current frequency times t would bend the pitch
      // wrongly.
      phase += 2.0 * M_PI * f / AudioClip::kSampleRate;
      float s = float(std::sin(phase));
      // tanh flattens the peaks towards a square wave, and 0.6 brings the louder result back down.
      if (shape == 1) s = std::tanh(s * 4.f) * 0.6f;
      // The 4 ms ramp, about 176 samples, avoids a click at the start. A decay of 20 leaves e^-2,
      // about 0.14, after 0.1 s.
      float env = std::min(1.f, t / 0.004f) * std::exp(-decay * t);
      buf[a + i] += s * amp * env;
    }
  }
  void Noise(float start, float dur, float amp, float decay) {
    size_t a = size_t(start * AudioClip::kSampleRate), n = size_t(dur * AudioClip::kSampleRate);
    float low = 0;
    for (size_t i = 0; i < n && a + i < buf.size(); ++i) {
      float t = float(i) / AudioClip::kSampleRate;
      low += (Noise() - low) * 0.25f;  // softer than white noise
      buf[a + i] += low * amp * std::exp(-decay * t);
    }
  }
  std::vector<int16_t> Pcm() const {
    std::vector<int16_t> out(buf.size());
    // Clamping comes first, so the largest value is 32000 and the cast to 16 bits cannot overflow.
    for (size_t i = 0; i < buf.size(); ++i) out[i] = int16_t(std::lround(std::clamp(buf[i], -1.f, 1.f) * 32000.f));
    return out;
  }
};

// A cheerful eight-bar loop: bass on each beat, a melody over it. Ends where it starts so it loops.
std::vector<int16_t> MusicLoop() {
  const float beat = 0.3f;
  const int bars = 8;
  // 0.3 s x 4 beats x 8 bars = 9.6 s, or 32 beats, which matches the 32 melody notes.
  Synth s(beat * 4 * bars);
  const float root[] = {130.81f, 174.61f, 196.f, 130.81f, 110.f, 174.61f, 196.f, 130.81f};
  const int melody[] = {0, 4, 7, 4, 5, 9, 12, 9, 7, 11, 14, 11, 0, 4, 7, 12, -3, 0, 4, 0, 5, 9, 12, 9, 7, 11, 14, 11, 12, 7, 4, 0};
  for (int bar = 0; bar < bars; ++bar) {
    for (int b = 0; b < 4; ++b) {
      float t = (bar * 4 + b) * beat;
      s.Tone(t, beat * 0.95f, root[bar], 0.22f, 4.f, 1);
      int note = melody[(bar * 4 + b) % 32];
      // Melody numbers are semitones from 523.25 Hz: 12 doubles it to 1046.5 and -3 gives 440.
      s.Tone(t, beat * 0.9f, 523.25f * std::pow(2.f, note / 12.f), 0.14f, 6.f);
    }
  }
  return s.Pcm();
}

// Picks a sound by the first matching word in the lower-cased name, so the order of the tests
// matters: "unlock" contains "lock" and must be tested before it. A name that matches nothing gets
// the short click at the end.
std::vector<int16_t> Effect(const std::string& name) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
  if (has("coin") || has("collect") || has("claim")) {
    Synth s(0.35f);
    s.Tone(0, 0.1f, 988, 0.5f, 20);
    s.Tone(0.08f, 0.27f, 1319, 0.5f, 12);
    return s.Pcm();
  }
  if (has("buy") || has("unlock") || has("reward")) {
    Synth s(0.45f);
    // Steps of four semitones: about 523, 659 and 831 Hz. The last note starts at 0.2 s and ends
    // with the buffer at 0.45 s.
    for (int i = 0; i < 3; ++i) s.Tone(i * 0.1f, 0.25f, 523.25f * std::pow(2.f, (i * 4) / 12.f), 0.45f, 10);
    return s.Pcm();
  }
  if (has("sell")) {
    Synth s(0.4f);
    // Falls from 880 Hz by 900 Hz per second, to 520 Hz at the end of the 0.4 s.
    s.Tone(0, 0.4f, 880, 0.45f, 8, 0, -900);
    return s.Pcm();
  }
  if (has("lock") || has("door")) {
    Synth s(0.3f);
    s.Noise(0, 0.05f, 0.8f, 60);
    s.Tone(0.03f, 0.25f, 220, 0.5f, 18, 1);
    return s.Pcm();
  }
  if (has("run") || has("step") || has("foot")) {
    Synth s(0.5f);
    s.Noise(0, 0.08f, 0.6f, 45);
    // The second step falls halfway through the 0.5 s buffer, so the pace stays even when the clip
    // loops.
    s.Noise(0.25f, 0.08f, 0.6f, 45);
    return s.Pcm();
  }
  if (has("attack") || has("swing") || has("hit") || has("punch")) {
    Synth s(0.3f);
    s.Noise(0, 0.3f, 0.9f, 14);
    s.Tone(0, 0.2f, 160, 0.4f, 20, 1, -200);
    return s.Pcm();
  }
  Synth s(0.15f);  // clicks and anything else
  s.Tone(0, 0.15f, 660, 0.4f, 30);
  return s.Pcm();
}

}  // namespace

// The chunk only points into chunkData, which is destroyed after this body and so outlives it.
AudioClip::~AudioClip() {
  if (chunk) Mix_FreeChunk(chunk);
}

float AudioClip::length() const { return float(Samples().size()) / kSampleRate; }

// The first call on an unmade clip moves its maker to a worker; later calls poll without blocking.
// A clip with neither maker nor pending result is ready. No lock guards these fields, so a clip's
// methods belong on one thread.
bool AudioClip::ready() const {
  if (maker_) {
    // The async policy is needed: a deferred task would never report ready to the zero wait below.
    // Dropping the last hold on an unfinished result blocks until the worker ends.
    pending_ = std::async(std::launch::async, maker_).share();
    maker_ = nullptr;
  }
  return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<int16_t>& AudioClip::Samples() const {
  Adopt();
  return samples;
}

// Brings the samples in, whichever state the clip is in: an unstarted maker runs right here, a
// running worker is waited for, and a finished clip returns at once. The first two can stall the
// caller.
void AudioClip::Adopt() const {
  if (maker_) {
    const_cast<AudioClip*>(this)->samples = maker_();
    maker_ = nullptr;
    return;
  }
  if (!pending_.valid()) return;
  // get() on a shared future yields a const reference, so this copies; clearing pending_ then
  // releases the worker's copy and marks the clip as done.
  const_cast<AudioClip*>(this)->samples = pending_.get();
  pending_ = {};
}

// Does all the work on the calling thread, "Music" included; Get() is the way to have that one
// made later.
std::shared_ptr<AudioClip> AudioClip::Synthesize(const std::string& name) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples = name == "Music" ? MusicLoop() : Effect(name);
  return c;
}

// Returns null when the file cannot be read or converted, and Get() then falls back to a
// synthesised sound.
std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, const std::string& name) {
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
    Debug::LogWarning("audio clip unreadable: " + path);
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, kSampleRate) < 0) {
    SDL_FreeWAV(buf);
    return nullptr;
  }
  // SDL converts in place, so the buffer must have room for the largest intermediate size, not
  // just the input.
  std::vector<uint8_t> data(size_t(len) * std::max(1, cvt.len_mult));
  std::copy_n(buf, len, data.begin());
  SDL_FreeWAV(buf);
  cvt.buf = data.data();
  cvt.len = int(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // len_cvt is the size after conversion. One second of 16-bit stereo at 44.1 kHz goes from 176400
  // bytes to 88200, which makes 44100 samples.
  size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : len;
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples.resize(bytes / 2);
  std::memcpy(c->samples.data(), data.data(), c->samples.size() * 2);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Get(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  std::error_code ec;
  auto path = std::filesystem::path(Application::assetsPath()) / "audio" / (name + ".wav");
  // The error_code overload reports failure as false instead of throwing.
  if (std::filesystem::exists(path, ec)) clip = LoadWav(path.string(), name);
  if (!clip && name == "Music") {
    // Tens of milliseconds of synthesis: made when first needed, beside the frames.
    clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->maker_ = &MusicLoop;
  }
  if (!clip) clip = Synthesize(name);
  cache[name] = clip;
  return clip;
}

// Sources keep the clips they hold; the next Get() of a name builds a new clip.
void AudioClip::ClearCache() { Cache().clear(); }

// --- source --------------------------------------------------------------------------------

namespace {
AudioModule& Device() { return Engine::Get().GetModule<AudioModule>(); }
}  // namespace

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

// A restart silences the earlier play without logging a Stop, so the log then shows two Plays in a
// row. Times are unscaled, so game time scale has no effect on them.
void AudioSource::Play() {
  if (playing_) Device().Stopped(*this, false);
  playing_ = true;
  startedAt_ = Time::unscaledTimeAsDouble();
  Device().Started(*this);
}

// playing_ stays set when a one-shot ends by itself, so a later Stop() still logs an event; a
// second Stop() does nothing.
void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  Device().Stopped(*this, true);
}

void AudioSource::OnDisable() {
  // A disabled or destroyed source falls silent, as on the platform.
  if (playing_ && Engine::Exists()) Stop();
}

// After an OnDisable that already stopped the source, playing_ is false and no second Stop is
// logged.
void AudioSource::OnDestroy() {
  if (playing_ && Engine::Exists()) Stop();
}

float AudioSource::time() const {
  if (!playing_) return 0;
  float t = float(Time::unscaledTimeAsDouble() - startedAt_);
  // A looping 3 s clip reads 1.5 after 7.5 s. The length test avoids fmod by zero for an empty
  // clip; without loop the time keeps growing past the end.
  if (loop && clip && clip->length() > 0) t = std::fmod(t, clip->length());
  return t;
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  // `loop` is tested first, so a looping clip is not forced to make or wait for its samples just
  // to learn its length.
  return loop || Time::unscaledTimeAsDouble() - startedAt_ < clip->length();
}

// --- device --------------------------------------------------------------------------------

AudioModule::~AudioModule() { CloseDevice(); }

bool AudioModule::OpenDevice() {
  if (open_) return true;
  auto tryOpen = [&]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, 1024) != 0) {
      // Undoes the init, so that the second try starts the subsystem afresh and picks up the
      // driver hint set below.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  };
  if (!tryOpen()) {
    Debug::LogWarning(std::string("no audio device (") + SDL_GetError() + "); using the dummy driver");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!tryOpen()) return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "unknown";
  return true;
}

// Playback halts first, then the cached chunks are freed while the mixer is still open, and only
// then is their data cleared. The samples stay, so StartChannel can rebuild a chunk after a
// reopen.
void AudioModule::CloseDevice() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : Cache()) {
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
    clip->chunk = nullptr;
    clip->chunkData.clear();
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  driver_ = "null";
}

int AudioModule::PlayCount(const std::string& clip) const {
  return int(std::count_if(events_.begin(), events_.end(),
                           [&](const AudioEvent& e) { return e.kind == AudioEvent::Kind::Play && e.clip == clip; }));
}

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. Sources without a channel are skipped.
void AudioModule::ApplyVolume(AudioSource& s) {
  if (open_ && s.channel_ >= 0) Mix_Volume(s.channel_, s.mute ? 0 : int(std::lround(std::clamp(s.volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

// The event is logged before the device is looked at, so headless runs record it too. Erasing the
// source before adding it keeps it in the list once, and clears dead references on the way.
void AudioModule::Started(AudioSource& s) {
  events_.push_back({AudioEvent::Kind::Play, s.clip ? s.clip->name : "", s.name(), s.volume, s.loop, Time::frameCount()});
  std::erase_if(playing_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
  playing_.emplace_back(&s);
  std::erase_if(waiting_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
  s.channel_ = -1;
  if (!open_ || !s.clip) return;
  // A clip still being made starts on the device at the first end of frame that finds it ready.
  if (!s.clip->ready()) {
    waiting_.emplace_back(&s);
    return;
  }
  StartChannel(s);
}

void AudioModule::StartChannel(AudioSource& s) {
  // Samples() must come first: it takes over a worker's result, which the direct reads of
  // c.samples below rely on.
  if (s.clip->Samples().empty()) return;
  AudioClip& c = *s.clip;
  // Built once per clip and reused. Each sample takes 4 bytes, 2 channels of 2 bytes. The mixer
  // does not copy the data, so chunkData must not be resized while the chunk exists.
  if (!c.chunk) {
    // Mono to the device's stereo.
    c.chunkData.resize(c.samples.size() * 4);
    auto* out = reinterpret_cast<int16_t*>(c.chunkData.data());
    for (size_t i = 0; i < c.samples.size(); ++i) out[2 * i] = out[2 * i + 1] = c.samples[i];
    c.chunk = Mix_QuickLoad_RAW(c.chunkData.data(), Uint32(c.chunkData.size()));
  }
  if (!c.chunk) return;
  // The first -1 asks for any free channel, and the result is -1 if there is none. Volume is set
  // afterwards because a channel keeps the volume of its previous sound.
  s.channel_ = Mix_PlayChannel(-1, c.chunk, s.loop ? -1 : 0);
  ApplyVolume(s);
}

void AudioModule::Stopped(AudioSource& s, bool record) {
  if (record) events_.push_back({AudioEvent::Kind::Stop, s.clip ? s.clip->name : "", s.name(), s.volume, s.loop, Time::frameCount()});
  // The channel may have moved on to another clip, so it is halted only while it still holds this
  // one's chunk.
  if (open_ && s.channel_ >= 0 && s.clip && Mix_GetChunk(s.channel_) == s.clip->chunk) Mix_HaltChannel(s.channel_);
  s.channel_ = -1;
  std::erase_if(playing_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
  std::erase_if(waiting_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
}

void AudioModule::EndOfFrame() {
  if (!waiting_.empty()) {
    // StartChannel runs inside this erase, so it must not change waiting_. Sources that were
    // stopped or destroyed while waiting drop out unheard.
    std::erase_if(waiting_, [this](const Ref<AudioSource>& r) {
      if (!r || !r->playing_) return true;
      if (!r->clip->ready()) return false;
      if (open_) StartChannel(*r);
      return true;
    });
  }
  // A finished clip frees its channel for others; forget it so a late Stop halts nothing.
  std::erase_if(playing_, [](const Ref<AudioSource>& r) {
    if (r && r->isPlaying()) return false;
    if (r) r->channel_ = -1;
    return true;
  });
  // Volume and mute are plain fields, so changes reach the mixer here, once a frame. The erase
  // above has already removed dead references.
  for (auto& r : playing_) ApplyVolume(*r);
}

}  // namespace engine
