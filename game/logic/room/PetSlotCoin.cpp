/*
 * Adds a pet's coins to a pad once a second and empties the pad when a character enters its own
 * room's pad. PetSlot switches the counting on and off through SetWorking. Only the player is
 * paid, through DataManager; any other character of the room just resets the amount.
 */
#include "game/logic/room/PetSlotCoin.h"

#include <cmath>
#include <limits>

#include "engine/core/StateHasher.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/common/AppUtils.h"
#include "game/common/sound/Sound.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/Room.h"

void PetSlotCoin::Awake() {
  if (auto v = viewCoin.get()) v->SetActive(false);
}

void PetSlotCoin::ShowCoin() {
  if (auto t = textCoin.get()) t->text = AppUtils::ToSortString(static_cast<float>(currentCoin));
}

void PetSlotCoin::SetWorking(bool on, int64_t coins) {
  working = on;
  coinPerSecond = coins;
  // Only stopping clears the amount. Starting keeps it, so coins restored by SetCurrentCoin
  // survive the next SetWorking(true).
  if (!on) currentCoin = 0;
  ShowCoin();
  if (auto v = viewCoin.get()) v->SetActive(on);
  // The old routine is stopped first, so repeated starts never leave two routines adding coins.
  if (coroutineWorking.running()) StopCoroutine(coroutineWorking);
  coroutineWorking = {};
  if (on) coroutineWorking = StartCoroutine(Working());
}

engine::Routine PetSlotCoin::Working() {
  for (;;) {
    co_await engine::WaitForSeconds(1);
    if (!working) co_return;
    // On overflow the sum has wrapped, so it is replaced by the largest value and the pad stays
    // full.
    if (__builtin_add_overflow(currentCoin, coinPerSecond, &currentCoin)) {
      currentCoin = std::numeric_limits<int64_t>::max();
    }
    ShowCoin();
  }
}

void PetSlotCoin::SetCurrentCoin(int64_t coin) {
  currentCoin = coin;
  ShowCoin();
}

// Cuts the fraction off: 7 pending coins at a ratio of 1.5 make 10.5 and pay 10. NaN pays nothing,
// and out-of-range products are clamped, since converting them to an integer is undefined.
int64_t PetSlotCoin::PaidAmount(int64_t pending, float ratioCoin) {
  float product = static_cast<float>(pending) * ratioCoin;
  if (std::isnan(product)) return 0;
  // 2^63 is exactly representable; anything at or beyond it would overflow the conversion.
  constexpr float kLimit = 9223372036854775808.0f;
  if (product >= kLimit) return std::numeric_limits<int64_t>::max();
  if (product <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(product);
}

void PetSlotCoin::CollectCoin(bool isPlayer) {
  if (currentCoin > 0 && isPlayer) {
    DataManager* data = DataManager::INSTANCE.get();
    float ratio = data && data->currentRebirth ? data->currentRebirth->ratioCoin : 0.f;
    if (data) data->UpdateCoin(PaidAmount(currentCoin, ratio), true);
    if (auto s = soundCollect.get()) s->Play();
    if (auto fx = fxClaim.get()) fx->Play();
    Kelmora::SoundManager::Vibrate();
    currentCoin = 0;
    ShowCoin();
    // The paid coins leave the saved record too, so a restart cannot pay them again.
    PetSlot* slot = petSlot.get();
    if (Room* room = slot ? slot->room.get() : nullptr) room->SaveData();
    return;
  }
  currentCoin = 0;
  ShowCoin();
}

void PetSlotCoin::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Character")) return;
  CharacterBase* character = other.gameObject().GetComponent<CharacterBase>();
  PetSlot* slot = petSlot.get();
  Room* room = slot ? slot->room.get() : nullptr;
  Room* own = character ? character->room.get() : nullptr;
  if (!room || !own) return;
  // Rooms are matched by id, so visitors from other rooms leave the coins untouched.
  if (own->id == room->id) CollectCoin(character->isPlayer);
}

void PetSlotCoin::HashState(engine::StateHasher& h) const {
  h.Add(currentCoin);
  h.Add(working);
}
