#pragma once
// A toggle for the sound, music or vibration switch, showing its on or off body.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Kelmora {

class BtnOnOffSound : public engine::Component {
 public:
  bool sound = false;
  bool music = false;
  bool vibration = false;
  engine::Ref<engine::GameObject> bodyOn;
  engine::Ref<engine::GameObject> bodyOff;
  engine::Ref<engine::Button> btnClick;

  void Start() override;
  void Toggle();
  void Display();
};

}  // namespace Kelmora
