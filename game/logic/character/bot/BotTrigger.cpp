/*
 * Reacts to what touches the bot: its own lock key, pets and other characters. Entering the key's
 * area only sets a flag, and Update does the locking while the flag holds. Pets and fights are
 * answered after a random delay, so the delayed calls hold refs and check them again when they
 * run.
 */
#include "game/logic/character/bot/BotTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/Collider.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/character/bot/BotAI.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/lock/LockKey.h"

bool BotTrigger::IsOwnKey(const LockKey* key) const {
  const Bot* b = bot.get();
  return b && key && SameRoom(b->room.get(), key->room.get());
}

void BotTrigger::OnTriggerEnter(engine::Collider& other) {
  Bot* b = bot.get();
  if (!b) return;
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("LockKey")) {
    LockKey* key = go.GetComponent<LockKey>();
    if (!IsOwnKey(key)) return;
    lockKey = key;
    inLockey = true;
  } else if (go.CompareTag("Pet")) {
    Pet* pet = go.GetComponent<Pet>();
    if (!pet) return;
    // Only road and working pets face a draw. Pets in other states pass, but TakePet then ignores
    // them unless their state has changed during the delay.
    bool pass = true;
    if (pet->state == PetState::IN_ROAD) {
      pass = engine::Random::Range(0.f, 100.f) < kTakeRoadPet;
    } else if (pet->state == PetState::WORKING) {
      pass = engine::Random::Range(0.f, 100.f) < kStealWorkingPet;
    }
    if (!pass) {
      if (BotAI* ai = botAI.get()) ai->ChangeAction();
      return;
    }
    engine::Ref<BotTrigger> self(this);
    engine::Ref<Pet> target(pet);
    engine::DelayedCall(&b->gameObject(), engine::Random::Range(0.f, kMaxPetDelay), [self, target] {
      if (BotTrigger* t = self.get()) t->TakePet(target.get());
    });
  } else if (go.CompareTag("Character")) {
    CharacterBase* character = go.GetComponent<CharacterBase>();
    // The trigger surrounds the bot's own capsule, so its own id is ruled out.
    if (!character || character->id == b->id) return;
    engine::Ref<Bot> attacker(b);
    engine::DelayedCall(&b->gameObject(), engine::Random::Range(0.f, kMaxAttackDelay), [attacker] {
      if (Bot* a = attacker.get()) a->Attack();
    });
  }
}

void BotTrigger::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (!go.CompareTag("LockKey")) return;
  if (IsOwnKey(go.GetComponent<LockKey>())) inLockey = false;
}

// Checked each frame because the door may unlock while the bot is already standing at the key,
// when no new enter event comes.
void BotTrigger::Update() {
  if (!inLockey) return;
  LockKey* key = lockKey.get();
  if (key && !key->isLock && IsOwnKey(key)) key->LockDoor(true, true, 0);
}

// Looks up the free slot and the pet's state afresh, as both may have changed since the touch.
void BotTrigger::TakePet(Pet* pet) {
  Bot* b = bot.get();
  Room* room = b ? b->room.get() : nullptr;
  PetSlot* slot = room ? room->GetPetSlotAvaiable() : nullptr;
  // A sold pet is on its way out: nobody carries it off.
  if (!slot || !pet || pet->sold()) return;
  if (pet->state == PetState::WORKING) {
    PetSlot* from = pet->petSlot.get();
    Room* fromRoom = from ? from->room.get() : nullptr;
    // A pet working in the bot's own room is left where it is.
    if (fromRoom && !SameRoom(fromRoom, room)) {
      b->StealPet(pet, true);
      pet->StealPet(b, true);
    }
  } else if (pet->state == PetState::IN_ROAD) {
    pet->GotoRoom(room, slot);
    room->AddPet(pet);
  }
}
