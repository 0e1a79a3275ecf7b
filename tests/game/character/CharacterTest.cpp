// Characters: busy states, the attack and hit timeline on the unscaled clock, carrying, weapons
// and bodies.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/config/PlayerConfigManager.h"
#include "game/logic/config/WeaponConfigManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/PetSlotCoin.h"
#include "game/character/CharacterFixture.h"
#include "support/TestWorld.h"

using namespace character_test;

namespace {

// Drives CharacterBase objects through attacks, hits, thefts, weapon changes and body changes, and
// checks the state that results. Sword and Skin make the smallest configs that name a prefab from
// RegisterTemplates, which SetUp calls first. Armed combines a fixture character with such a
// sword. Timed behaviour is observed by stepping the world to just before and just after the
// moment a state should end, and objects that are replaced or destroyed are checked after a
// further step.
std::shared_ptr<WeaponConfig> Sword(const std::string& anim = "Swing") {
  auto c = std::make_shared<WeaponConfig>();
  c->prefab = "TestSword";
  c->animName = anim;
  return c;
}

std::shared_ptr<PlayerModelConfig> Skin(const std::string& prefab) {
  auto c = std::make_shared<PlayerModelConfig>();
  c->prefab = prefab;
  return c;
}

class CharacterTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterTemplates();
    Kelmora::SoundManager::ResetForTests();
    engine::Haptics::Reset();
  }
  // The time scale and the sound switches are static and outlive a test: one test leaves time at a
  // quarter speed, another changes onVibration.
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    Kelmora::SoundManager::ResetForTests();
  }
  CharacterBase* Armed(int id = 1) {
    auto* c = MakeCharacter<CharacterBase>("C" + std::to_string(id), {0, 0, 0}, id);
    c->EquipWeapon(Sword());
    return c;
  }
  engine::Animator* Anim(CharacterBase* c) { return c->anim.get(); }
};

// Each row gets a new character, forced into the state. Free states turn into ATTACK and play one
// animation, while busy ones stay as they are.
TEST_F(CharacterTest, BusyStatesRefuseAttackAndMoveOthersAttackWhenArmed) {
  struct Case {
    int state;
    bool free;
  } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {3, false}, {4, true}, {7, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    CharacterBase* c = Armed();
    c->SetState(static_cast<CharacterState>(k.state));
    EXPECT_EQ(c->CanMove(), k.free);
    EXPECT_EQ(c->CanAttack(), k.free);
    // Counted as a difference, so that anything played while equipping or setting the state does
    // not matter. For state 2, which is ATTACK itself, the state looks the same whether or not the
    // attack was refused, and only this count tells.
    int plays = Anim(c)->playCount();
    c->Attack();
    EXPECT_EQ(c->state, k.free ? CharacterState::ATTACK : static_cast<CharacterState>(k.state));
    EXPECT_EQ(Anim(c)->playCount(), plays + (k.free ? 1 : 0));
    engine::Engine::Get().Destroy(&c->gameObject());
    world.Step();
  }
}

TEST_F(CharacterTest, UnarmedCharacterDoesNotAttack) {
  auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
  c->Attack();
  EXPECT_EQ(c->state, CharacterState::IDLE);
  EXPECT_EQ(Anim(c)->playCount(), 0);
}

TEST_F(CharacterTest, AttackLastsTimeAttackOnTheUnscaledClock) {
  CharacterBase* c = Armed();
  // At a quarter speed a scaled timer of two seconds would need eight. The attack ends between 1.9
  // and 2.05 seconds, so the slowdown has no part in it.
  engine::Time::SetTimeScale(0.25f);
  c->Attack();
  EXPECT_EQ(c->state, CharacterState::ATTACK);
  EXPECT_EQ(Anim(c)->GetInteger("State"), 2);
  EXPECT_EQ(Anim(c)->currentState(), "Swing");
  world.StepSeconds(1.9);
  EXPECT_EQ(c->state, CharacterState::ATTACK);
  world.StepSeconds(0.15);
  EXPECT_EQ(c->state, CharacterState::IDLE);
  EXPECT_EQ(Anim(c)->GetInteger("State"), 0);
}

// The attack at 0 s schedules a return for 2 s, and the hit at 1.5 s schedules its own for 2.5 s.
// Neither cancels the other, so the attack's return cuts the hit short after half a second.
TEST_F(CharacterTest, FirstScheduledReturnEndsTheBusyStateAndLaterOnesStillCome) {
  CharacterBase* c = Armed();
  c->Attack();
  world.StepSeconds(1.5);
  c->CharacterHit({0, 0, 0}, 1.f);
  EXPECT_EQ(c->state, CharacterState::HIT);
  EXPECT_EQ(Anim(c)->GetInteger("State"), 3);
  world.StepSeconds(0.55);  // 2.05 s: the attack's return
  EXPECT_EQ(c->state, CharacterState::IDLE);
  // RUN is set by hand to make the second return visible: it puts the character back to IDLE
  // whatever state it finds.
  c->SetState(CharacterState::RUN);
  world.StepSeconds(0.5);  // 2.55 s: the hit's return
  EXPECT_EQ(c->state, CharacterState::IDLE);
}

// Vibration needs both conditions, so a row that fails either one expects a count of 0. The push
// does not depend on them and is checked in each row.
TEST_F(CharacterTest, HitPushesTheBodyAndVibratesOnlyThePlayerWithTheSwitchOn) {
  struct Case {
    bool isPlayer, vibration;
    int vibrations;
  } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.isPlayer << k.vibration);
    engine::Haptics::Reset();
    Kelmora::SoundManager::onVibration = k.vibration;
    auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
    c->isPlayer = k.isPlayer;
    c->CharacterHit({4, 2, 0}, 1.f);
    // The push shows up in the velocity only once physics has stepped.
    world.Step();
    EXPECT_EQ(engine::Haptics::count(engine::Haptics::Kind::Vibrate), k.vibrations);
    // The bounds are loose on purpose of the check: they confirm the direction and a noticeable
    // strength, not an exact speed.
    EXPECT_GT(c->rigid->velocity().x, 1.f);
    EXPECT_GT(c->rigid->velocity().y, 0.5f);
    engine::Engine::Get().Destroy(&c->gameObject());
    world.Step();
  }
}

TEST_F(CharacterTest, PushBackIsNonForOneSecond) {
  auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
  c->CharacterPushBack({0, 0, 3});
  EXPECT_EQ(c->state, CharacterState::NON);
  world.StepSeconds(0.9);
  EXPECT_EQ(c->state, CharacterState::NON);
  // 0.9 and 0.15 add up to 1.05, just past the full second.
  world.StepSeconds(0.15);
  EXPECT_EQ(c->state, CharacterState::IDLE);
}

TEST_F(CharacterTest, HitCarrierPutsThePetBackWorkingInItsSlotAndLeavesItUnarmed) {
  auto* slotGo = GameObject::Create("Slot");
  auto* slot = slotGo->AddComponent<PetSlot>();
  auto* pad = slotGo->AddComponent<PetSlotCoin>();
  // Slot and pad refer to each other, and so do slot and pet further down. The theft and the
  // return go through these links, so both directions have to be set.
  pad->petSlot = slot;
  slot->petSlotCoin = pad;
  slot->petParent = &slotGo->transform();
  auto* petGo = GameObject::Create("Pet_1");
  auto* pet = petGo->AddComponent<Pet>();
  auto config = std::make_shared<PetConfig>();
  config->listCoinPerSecond = {5};
  pet->spawn = std::make_shared<PetSpawn>(config, PetVariant::NORMAL);
  pet->state = PetState::WORKING;
  pet->petSlot = slot;
  slot->currentPet = pet;

  CharacterBase* thief = Armed(2);
  engine::LogCapture log;
  // A theft takes two calls: the pet learns who carries it, then the character learns what it
  // carries. Together they stop the pad and take the thief's weapon.
  pet->StealPet(thief, true);
  thief->StealPet(pet, true);
  EXPECT_TRUE(log.Contains("Steal Pet: Pet_1"));
  EXPECT_TRUE(Anim(thief)->GetBool("Steal"));
  EXPECT_FALSE(thief->currentWeapon);
  EXPECT_FALSE(pad->working);

  // One hit undoes the theft on both sides: pet, slot and pad work again and the thief's carrying
  // flags are cleared. The weapon lost at the theft is not given back.
  thief->CharacterHit({0, 0, 1}, 1.f);
  EXPECT_EQ(pet->state, PetState::WORKING);
  EXPECT_EQ(slot->currentPet.get(), pet);
  EXPECT_TRUE(pad->working);
  EXPECT_FALSE(thief->isSteal);
  EXPECT_FALSE(thief->petSteal);
  EXPECT_FALSE(Anim(thief)->GetBool("Steal"));
  EXPECT_FALSE(thief->currentWeapon);
}

TEST_F(CharacterTest, CarrierCannotEquip) {
  auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
  auto* petGo = GameObject::Create("Pet");
  c->StealPet(petGo->AddComponent<Pet>(), true);
  c->EquipWeapon(Sword());
  world.Step();
  EXPECT_FALSE(c->currentWeapon);
  // Checks the hand as well as the field, so a sword that was created but not recorded would be
  // noticed.
  EXPECT_EQ(c->weaponParent->childCount(), 0);
}

TEST_F(CharacterTest, EquipTwiceLeavesOnlyTheLaterWeapon) {
  auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
  auto first = Sword("A"), second = Sword("B");
  c->EquipWeapon(first);
  // Kept only to compare addresses. The weapon is gone after the step, so this pointer must not be
  // followed then.
  Weapon* earlier = c->currentWeapon.get();
  c->EquipWeapon(second);
  // The step completes the removal of the replaced weapon, so the hand can be expected to hold
  // exactly one child.
  world.Step();
  ASSERT_EQ(c->weaponParent->childCount(), 1);
  Weapon* held = c->weaponParent->GetChild(0)->gameObject().GetComponent<Weapon>();
  EXPECT_NE(held, earlier);
  EXPECT_EQ(c->currentWeapon.get(), held);
  EXPECT_EQ(held->config, second);
  EXPECT_EQ(held->character.get(), c);
  c->DisableWeapon();
  world.Step();
  EXPECT_FALSE(c->currentWeapon);
  EXPECT_EQ(c->weaponParent->childCount(), 0);
}

TEST_F(CharacterTest, InitBodyAddsABodyAndHidesThePreviousOne) {
  auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
  auto skin = Skin("TestSkin");
  c->InitBody(skin);
  GameObject* first = c->currentBody.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform().parent(), c->bodyParent.get());
  EXPECT_EQ(first->transform().localPosition(), Vector3(0));
  EXPECT_EQ(c->anim.get(), first->GetComponent<PlayerModel>()->anim.get());
  EXPECT_EQ(c->weaponParent.get(), first->GetComponent<PlayerModel>()->weaponParent.get());
  EXPECT_EQ(c->playerModelConfig, skin);
  // Sent after the change of body to show that states now reach the new body's animator, where HIT
  // arrives as 3.
  c->SetState(CharacterState::HIT);
  EXPECT_EQ(Anim(c)->GetInteger("State"), 3);

  c->InitBody(Skin("TestSkin"));
  EXPECT_NE(c->currentBody.get(), first);
  EXPECT_FALSE(first->activeSelf());
  // The earlier body is only switched off, not destroyed, so both remain under the parent.
  EXPECT_EQ(c->bodyParent->childCount(), 2);
}

TEST_F(CharacterTest, BodyChangeWhileArmedMovesTheWeaponToTheNewHand) {
  auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
  c->InitBody(Skin("TestSkin"));
  // This pointer can still be used after the second InitBody because the earlier body stays in the
  // scene, hidden.
  engine::Transform* oldHand = c->weaponParent.get();
  auto sword = Sword();
  c->EquipWeapon(sword);
  c->InitBody(Skin("TestSkin"));
  world.Step();
  EXPECT_NE(c->weaponParent.get(), oldHand);
  EXPECT_EQ(oldHand->childCount(), 0);
  ASSERT_EQ(c->weaponParent->childCount(), 1);
  ASSERT_TRUE(c->currentWeapon);
  EXPECT_EQ(&c->currentWeapon->transform(), c->weaponParent->GetChild(0));
  // The weapon is recognised by its config, not by its address, so the test holds whether the
  // sword is moved or made anew for the new hand.
  EXPECT_EQ(c->currentWeapon->config, sword);
}

TEST_F(CharacterTest, RefusedSkinsAreLoggedAndLeaveTheCharacterAsItWas) {
  for (const char* prefab : {"TestSkinNoModel", "TestSkinNoHand", "NoSuchSkin", ""}) {
    SCOPED_TRACE(prefab);
    auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
    auto good = Skin("TestSkin");
    // A good skin goes on first, so that there is a body, hand and animator a refused skin could
    // damage.
    c->InitBody(good);
    GameObject* body = c->currentBody.get();
    engine::Transform* hand = c->weaponParent.get();
    engine::Animator* anim = c->anim.get();
    engine::LogCapture log;
    c->InitBody(Skin(prefab));
    world.Step();
    // Either level is accepted, since the cases are refused for different reasons: no model, no
    // hand, or no such template.
    EXPECT_GT(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(c->currentBody.get(), body);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(c->weaponParent.get(), hand);
    EXPECT_EQ(c->anim.get(), anim);
    EXPECT_EQ(c->playerModelConfig, good);
    // A body created and then refused must not stay behind under the parent.
    EXPECT_EQ(c->bodyParent->childCount(), 1);
  }
  auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
  c->InitBody(nullptr);
  EXPECT_FALSE(c->currentBody);
}

TEST_F(CharacterTest, EquipWithoutAHandIsLogged) {
  auto* c = MakeCharacter<CharacterBase>("C", {0, 0, 0}, 1);
  // The fixture gives each character a hand, so it is taken away here. The weapon must then be
  // refused with a single error.
  c->weaponParent.reset();
  engine::LogCapture log;
  c->EquipWeapon(Sword());
  EXPECT_FALSE(c->currentWeapon);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(CharacterTest, ScheduledReturnOfADestroyedCharacterDoesNothing) {
  CharacterBase* c = Armed();
  c->Attack();
  // The attack's return is still pending for the two-second mark. Stepping 2.5 seconds goes past
  // it, and the callback must notice that its character is gone.
  engine::Engine::Get().Destroy(&c->gameObject());
  world.Step();
  engine::LogCapture log;
  world.StepSeconds(2.5);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
