#pragma once
// A booster pad: the player stands on it until its fill is full, watches a rewarded
// advertisement, and the pad goes away for a while. Granting changes nothing about the player.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"
#include "game/logic/booster/BoosterType.h"

namespace engine {
class Collider;
class Image;
}  // namespace engine

class Player;

class BoosterInMap : public engine::Component {
 public:
  static constexpr const char* kPlacementPrefix = "Game_BoosterInMap_";

  BoosterType type = BoosterType::UP_SPEED;
  float upPercent = 50;
  float duration = 60;
  engine::Ref<engine::Image> fillProgress;
  float timeDelayToWatchAds = 2;
  engine::Tween delayToWatchAdsTween;

  // Hides the pad now and shows it again after `duration` seconds of real time.
  void HandlerBooster(Player* player);
  std::string Placement() const { return kPlacementPrefix + ToString(type); }
  // The standing progress, 0 to 1 (0 without a fill image).
  float Fill() const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SetFill(float value);
  void WatchAds(engine::Ref<Player> player);
  void ResetFill();
};
