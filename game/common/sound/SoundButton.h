#pragma once
// Plays its object's sound when a pointer is released over it.
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "game/common/sound/Sound.h"

namespace Kelmora {

class SoundButton : public engine::Component, public engine::IPointerUpHandler {
 public:
  engine::Ref<Sound> sound;

  void Awake() override { sound = GetComponent<Sound>(); }
  void OnPointerUp(engine::PointerEventData&) override {
    if (sound) sound->Play();
  }
};

}  // namespace Kelmora
