#pragma once
// A bot's contact trigger: it keeps the own door locked while the bot stands at its key, takes
// road pets and steals working pets by a roll and after a short delay, and swings at other
// characters it touches. Its object is tagged apart from characters and sits on a layer the
// player's detectors never read. The delays ignore the time scale and end with the bot.
#include "engine/core/Component.h"

class Bot;
class BotAI;
class LockKey;
class Pet;

class BotTrigger : public engine::Component {
 public:
  engine::Ref<Bot> bot;
  engine::Ref<BotAI> botAI;
  bool inLockey = false;
  engine::Ref<LockKey> lockKey;

  // Percent chances of a contact roll, drawn from [0, 100].
  static constexpr float kTakeRoadPet = 20;
  static constexpr float kStealWorkingPet = 50;
  static constexpr float kMaxPetDelay = 2;
  static constexpr float kMaxAttackDelay = 0.5f;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Update() override;

  // The pet step after the delay: a working pet of another room is carried off, a road pet walks
  // to the bot's room; the pet's state is read now, not at the contact.
  void TakePet(Pet* pet);

 private:
  bool IsOwnKey(const LockKey* key) const;
};
