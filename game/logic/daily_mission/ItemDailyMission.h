#pragma once
// One cell of the daily-mission list; it shows nothing yet.
#include "engine/core/Component.h"

class ItemDailyMission : public engine::Component {
 public:
  void Display() {}
};
