// The bot's contact trigger: the rolls on road and working pets and their delayed step, swings at
// touched characters, the own door kept locked, and what the trigger is to the rest of the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/bot/BotWorld.h"

using namespace bot_test;

namespace {

class BotTriggerTest : public BotWorldTest {
 protected:
  void FreshWithTrigger() {
    Fresh();
    trigger = Contact(*me);
    trigger->SetEnabled(true);
  }
  void Touch(engine::Component& other) { trigger->OnTriggerEnter(*other.GetComponent<engine::Collider>()); }
  void Leave(engine::Component& other) { trigger->OnTriggerExit(*other.GetComponent<engine::Collider>()); }
  void Arm() {
    engine::Random::Script({0});
    ai->CalcNewAction(BotActionType::FIND_OTHER_TO_ATTACK);
    ASSERT_EQ(WeaponId(*me), 100);
  }
  bool InOwnRoom(const Pet& pet) const {
    const PetSlot* slot = pet.petSlot.get();
    return slot && slot->room.get() == own && slot->currentPet.get() == &pet;
  }

  BotTrigger* trigger = nullptr;
};

TEST_F(BotTriggerTest, PetRollsAtTheirThresholdsAndAFailureChangesTheBotsMind) {
  struct Case {
    const char* name;
    bool road;  // else a working pet of another room
    std::vector<double> script;  // roll, then the delay or the new action and time
    bool taken;
  } cases[] = {
      {"road pet, 19.99", true, {19.99, 1.5}, true},
      {"road pet, 20", true, {20, 4, 9}, false},
      {"working pet, 49.99", false, {49.99, 0.25}, true},
      {"working pet, 50", false, {50, 2, 7}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWithTrigger();
    ai->currentActionType = BotActionType::RUN_TO_DES;
    ai->timeInAction = 100;
    Pet* pet = c.road ? RoadPet(kGhost) : PutWorking(Stranger(), 3, kBunny);
    PetSlot* from = pet->petSlot.get();
    engine::Random::Script(c.script);
    Touch(*pet);
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    if (!c.taken) {
      EXPECT_EQ(ai->currentActionType, c.road ? BotActionType::STEAL_PET : BotActionType::RUN_TO_BUY_PET);
      EXPECT_FLOAT_EQ(ai->timeInAction, static_cast<float>(c.script[2]));
    } else {
      EXPECT_EQ(ai->currentActionType, BotActionType::RUN_TO_DES) << "a pass keeps the action";
    }
    // Nothing before the delay, then the step.
    world.StepSeconds(c.taken ? c.script[1] - 0.1 : 2.5);
    EXPECT_EQ(pet->state, c.road ? PetState::IN_ROAD : PetState::WORKING);
    world.StepSeconds(0.2);
    if (!c.taken) {
      EXPECT_EQ(pet->state, c.road ? PetState::IN_ROAD : PetState::WORKING);
      EXPECT_FALSE(me->isSteal);
    } else if (c.road) {
      EXPECT_EQ(pet->state, PetState::GOTO_ROOM) << "walks to the bot's room, for nothing";
      EXPECT_TRUE(InOwnRoom(*pet));
      EXPECT_EQ(pet->finish.get(), &own->detectPet->transform());
    } else {
      EXPECT_EQ(pet->state, PetState::IN_STEAL);
      EXPECT_TRUE(me->isSteal);
      EXPECT_EQ(me->petSteal.get(), pet);
      EXPECT_EQ(pet->characterSteal.get(), me);
      EXPECT_EQ(pet->petSlot.get(), from) << "still its old slot's until it reaches the bot's room";
    }
    engine::Random::ClearScript();
  }
}

TEST_F(BotTriggerTest, PetsWalkingHomeCarriedOrOnTheSpotChangeNothing) {
  FreshWithTrigger();
  ai->currentActionType = BotActionType::STEAL_PET;
  Pet* walking = RoadPet(kGhost);
  walking->GotoRoom(MyRoom(), MyRoom()->GetPetSlotAvaiable());
  MyRoom()->AddPet(walking);
  Pet* carried = PutWorking(Stranger(), 0, kBunny);
  Carry(*map.player, *carried);
  Pet* onTheSpot = MakePet(kDragon);
  onTheSpot->SetState(PetState::IN_REWARDED);
  for (Pet* pet : {walking, carried, onTheSpot}) {
    engine::Random::Script({1});  // the delay only: no roll
    Touch(*pet);
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
  }
  world.StepSeconds(2);
  EXPECT_EQ(walking->state, PetState::GOTO_ROOM);
  EXPECT_EQ(carried->state, PetState::IN_STEAL);
  EXPECT_EQ(carried->characterSteal.get(), map.player.get());
  EXPECT_EQ(onTheSpot->state, PetState::IN_REWARDED);
  EXPECT_FALSE(me->isSteal);
  EXPECT_EQ(ai->currentActionType, BotActionType::STEAL_PET);
  for (const auto& s : own->listSlot) EXPECT_FALSE(s->HasPet());
}

TEST_F(BotTriggerTest, TheDelayedStepReadsThePetWhenItRunsOnUnscaledTime) {
  FreshWithTrigger();
  // Bought in the meantime: not taken.
  Pet* bought = RoadPet(kGhost);
  engine::Random::Script({5, 1});
  Touch(*bought);
  bought->GotoRoom(MyRoom(), MyRoom()->GetPetSlotAvaiable());
  MyRoom()->AddPet(bought);
  world.StepSeconds(1.2);
  EXPECT_EQ(bought->petSlot->room.get(), MyRoom());

  // Taken back by its owner's room before the delay: the same pet is no longer carried off.
  Pet* own_ = PutWorking(Stranger(), 1, kBunny);
  Carry(*map.player, *own_);
  engine::Random::Script({1});  // carried: no roll
  Touch(*own_);
  map.player->CharacterHit(Vector3(0), 0.1f);  // drops it: working again in its slot
  ASSERT_EQ(own_->state, PetState::WORKING);
  world.StepSeconds(1.2);
  EXPECT_EQ(own_->state, PetState::IN_STEAL) << "working when the step ran: stolen";
  EXPECT_EQ(own_->characterSteal.get(), me);

  // Paused game: the delay still runs out.
  Fresh();
  trigger = Contact(*me);
  trigger->SetEnabled(true);
  Pet* road = RoadPet(kGhost);
  engine::Random::Script({1, 0.5});
  Touch(*road);
  engine::Time::SetTimeScale(0);
  world.StepSeconds(0.7);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(road->state, PetState::GOTO_ROOM);
}

TEST_F(BotTriggerTest, AFullRoomOrAGoneBotTakesNothing) {
  FreshWithTrigger();
  for (size_t i = 0; i < own->listSlot.size(); ++i) PutWorking(own, static_cast<int>(i), kGhost);
  Pet* road = RoadPet(kGhost);
  Pet* working = PutWorking(Stranger(), 0, kBunny);
  engine::Random::Script({0, 0.1, 0, 0.1});  // both rolls pass
  Touch(*road);
  Touch(*working);
  world.StepSeconds(0.5);
  EXPECT_EQ(road->state, PetState::IN_ROAD);
  EXPECT_EQ(working->state, PetState::WORKING);
  EXPECT_FALSE(me->isSteal);

  // A pet sold before the delay ran out is gone already: nobody carries it off.
  FreshWithTrigger();
  Pet* sold = PutWorking(Stranger(), 0, kBunny);
  engine::Random::Script({0, 1});
  Touch(*sold);
  sold->SellPet();
  world.StepSeconds(1.2);
  EXPECT_FALSE(me->isSteal);
  EXPECT_EQ(me->petSteal.get(), nullptr);

  // The delay belongs to the bot: gone with it, nothing runs.
  FreshWithTrigger();
  Pet* later = RoadPet(kGhost);
  engine::Random::Script({0, 1});
  Touch(*later);
  engine::Destroy(&me->gameObject());
  world.StepSeconds(1.5);
  EXPECT_EQ(later->state, PetState::IN_ROAD);
}

TEST_F(BotTriggerTest, TouchedCharactersAreAttackedOnlyByAnArmedBotAfterTheDelay) {
  FreshWithTrigger();
  Player* player = map.player.get();
  Bot* rival = BotAt(1);
  // Unarmed: the delay is drawn, the swing does nothing.
  engine::Random::Script({0.2});
  Touch(*player);
  EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
  world.StepSeconds(0.6);
  EXPECT_EQ(me->state, CharacterState::IDLE);

  Arm();
  engine::Random::Script({0.4});
  Touch(*rival);
  world.StepSeconds(0.3);
  EXPECT_EQ(me->state, CharacterState::IDLE) << "not before the delay";
  world.StepSeconds(0.2);
  EXPECT_EQ(me->state, CharacterState::ATTACK);
  world.StepSeconds(2.5);
  ASSERT_EQ(me->state, CharacterState::IDLE);

  // Another character with the bot's own id is nobody to attack, and draws nothing.
  rival->id = me->id;
  uint64_t before = engine::Random::draws();
  Touch(*rival);
  EXPECT_EQ(engine::Random::draws(), before);
  world.StepSeconds(0.6);
  EXPECT_EQ(me->state, CharacterState::IDLE);

  // Busy when the delay runs out: no attack.
  rival->id = 99;
  engine::Random::Script({0.2});
  Touch(*rival);
  me->SetState(CharacterState::HIT);
  world.StepSeconds(0.3);
  EXPECT_EQ(me->state, CharacterState::HIT);
}

TEST_F(BotTriggerTest, TheOwnKeyIsRelockedEveryTimeItOpensAnotherRoomsKeyIsLeftAlone) {
  FreshWithTrigger();
  LockKey* mine = own->lockKey.get();
  LockKey* theirs = Stranger()->lockKey.get();
  Touch(*theirs);
  EXPECT_FALSE(trigger->inLockey);
  theirs->LockDoor(false, false, 0);
  world.Step(2);
  EXPECT_FALSE(theirs->isLock);

  Touch(*mine);
  EXPECT_TRUE(trigger->inLockey);
  EXPECT_EQ(trigger->lockKey.get(), mine);
  for (int i = 0; i < 2; ++i) {
    mine->LockDoor(false, false, 0);
    world.Step(1);
    EXPECT_TRUE(mine->isLock) << "the next frame";
    EXPECT_NEAR(mine->countdownValue, 45, 0.1f) << "the standard lock time";
  }
  // Leaving another room's key changes nothing; leaving the own one ends the relocking.
  Leave(*theirs);
  EXPECT_TRUE(trigger->inLockey);
  Leave(*mine);
  EXPECT_FALSE(trigger->inLockey);
  EXPECT_EQ(trigger->lockKey.get(), mine) << "kept";
  mine->LockDoor(false, false, 0);
  world.Step(2);
  EXPECT_FALSE(mine->isLock);
}

TEST_F(BotTriggerTest, ASecondCarryNamesTheNewestBothFollowAndAHitDropsOnlyTheNewest) {
  FreshWithTrigger();
  Room* stranger = Stranger();
  Pet* first = PutWorking(stranger, 0, kBunny);
  Pet* second = PutWorking(stranger, 1, kDragon);
  engine::Random::Script({0, 0.1});
  Touch(*first);
  world.StepSeconds(0.2);
  ASSERT_EQ(me->petSteal.get(), first);
  engine::Random::Script({0, 0.1});
  Touch(*second);
  world.StepSeconds(0.2);
  EXPECT_EQ(me->petSteal.get(), second);
  EXPECT_EQ(first->state, PetState::IN_STEAL);
  EXPECT_EQ(second->state, PetState::IN_STEAL);
  EXPECT_EQ(first->characterSteal.get(), me);
  EXPECT_EQ(second->characterSteal.get(), me);
  world.Step(1);
  Vector3 hand = me->petInHandPos->position();
  EXPECT_LT(glm::distance(first->transform().position(), hand), 0.01f);
  EXPECT_LT(glm::distance(second->transform().position(), hand), 0.01f);

  me->CharacterHit(Vector3(0), 0.1f);
  EXPECT_EQ(second->state, PetState::WORKING);
  EXPECT_EQ(stranger->listSlot[1]->currentPet.get(), second);
  EXPECT_EQ(first->state, PetState::IN_STEAL) << "only the newest is dropped";
  EXPECT_FALSE(me->isSteal);
}

TEST_F(BotTriggerTest, ThePhysicsContactsReachKeysPetsAndCharactersAndTheTriggerIsNoCharacter) {
  FreshWithTrigger();
  GameObject& go = trigger->gameObject();
  EXPECT_NE(go.tag, "Character");
  for (int layer : {engine::Layers::Pet, engine::Layers::LockKey, engine::Layers::Interact, engine::Layers::Character}) {
    EXPECT_NE(go.layer, layer);
  }
  auto* sphere = go.GetComponent<engine::SphereCollider>();
  ASSERT_TRUE(sphere && sphere->isTrigger());
  EXPECT_EQ(sphere->attachedRigidbody(), me->rigid.get()) << "moves with the bot";

  // At the own key, the door is kept locked.
  LockKey* key = own->lockKey.get();
  me->transform().SetPosition(key->transform().position() + Vector3(0, -1, -1));
  world.Step(3);
  EXPECT_TRUE(trigger->inLockey);
  key->LockDoor(false, false, 0);
  world.Step(2);
  EXPECT_TRUE(key->isLock);

  // Armed next to the player: a swing within half a second.
  Arm();
  me->transform().SetPosition(map.player->transform().position() + Vector3(1.5f, 0, 0));
  world.StepSeconds(0.6);
  EXPECT_EQ(me->state, CharacterState::ATTACK);
  world.StepSeconds(2);

  // Standing on a working pet of another room: the roll is drawn at the contact.
  Pet* pet = PutWorking(Stranger(), 2, kBunny);
  engine::Random::Script({0, 0.1});
  me->transform().SetPosition(pet->transform().position() + Vector3(1, 0, 0));
  world.StepSeconds(0.5);
  EXPECT_EQ(pet->state, PetState::IN_STEAL);
  EXPECT_EQ(me->petSteal.get(), pet);
}

}  // namespace
