/*
 * Runs a door's lock as a countdown in seconds. LockDoor switches the door, the indicators and the
 * timer together; Update then counts down and opens the door itself at zero. Both ways of opening
 * release the characters held by the trigger. The label is rewritten only when a cheap integer key
 * says its text would differ.
 */
#include "game/logic/room/lock/LockKey.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Graphic.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/lock/LockDoorTrigger.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (auto g = go.get()) g->SetActive(on);
}
}  // namespace

void LockKey::Start() { LockDoor(true, false, 0); }

void LockKey::Show(bool locked) {
  SetShown(obRed, locked);
  SetShown(obGreen, !locked);
  SetShown(viewLock, locked);
}

void LockKey::LockDoor(bool lock, bool sound, int64_t time) {
  SetShown(door, lock);
  if (sound) {
    if (auto s = soundLock.get()) s->Play();
  }
  // Once the door is hidden its trigger no longer updates the characters it held, so they are
  // released here.
  if (!lock) {
    if (auto t = trigger.get()) t->DisableDoor();
  }
  Show(lock);
  if (lock) {
    if (time == 0) time = MapManager::StandardLockTime();
    countdownValue = static_cast<float>(time);
    isLock = true;
  } else {
    // An unlocked door has no countdown left.
    countdownValue = 0;
    isLock = false;
  }
}

bool LockKey::NeedLock() const {
  if (!isLock) return true;
  // Each call draws a new limit, so answers may differ between 5 and 10 seconds; below 5 it is
  // always true, from 10 up false.
  return countdownValue < engine::Random::Range(5.f, 10.f);
}

std::string LockKey::TimeLockText(float seconds) {
  // 125.4 seconds gives 2 minutes and 5 seconds, shown as "02:05 left"; exactly 60 still shows as
  // seconds.
  if (seconds > 60) {
    int minutes = static_cast<int>(seconds / 60);
    int rest = static_cast<int>(std::fmod(seconds, 60.f));
    return engine::text::Format("{0:00}:{1:00} left", {minutes, rest});
  }
  return engine::text::Format("{0:0} seconds left", {seconds});
}

int64_t LockKey::TimeLockTextKey(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e9f) return -1;
  if (seconds > 60) {
    int64_t minutes = static_cast<int64_t>(seconds / 60);
    int64_t rest = static_cast<int64_t>(std::fmod(seconds, 60.f));
    // Bit 62 keeps minute keys apart from plain second keys, and the remainder, below 60, fits in
    // the low 8 bits.
    return (1ll << 62) | (minutes << 8) | rest;
  }
  // Whole seconds, rounded from seven significant digits: a value this close to a half may go
  // either way, so it has no key.
  if (std::fabs(seconds - std::floor(seconds) - 0.5f) < 1e-4f) return -1;
  return static_cast<int64_t>(std::floor(seconds + 0.5f));
}

void LockKey::Update() {
  if (!isLock) return;
  countdownValue -= engine::Time::deltaTime();
  if (countdownValue <= 0) {
    countdownValue = 0;
    isLock = false;
    if (auto s = soundLock.get()) s->Play();
    SetShown(door, false);
    Show(false);
    if (auto t = trigger.get()) t->DisableDoor();
  }
  // Runs on the opening frame too, so the label ends at zero.
  if (auto label = textTimeLock.get()) {
    // The text changes about once a second; it is made again only then.
    int64_t key = TimeLockTextKey(countdownValue);
    if (key == -1 || key != shownKey_ || label->text != shownText_) {
      label->text = TimeLockText(countdownValue);
      shownKey_ = key;
      shownText_ = label->text;
    }
  }
}
