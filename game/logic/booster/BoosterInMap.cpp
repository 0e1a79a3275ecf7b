#include "game/logic/booster/BoosterInMap.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/logic/character/player/Player.h"
#include "sdk/ads/OrvaneAdsSdk.h"

float BoosterInMap::Fill() const {
  const engine::Image* image = fillProgress.get();
  return image ? image->fillAmount() : 0.f;
}

void BoosterInMap::SetFill(float value) {
  if (engine::Image* image = fillProgress.get()) image->SetFillAmount(value);
}

void BoosterInMap::ResetFill() {
  delayToWatchAdsTween.Kill();
  delayToWatchAdsTween = {};
  SetFill(0);
}

void BoosterInMap::OnTriggerEnter(engine::Collider& other) {
  // Only the player starts a pad; bots walk over it.
  if (!other.CompareTag("Character")) return;
  Player* player = other.gameObject().GetComponent<Player>();
  if (!player) return;
  ResetFill();
  engine::Ref<BoosterInMap> self(this);
  engine::Ref<Player> who(player);
  delayToWatchAdsTween =
      engine::TweenTo<float>(
          &gameObject(), this, [self] { return self ? self->Fill() : 0.f; },
          [self](const float& f) {
            if (self) self->SetFill(f);
          },
          1.f, timeDelayToWatchAds)
          .SetEase(engine::Ease::Linear)
          .OnComplete([self, who] {
            if (self) self->WatchAds(who);
          });
}

void BoosterInMap::OnTriggerExit(engine::Collider& other) {
  // Anyone leaving, a bot too, starts the player's wait over.
  if (!other.CompareTag("Character")) return;
  ResetFill();
}

void BoosterInMap::WatchAds(engine::Ref<Player> player) {
  engine::Debug::Log("Start watch rewarded");
  engine::Ref<BoosterInMap> self(this);
  Orvane::OrvaneAdsSdk::ShowRewarded(
      [self, player](bool success) {
        if (success && self) self->HandlerBooster(player.get());
      },
      Placement(), {});
}

void BoosterInMap::HandlerBooster(Player* /*player*/) {
  // Owned by the pad, so it runs while the pad is hidden and ends with the map.
  engine::GameObject* pad = &gameObject();
  engine::DelayedCall(pad, duration, [pad] { pad->SetActive(true); }, true);
  // A hidden pad hears no exit: it comes back empty.
  ResetFill();
  pad->SetActive(false);
}
