#pragma once
// Holder of the daily missions. Missions are not tracked yet: the list is always empty.
#include <vector>

#include "engine/core/Component.h"
#include "game/logic/daily_mission/DailyMissionConfig.h"

class DailyMissionManager : public engine::Component {
 public:
  static engine::Ref<DailyMissionManager> INSTANCE;

  DailyMissionConfig config;  // designer-set; not read

  void Awake() override;
  // A new, empty list on every call.
  std::vector<DailyMissionConfig> GetListMission() const;
};
