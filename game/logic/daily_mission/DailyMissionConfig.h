#pragma once
// One daily mission as designers write it, and the kinds of thing a mission counts.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/Members.h"

enum class DailyMissionType : int32_t { KILL_ENEMY = 1, WATCH_REWARD = 2, COLLECT_PET = 3, COLLECT_COIN = 4, ONLINE_TIME = 5 };

// A designer colour: red, green, blue, alpha, all 0 unless written.
struct DailyMissionColor {
  float r = 0, g = 0, b = 0, a = 0;

  engine::Color ToColor() const { return {r, g, b, a}; }
  static constexpr auto Members() {
    using C = DailyMissionColor;
    return std::tuple{engine::Field("r", &C::r), engine::Field("g", &C::g), engine::Field("b", &C::b),
                      engine::Field("a", &C::a)};
  }
};

struct DailyMissionConfig {
  int32_t id = 0;
  DailyMissionType type = static_cast<DailyMissionType>(0);
  std::string content;
  float value = 0;
  int64_t rewardedCoin = 0;
  DailyMissionColor color;
  int32_t subMissionId = -1;  // -1: no sub-mission

  static constexpr auto Members() {
    using C = DailyMissionConfig;
    return std::tuple{engine::Field("id", &C::id),
                      engine::Field("type", &C::type),
                      engine::Field("content", &C::content),
                      engine::Field("value", &C::value),
                      engine::Field("rewardedCoin", &C::rewardedCoin),
                      engine::Field("color", &C::color),
                      engine::Field("subMissionId", &C::subMissionId)};
  }
};
