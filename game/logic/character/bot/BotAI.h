#pragma once
// A bot's mind: a random action that changes every few seconds and, on a faster timer, a
// destination picked by fixed priorities (carried pet home, own door, the own room's thief, the
// action's target, else a wander point). Both timers run on scaled frame time.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/logic/character/bot/BotAction.h"

class Bot;
class CharacterBase;
class Pet;

class BotAI : public engine::Component {
 public:
  engine::Ref<Bot> bot;
  float minRadius = 2;
  float maxRadius = 10;
  float minWanderInterval = 0;
  float maxWanderInterval = 3;
  float minTimeInAction = 3;
  float maxTimeInAction = 20;
  engine::Ref<Pet> currentPetTarget;
  engine::Ref<CharacterBase> currentCharacterTarget;
  engine::Ref<Pet> currentPetStealTarget;
  float timeWanerInterval = 0;
  float timeInAction = 0;
  BotActionType currentActionType = BotActionType::RUN_TO_DES;

  // NON draws one of the four random actions; FIND_OTHER_TO_ATTACK arms the bot with a random
  // weapon of the table, every other action unarms it. Targets are kept.
  void CalcNewAction(BotActionType defaultAction);
  void ChangeAction();
  void SetRandomWanderInterval();
  void SetRandomTimeInAction();
  BotAction GetAction();

  CharacterBase* GetRandomCharacterAmongClosest(const engine::Vector3& myPosition, int myId,
                                                const std::vector<engine::Ref<CharacterBase>>& listCharacter);
  Pet* GetRandomPetToSteal();
  Pet* GetRandomAffordablePet();
  // The bot's own position when ten samples found no point.
  engine::Vector3 GetRandomPointOnNavMesh(const engine::Vector3& center, float radius, float minRadius);

  // The most a bot may pay: the player's coins times the bot's id, saturating.
  static int64_t Budget(int64_t coins, int id);

  void Start() override;
  void Update() override;

 private:
  bool warnedNoWeapons_ = false;
};
