#pragma once
// The designer-made table of daily missions.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Members.h"
#include "game/logic/daily_mission/DailyMissionConfig.h"

class PetConfigMDailyMissionConfigManageranager {
 public:
  std::vector<DailyMissionConfig> listMissionConfig;

  static constexpr auto Members() {
    return std::tuple{
        engine::Field("listMissionConfig", &PetConfigMDailyMissionConfigManageranager::listMissionConfig)};
  }
  // The table from its JSON text; null (with the error logged) when it does not read.
  static std::shared_ptr<PetConfigMDailyMissionConfigManageranager> FromJson(const std::string& text);
};
