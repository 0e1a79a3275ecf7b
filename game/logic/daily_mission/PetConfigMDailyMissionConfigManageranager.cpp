/*
 * Parses the mission table directly into its own class, without the File step the skin and weapon
 * tables use.
 */
#include "game/logic/daily_mission/PetConfigMDailyMissionConfigManageranager.h"

#include "game/logic/config/ConfigJson.h"

std::shared_ptr<PetConfigMDailyMissionConfigManageranager> PetConfigMDailyMissionConfigManageranager::FromJson(
    const std::string& text) {
  return config_json::FromJson<PetConfigMDailyMissionConfigManageranager>(text, "daily mission table");
}
