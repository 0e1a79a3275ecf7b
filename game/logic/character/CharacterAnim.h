/*
 * Every action hands a fixed state name to the private Play, so the animator's controller has to
 * contain states with exactly these names.
 */
#pragma once
// Plays a character's named animation states.
#include "engine/core/Component.h"
#include "game/common/sound/Sound.h"

namespace engine {
class Animator;
}

class CharacterAnim : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<Kelmora::Sound> soundVoice;

  void SetRunSpeed(float speed);
  void Run() { Play("Run"); }
  void Attack() { Play("Attack"); }
  void Idle() { Play("Idle"); }
  void Die() { Play("Die"); }

 private:
  void Play(const char* state);
};
