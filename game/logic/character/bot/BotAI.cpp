/*
 * Turns a bot's current action and surroundings into destinations for its navigation agent. Update
 * first lets the action timer redraw the action, then, once the wander timer has run out, asks
 * GetAction for a point and hands it to the agent. GetAction is more than a query: it may switch
 * the action, change the weapon and replace the remembered targets. Those targets outlive a single
 * decision, so a bot keeps after the same pet or character until a branch of GetAction replaces
 * it.
 */
#include "game/logic/character/bot/BotAI.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/common/AppUtils.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/RoomCollectPet.h"
#include "game/logic/room/RoomManager.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/logic/weapon/WeaponManager.h"

using engine::Vector3;

namespace {

constexpr float kSamePlace = 1e-5f;
constexpr int kNavMeshTries = 10;
constexpr size_t kClosestPick = 3;

}  // namespace

void BotAI::Start() {
  SetRandomWanderInterval();
  SetRandomTimeInAction();
}

void BotAI::Update() {
  float dt = engine::Time::deltaTime();
  timeInAction -= dt;
  // The redraw comes before the destination is chosen, so a new action already counts in this
  // frame's decision. The agent's old destination stays until the wander timer runs out.
  if (timeInAction < 0) {
    CalcNewAction(BotActionType::NON);
    SetRandomTimeInAction();
  }
  timeWanerInterval -= dt;
  if (timeWanerInterval > 0) return;
  BotAction action = GetAction();
  // No usable point: the timer stays run out, so the next frame decides again.
  if (glm::distance(action.des, transform().position()) <= kSamePlace) return;
  if (Bot* b = bot.get()) {
    if (engine::NavMeshAgent* agent = b->agent.get()) agent->SetDestination(action.des);
  }
  SetRandomWanderInterval();
}

void BotAI::SetRandomWanderInterval() { timeWanerInterval = engine::Random::Range(minWanderInterval, maxWanderInterval); }

void BotAI::SetRandomTimeInAction() { timeInAction = engine::Random::Range(minTimeInAction, maxTimeInAction); }

// Same redraw as in Update, for callers outside the timer: BotTrigger uses it when the bot passes
// up a pet. The wander timer is left alone, so the bot may still walk to its old destination for a
// while.
void BotAI::ChangeAction() {
  CalcNewAction(BotActionType::NON);
  SetRandomTimeInAction();
}

// Sets the action and matches the weapon to it, but does not restart timeInAction: callers that
// want a full new period must call SetRandomTimeInAction themselves. The action is stored before
// the bot is checked, so it changes even without a bot.
void BotAI::CalcNewAction(BotActionType defaultAction) {
  if (defaultAction == BotActionType::NON) {
    // The upper bound is exclusive: 1 to 4 are drawn, RUN_TO_DES to STEAL_PET. Renumbering the
    // enum or adding an action means adjusting this range.
    defaultAction = static_cast<BotActionType>(engine::Random::Range(1, 5));
  }
  currentActionType = defaultAction;
  Bot* b = bot.get();
  if (!b) return;
  if (defaultAction != BotActionType::FIND_OTHER_TO_ATTACK) {
    b->DisableWeapon();
    return;
  }
  WeaponManager* weapons = WeaponManager::INSTANCE.get();
  if (!weapons || !weapons->weaponConfigManager) {
    // The hunt goes on unarmed; said once per bot, not at every decision.
    if (!warnedNoWeapons_) {
      warnedNoWeapons_ = true;
      engine::Debug::LogWarning("BotAI: no WeaponManager in the scene; " + gameObject().name + " hunts unarmed");
    }
    return;
  }
  b->EquipWeapon(weapons->weaponConfigManager->GetRandomWeaponConfig());
}

// The first rule that yields a point wins; a rule whose room, key or target is missing falls
// through to the next, and wandering catches the rest. The returned type can therefore differ from
// currentActionType, for instance while a pet is carried home.
BotAction BotAI::GetAction() {
  Bot* b = bot.get();
  Room* room = b ? b->room.get() : nullptr;
  const Vector3 here = transform().position();

  // 1. A carried pet goes home.
  if (b && b->isSteal && room) {
    if (RoomCollectPet* entrance = room->detectPet.get()) {
      return {BotActionType::RUN_TO_DES, entrance->transform().position()};
    }
  }
  // 2. The own door: unlocked, or about to open.
  if (room) {
    if (LockKey* key = room->lockKey.get(); key && key->NeedLock()) {
      engine::GameObject* point = key->key.get();
      Vector3 at = point ? point->transform().position() : key->transform().position();
      return {BotActionType::RUN_TO_LOCKKEY, at + engine::Random::insideUnitSphere()};
    }
  }
  // 3. Whoever is carrying a pet out of the own room.
  if (room) {
    if (Pet* stolen = room->CheckPetSteal()) {
      // This replaces the drawn action and picks a weapon again at each decision while the theft
      // lasts. The action timer keeps running. If the thief's ref is empty, the hunt branch below
      // looks for another target, since the action is already switched.
      CalcNewAction(BotActionType::FIND_OTHER_TO_ATTACK);
      currentCharacterTarget = stolen->characterSteal;
      if (CharacterBase* thief = currentCharacterTarget.get()) {
        return {BotActionType::FIND_OTHER_TO_ATTACK, thief->transform().position() + 2.f * engine::Random::insideUnitSphere()};
      }
    }
  }
  // 4. The current action's target.
  switch (currentActionType) {
    case BotActionType::STEAL_PET: {
      // A new pet is looked for only when the ref is empty; a target already held is followed
      // wherever it is now.
      if (!currentPetStealTarget) currentPetStealTarget = GetRandomPetToSteal();
      if (Pet* target = currentPetStealTarget.get()) {
        return {BotActionType::STEAL_PET, target->transform().position() + 2.f * engine::Random::insideUnitSphere()};
      }
      break;
    }
    case BotActionType::FIND_OTHER_TO_ATTACK: {
      CharacterBase* target = currentCharacterTarget.get();
      // A character inside its own room is no target, so one that got home is exchanged for
      // somebody still outside.
      if (!target || target->inMyRoom) {
        static const std::vector<engine::Ref<CharacterBase>> kNobody;
        RoomManager* rooms = RoomManager::INSTANCE.get();
        currentCharacterTarget =
            GetRandomCharacterAmongClosest(here, b ? b->id : 0, rooms ? rooms->listCharacter : kNobody);
        target = currentCharacterTarget.get();
      }
      if (target && !target->inMyRoom) {
        return {BotActionType::FIND_OTHER_TO_ATTACK, target->transform().position() + 2.f * engine::Random::insideUnitSphere()};
      }
      break;
    }
    case BotActionType::RUN_TO_BUY_PET: {
      // Without a free slot a bought pet would have nowhere to go, so the target is dropped and
      // the bot wanders.
      if (!room || !room->GetPetSlotAvaiable()) {
        currentPetTarget = nullptr;
        break;
      }
      Pet* target = currentPetTarget.get();
      // A pet that has left the road, bought by somebody else for example, is replaced before its
      // position is used.
      if (!target || target->state != PetState::IN_ROAD) {
        currentPetTarget = GetRandomAffordablePet();
        target = currentPetTarget.get();
      }
      if (target && target->state == PetState::IN_ROAD) return {BotActionType::RUN_TO_BUY_PET, target->transform().position()};
      currentPetTarget = nullptr;
      break;
    }
    default:
      break;
  }
  // 5. Wander.
  return {BotActionType::RUN_TO_DES, GetRandomPointOnNavMesh(here, maxRadius, minRadius)};
}

// Leaves out the bot itself, by id, and characters in their own rooms, then draws among the
// nearest kClosestPick. With distances 2, 4, 6 and 9 the draw is between the first three; a single
// candidate is certain to be chosen. Returns null when nobody qualifies.
CharacterBase* BotAI::GetRandomCharacterAmongClosest(const Vector3& myPosition, int myId,
                                                     const std::vector<engine::Ref<CharacterBase>>& listCharacter) {
  std::vector<std::pair<float, CharacterBase*>> candidates;
  for (const auto& ref : listCharacter) {
    CharacterBase* c = ref.get();
    if (!c || c->id == myId || c->inMyRoom) continue;
    candidates.emplace_back(glm::distance(c->transform().position(), myPosition), c);
  }
  if (candidates.empty()) return nullptr;
  // Stable: equal distances keep the list's order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  int count = static_cast<int>(std::min(candidates.size(), kClosestPick));
  return candidates[static_cast<size_t>(engine::Random::Range(0, count))].second;
}

// Needs a free slot in the bot's own room, since a stolen pet must be put somewhere. The chance
// lies in the room order: the first unlocked foreign room with a pet gives the pet of its first
// occupied slot.
Pet* BotAI::GetRandomPetToSteal() {
  Bot* b = bot.get();
  Room* own = b ? b->room.get() : nullptr;
  RoomManager* rooms = RoomManager::INSTANCE.get();
  if (!own || !own->GetPetSlotAvaiable() || !rooms) return nullptr;
  // Shuffles a copy, so the manager's own room order stays as it is.
  std::vector<engine::Ref<Room>> shuffled = rooms->listRoom;
  AppUtils::Shuffle(shuffled);
  for (const auto& ref : shuffled) {
    Room* room = ref.get();
    if (!room || SameRoom(room, own)) continue;
    if (LockKey* key = room->lockKey.get(); key && key->isLock) continue;
    for (const auto& slotRef : room->listSlot) {
      PetSlot* slot = slotRef.get();
      if (slot && slot->HasPet()) return slot->currentPet.get();
    }
  }
  return nullptr;
}

// With 500 coins, id 3 may spend 1500. An overflowing product has two nonzero factors, so
// comparing their signs tells which limit to return: equal signs give the maximum, different signs
// the minimum.
int64_t BotAI::Budget(int64_t coins, int id) {
  int64_t product = 0;
  if (__builtin_mul_overflow(coins, static_cast<int64_t>(id), &product)) {
    return (coins < 0) == (id < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return product;
}

Pet* BotAI::GetRandomAffordablePet() {
  PetManager* pets = PetManager::INSTANCE.get();
  DataManager* data = DataManager::INSTANCE.get();
  Bot* b = bot.get();
  if (!pets || !b) return nullptr;
  // Without a DataManager the budget is 0, which leaves only pets that cost nothing.
  int64_t budget = Budget(data ? data->currentCoin : 0, b->id);
  std::vector<Pet*> candidates;
  for (const auto& ref : pets->listPetInRoad) {
    Pet* pet = ref.get();
    if (pet && pet->spawn && pet->spawn->config && pet->spawn->config->buyPrice <= budget) candidates.push_back(pet);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

Vector3 BotAI::GetRandomPointOnNavMesh(const Vector3& center, float radius, float minDistance) {
  for (int i = 0; i < kNavMeshTries; ++i) {
    Vector3 p = center + radius * engine::Random::insideUnitSphere();
    engine::NavMeshHit hit;
    // The distance is measured from the snapped point, not the raw sample, because snapping to the
    // mesh can bring it closer to the centre than minDistance.
    if (engine::NavMesh::SamplePosition(p, hit, radius, engine::NavMesh::AllAreas) &&
        glm::distance(hit.position, center) >= minDistance) {
      return hit.position;
    }
  }
  // Update recognises this as "no point found" by its distance of 0 from the bot and sends no
  // destination.
  return transform().position();
}
