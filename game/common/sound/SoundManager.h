#pragma once
// Persistent registry of the named sounds, and the sound, music and vibration switches
// (saved as plain integers "onSound", "onMusic", "onVibration", shared by every map).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/common/sound/Sound.h"

namespace Kelmora {

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> INSTANCE;
  static bool onVibration;
  static bool onSound;
  static bool onMusic;

  std::map<std::string, engine::Ref<Sound>> dicSound;
  std::vector<engine::Ref<Sound>> listMusic;

  void Awake() override;

  static void Play(const std::string& name);
  static void Stop(const std::string& name);
  static void OnSound(bool on);
  static void OnMusic(bool on);
  static void OnVibration(bool on);
  static void Vibrate();
  static void VibrateMedium();
  static void VibrateLight();

  // Back to the start of a run: switches on, no instance.
  static void ResetForTests();

 private:
  static Sound* Find(const std::string& name);
};

}  // namespace Kelmora
