/*
 * Publishes the component through INSTANCE when it wakes and hands out an empty mission list.
 */
#include "game/logic/daily_mission/DailyMissionManager.h"

engine::Ref<DailyMissionManager> DailyMissionManager::INSTANCE;

void DailyMissionManager::Awake() { INSTANCE = this; }

std::vector<DailyMissionConfig> DailyMissionManager::GetListMission() const { return {}; }
