// Carrying pets off and moving them into the thief's room.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/room/PetWorld.h"

using namespace pet_world;

namespace {

// The thief is the bot that owns `theirs`, and `other` is the player, so the cases carry pets from
// the player's room toward the bot's. SetUp uses the default options: two rooms with six slots
// each.
class PetStealTest : public PetWorldTest {
 protected:
  void SetUp() override {
    PetWorldTest::SetUp();
    BuildMap();
    mine = MyRoom();
    theirs = BotRoom();
    thief = Owner(theirs);
    other = map.player.get();
  }
  Room* mine = nullptr;
  Room* theirs = nullptr;
  CharacterBase* thief = nullptr;
  CharacterBase* other = nullptr;
};

TEST_F(PetStealTest, StealPetChangesOnlyFromTheStatesThatAllowIt) {
  struct Case {
    const char* name;
    bool carriedFirst;
    bool steal;
    PetState after;
    bool carriedByFirstThief;
    bool slotWorking;
  } cases[] = {
      {"working pet taken", false, true, PetState::IN_STEAL, true, false},
      {"working pet released", false, false, PetState::WORKING, false, true},
      {"carried pet taken by a second thief", true, true, PetState::IN_STEAL, true, false},
      {"carried pet dropped", true, false, PetState::WORKING, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pet* pet = PutWorking(mine, 0, kBunny);
    PetSlot* slot = mine->listSlot[0].get();
    // 2.05 s passes two accrual ticks with a small margin, so 2 x 25 = 50 coins are pending before
    // the theft. With nothing pending, the checks below could not tell a kept amount from a
    // cleared one.
    world.StepSeconds(2.05);
    ASSERT_EQ(slot->petSlotCoin->currentCoin, 50);
    if (c.carriedFirst) pet->StealPet(thief, true);
    // For a pet that is already carried, this second call comes from `other`. With `steal` true
    // the pet stays with its first thief; with `steal` false it is dropped, although `other` is
    // not the one carrying it.
    pet->StealPet(c.carriedFirst ? other : thief, c.steal);
    EXPECT_EQ(pet->state, c.after);
    EXPECT_EQ(pet->characterSteal.get() == thief, c.carriedByFirstThief);
    EXPECT_EQ(pet->rigid->isKinematic(), c.after == PetState::IN_STEAL);
    EXPECT_EQ(slot->petSlotCoin->working, c.slotWorking);
    EXPECT_TRUE(slot->HasPet()) << "the slot keeps its pet while it is carried";
    EXPECT_EQ(pet->petSlot.get(), slot);
    if (!c.carriedFirst && !c.steal) {
      EXPECT_EQ(slot->petSlotCoin->currentCoin, 50) << "a call that changes nothing keeps the pending coins";
    }
    if (c.carriedFirst && !c.steal) {
      EXPECT_EQ(slot->petSlotCoin->currentCoin, 0) << "coins pending at the theft are gone";
      EXPECT_TRUE(slot->petSlotCoin->viewCoin->activeSelf());
    }
    // Slot 0 is emptied and one frame is run before the next case puts a new bunny into the same
    // slot.
    mine->RemovePet(pet);
    engine::Destroy(&pet->gameObject());
    world.Step(1);
  }
}

TEST_F(PetStealTest, CarriedPetFollowsTheHandAndItsPadIsIdle) {
  Pet* pet = PutWorking(mine, 0, kBunny);
  // A carry is recorded on the character and on the pet, so a test that needs the full carry makes
  // both calls.
  thief->StealPet(pet, true);
  pet->StealPet(thief, true);
  thief->transform().SetPosition({5, 0, -30});
  // 1.5 s is longer than one accrual period, so a pad that still earned would show 25 coins below.
  world.StepSeconds(1.5);
  EXPECT_NEAR(glm::distance(pet->transform().position(), thief->petInHandPos->position()), 0.f, 1e-3f);
  PetSlotCoin* pad = mine->listSlot[0]->petSlotCoin.get();
  EXPECT_FALSE(pad->working);
  EXPECT_FALSE(pad->viewCoin->activeSelf());
  EXPECT_EQ(pad->currentCoin, 0);
  EXPECT_EQ(mine->CheckPetSteal(), pet);
}

TEST_F(PetStealTest, ChangeRoomMovesTheCarriedPetIntoTheThiefsFirstFreeSlot) {
  // The ghost takes slot 0 of the bot's room, which makes slot 1 the first free one. The bunny
  // starts in slot 2, so its old index cannot pass for the new one.
  PutWorking(theirs, 0, kGhost);
  Pet* pet = PutWorking(mine, 2, kBunny);
  thief->StealPet(pet, true);
  pet->StealPet(thief, true);
  ASSERT_TRUE(pet->ChangeRoom(theirs));
  EXPECT_EQ(pet->state, PetState::WORKING);
  EXPECT_EQ(pet->petSlot.get(), theirs->listSlot[1].get());
  EXPECT_EQ(theirs->listSlot[1]->currentPet.get(), pet);
  EXPECT_FALSE(mine->listSlot[2]->HasPet());
  EXPECT_FALSE(thief->isSteal);
  EXPECT_FALSE(pet->characterSteal);
  EXPECT_FALSE(pet->rigid->isKinematic());
  EXPECT_TRUE(theirs->listSlot[1]->petSlotCoin->working);
  // The bunny was the one pet placed in the player's room, so after the move no slot may be saved
  // with a pet.
  EXPECT_EQ(SavedRoom().find("\"hasPet\":true"), std::string::npos) << "the player's room saved its loss";
  world.StepSeconds(1.05);
  EXPECT_EQ(theirs->listSlot[1]->petSlotCoin->currentCoin, 25) << "earns in the new slot from 0";
}

TEST_F(PetStealTest, ChangeRoomIntoAFullRoomKeepsTheCarry) {
  // Six ghosts fill the six default slots, which leaves ChangeRoom no place for the bunny.
  for (int i = 0; i < 6; ++i) PutWorking(theirs, i, kGhost);
  Pet* pet = PutWorking(mine, 0, kBunny);
  thief->StealPet(pet, true);
  pet->StealPet(thief, true);
  EXPECT_FALSE(pet->ChangeRoom(theirs));
  EXPECT_EQ(pet->state, PetState::IN_STEAL);
  EXPECT_EQ(pet->petSlot.get(), mine->listSlot[0].get());
  EXPECT_TRUE(thief->isSteal);
  // Moving the thief after the refusal shows that the pet still follows the hand.
  thief->transform().SetPosition({-3, 0, -33});
  world.Step(2);
  EXPECT_NEAR(glm::distance(pet->transform().position(), thief->petInHandPos->position()), 0.f, 1e-3f);
}

}  // namespace
