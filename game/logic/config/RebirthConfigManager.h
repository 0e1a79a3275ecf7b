#pragma once
// The rebirth levels, shared by every map. Level ids run 0, 1, 2... in table order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Members.h"

struct RebirthGoalConfig {
  int64_t coinTarget = 0;
  std::vector<int> listPetCollectTarget;

  static constexpr auto Members() {
    using C = RebirthGoalConfig;
    return std::tuple{engine::Field("coinTarget", &C::coinTarget),
                      engine::Field("listPetCollectTarget", &C::listPetCollectTarget)};
  }
};

struct RebirthConfig {
  int id = 0;
  std::string prefab;  // not read by the game
  float ratioCoin = 0;
  int64_t coinStart = 100;
  int64_t timeLockDoor = 60;
  std::optional<RebirthGoalConfig> goal;

  static constexpr auto Members() {
    using C = RebirthConfig;
    return std::tuple{engine::Field("id", &C::id), engine::Field("prefab", &C::prefab),
                      engine::Field("ratioCoin", &C::ratioCoin), engine::Field("coinStart", &C::coinStart),
                      engine::Field("timeLockDoor", &C::timeLockDoor), engine::Field("goal", &C::goal)};
  }
};

class RebirthConfigManager {
 public:
  int64_t timeLockDoorRewarded = 600;
  std::vector<std::shared_ptr<RebirthConfig>> listRebirth;

  std::shared_ptr<RebirthConfig> GetRibirth(int id) const;
  std::shared_ptr<RebirthConfig> GetNextRebirth(int id) const;
  std::shared_ptr<RebirthConfig> GetRandomRebirth() const;  // none with a warning for an empty table

  // Ids must run 0..n-1 in order; logs an error naming the first entry that breaks it.
  bool Validate() const;

  struct File {
    int64_t timeLockDoorRewarded = 600;
    std::vector<RebirthConfig> listRebirth;
    static constexpr auto Members() {
      return std::tuple{engine::Field("timeLockDoorRewarded", &File::timeLockDoorRewarded),
                        engine::Field("listRebirth", &File::listRebirth)};
    }
  };
  static std::shared_ptr<RebirthConfigManager> FromFile(File&& f);
  static std::shared_ptr<RebirthConfigManager> FromJson(const std::string& text);
  static std::shared_ptr<RebirthConfigManager> Load(const std::string& resourcePath);
};
