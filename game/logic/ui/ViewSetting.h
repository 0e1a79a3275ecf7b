#pragma once
// The settings popup: sound, music and vibration toggles (their own components inside the
// panel) and, where present, the way back to the home scene.
#include "engine/ui/Button.h"
#include "game/logic/ui/PopupBase.h"

class ViewSetting : public PopupBase {
 public:
  engine::Ref<engine::Button> btnHome;  // may be absent (the home scene's own popup)

  void Awake() override;
};
