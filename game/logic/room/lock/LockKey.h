#pragma once
// A room's door lock: while locked the door is shown and counts down on its label; characters
// of other rooms are held in the doorway.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/common/sound/Sound.h"

namespace engine {
class Text;
}

class Room;
class LockDoorTrigger;

class LockKey : public engine::Component {
 public:
  engine::Ref<Room> room;
  engine::Ref<LockDoorTrigger> trigger;
  engine::Ref<engine::GameObject> door;
  engine::Ref<engine::GameObject> key;
  engine::Ref<Kelmora::Sound> soundLock;
  engine::Ref<engine::GameObject> viewLock;
  engine::Ref<engine::Text> textTimeLock;
  float countdownValue = 10;
  bool isLock = false;
  engine::Ref<engine::GameObject> obRed;
  engine::Ref<engine::GameObject> obGreen;

  // `time` 0 is the map's standard lock time. Locking a locked door restarts the countdown.
  void LockDoor(bool lock, bool sound, int64_t time);
  // Unlocked, or fewer seconds left than a fresh draw from 5 to 10.
  bool NeedLock() const;
  // The label text for `seconds` left.
  static std::string TimeLockText(float seconds);
  // Equal for two values of `seconds` exactly when TimeLockText gives them the same text (-1 for
  // a value it does not cover, which is never equal to a shown one).
  static int64_t TimeLockTextKey(float seconds);

  void Start() override;
  void Update() override;

 private:
  void Show(bool locked);
  int64_t shownKey_ = -1;  // TimeLockTextKey of shownText_, the text last put on the label
  std::string shownText_;
};
