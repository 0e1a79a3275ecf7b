#pragma once
// The daily-mission popup: shows and hides as every popup; nothing opens it yet.
#include "engine/core/GameObject.h"
#include "game/logic/ui/PopupBase.h"

class ViewDailyMission : public PopupBase {
 public:
  engine::Ref<engine::GameObject> parent;  // parent of the mission cells; not read
};
