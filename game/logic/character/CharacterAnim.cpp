/*
 * Passes the run speed and state names to the animator, and does nothing without one.
 */
#include "game/logic/character/CharacterAnim.h"

#include "engine/render/Animator.h"

void CharacterAnim::SetRunSpeed(float speed) {
  if (auto a = animator.get()) a->SetFloat("RunSpeed", speed);
}

void CharacterAnim::Play(const char* state) {
  if (auto a = animator.get()) a->Play(state);
}
