// Melee combat: the hit window on the unscaled clock, who gets hit, the push, and the carrier
// dropping its pet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "game/character/CharacterFixture.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/config/WeaponConfigManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/PetSlotCoin.h"
#include "game/logic/weapon/MeleeWeapon.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"
#include "game/logic/weapon/WeaponTemplate.h"
#include "game/logic/weapon/WeaponTrigger.h"
#include "support/TestWorld.h"

using namespace character_test;

namespace {

constexpr const char* kBlade = "TestBlade";      // the game's melee template: reach in front of the hand
constexpr const char* kLongReach = "TestReach";  // a 16-unit volume centred 10 units ahead

// The attacker stands at the origin with its weapon reaching along +Z, so this point is inside the
// blade's reach, while kAway is far behind it.
const Vector3 kInReach{0, 0, 1.5f};
const Vector3 kAway{0, 0, -30};

// The prefab must be a name registered as a template in SetUp. Tests take their timings and pushes
// from the defaults, so changing those moves the expected numbers.
std::shared_ptr<WeaponConfig> Config(const std::string& prefab) {
  auto c = std::make_shared<WeaponConfig>();  // defaults: 0.3 s delay, force 5, forceY 3, 1 s stun
  c->prefab = prefab;
  c->animName = "Attack_Swing";
  return c;
}

// Hits are observed through side effects: a hit on a player-flagged character vibrates, and the
// tests count vibrations. Sound, haptics and time settings are static, so SetUp and TearDown reset
// them to keep one test from affecting the next.
class MeleeCombatTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterTemplates();
    Kelmora::SoundManager::ResetForTests();
    // Required for counting: with vibration off, Hits() would stay at zero whatever was struck.
    Kelmora::SoundManager::onVibration = true;
    engine::Haptics::Reset();
    engine::Templates::Register(kBlade, [](Transform* p) {
      return WeaponTemplate::BuildWeapon(p, kBlade, engine::Color::white());
    });
    engine::Templates::Register(kLongReach, [](Transform* p) {
      GameObject* root = WeaponTemplate::BuildWeapon(p, kLongReach, engine::Color::white());
      Transform* hit = root->transform().Find("Hit");
      // Centred 10 ahead with a half size of 8, the volume spans about z 2 to 18, so it does not
      // contain the attacker's own position.
      hit->SetLocalPosition({0, 0, 10});
      hit->gameObject().GetComponent<engine::BoxCollider>()->SetSize(Vector3(16));
      return root;
    });
  }
  void TearDown() override {
    // Some tests shorten the physics step to 0.01 s. Restoring it here also covers a test that
    // stops early on a failed ASSERT.
    engine::Time::SetFixedDeltaTime(0.02f);
    Kelmora::SoundManager::ResetForTests();
  }

  // Freezing the body keeps the hand, and with it the hit volume, in place for the whole swing.
  CharacterBase* Attacker(const std::string& prefab = kBlade, int id = 1) {
    auto* c = MakeCharacter<CharacterBase>("Attacker", {0, 0, 0}, id);
    c->rigid->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    c->EquipWeapon(Config(prefab));
    return c;
  }
  // A player-flagged target, so each hit is one counted vibration; frozen so a hit leaves it
  // where the test put it.
  CharacterBase* Target(const Vector3& at, int id = 2, bool frozen = true) {
    auto* c = MakeCharacter<CharacterBase>("Target" + std::to_string(id), at, id);
    c->isPlayer = true;
    if (frozen) c->rigid->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    return c;
  }
  // Counts since the last Haptics::Reset, so a test looping over cases must reset it for each one.
  static int Hits() { return engine::Haptics::count(engine::Haptics::Kind::Vibrate); }
  static engine::Collider* HitVolume(CharacterBase* c) {
    return c->currentWeapon->weaponTrigger->coll.get();
  }
  // One call is 10 ms, so a frame number times ten is the time in milliseconds.
  static void Frame() { engine::Engine::Get().Frame(0.01); }
};

TEST_F(MeleeCombatTest, WindowIsOpenFromTimeEnableCollForHalfASecondOnTheUnscaledClock) {
  CharacterBase* a = Attacker();
  engine::Time::SetTimeScale(0.25f);
  a->Attack();
  engine::Collider* volume = HitVolume(a);
  // At a time scale of 0.25, a scaled clock would open the volume at 0.3 / 0.25 = 1.2 s. Frames 30
  // and 79 would then read closed and frame 130 open, so the table tells the two clocks apart.
  std::vector<std::pair<int, bool>> expected = {{29, false}, {30, true}, {79, true}, {80, false}, {130, false}};
  int frame = 0;
  for (auto [at, open] : expected) {
    while (frame < at) {
      Frame();
      ++frame;
    }
    EXPECT_EQ(volume->enabled(), open) << "at " << at * 10 << " ms";
  }
  // TearDown restores the physics step but not the time scale, so the test puts it back itself.
  engine::Time::SetTimeScale(1);
}

// Physics on the frame's own step, so an entry at t is seen by the step at t + 0.01.
TEST_F(MeleeCombatTest, OnlyEntriesWhileTheWindowIsOpenHit) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> moves;  // (time in 10 ms, inside reach)
    int hits;
  } cases[] = {
      {"passes through before the window", {{0, true}, {25, false}}, 0},
      {"standing in reach when it opens", {{0, true}}, 1},
      {"enters at 0.79 s", {{79, true}}, 1},
      {"enters at 0.81 s", {{81, true}}, 0},
      {"leaves and enters again within the window", {{0, true}, {40, false}, {60, true}}, 2},
      {"leaves after being hit and comes back after the window", {{0, true}, {50, false}, {90, true}}, 1},
  };
  engine::Time::SetFixedDeltaTime(0.01f);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    engine::Haptics::Reset();
    CharacterBase* a = Attacker();
    CharacterBase* t = Target(kAway);
    size_t next = 0;
    // Applies the moves due at this time and stops at the first later one. Moves must therefore be
    // listed in ascending order, since one whose time has passed would block the rest.
    auto apply = [&](int now) {
      for (; next < k.moves.size() && k.moves[next].first == now; ++next) {
        t->transform().SetPosition(k.moves[next].second ? kInReach : kAway);
      }
    };
    // Done before Attack, so a target listed at time 0 is already in reach when the swing starts.
    apply(0);
    a->Attack();
    for (int now = 1; now <= 150; ++now) {
      Frame();
      apply(now);
    }
    EXPECT_EQ(Hits(), k.hits);
    // Every case uses the same positions, so the old pair has to go and a frame must pass before
    // the next pair is made.
    engine::Engine::Get().Destroy(&a->gameObject());
    engine::Engine::Get().Destroy(&t->gameObject());
    Frame();
  }
}

// Each hit schedules its own return to idle one second later, and a second hit does not cancel the
// first return. Hits at 0.41 and 0.61 s give returns at 1.41 and 1.61 s.
TEST_F(MeleeCombatTest, SecondHitInOneWindowGivesTwoImpulsesAndTwoReturnsToIdle) {
  engine::Time::SetFixedDeltaTime(0.01f);
  CharacterBase* a = Attacker();
  CharacterBase* t = Target(kAway, 2, /*frozen=*/false);
  a->Attack();
  // Takes the counter by reference, so the times passed to it are absolute frames since the
  // attack, not durations.
  auto stepTo = [&](int& now, int until) {
    for (; now < until; ++now) Frame();
  };
  int now = 0;
  stepTo(now, 40);
  t->transform().SetPosition(kInReach);
  stepTo(now, 45);  // first hit at 0.41 s
  EXPECT_EQ(t->state, CharacterState::HIT);
  // Impulses add up, so without this reset the speed after the second hit would be near 10 rather
  // than 5.
  t->rigid->SetVelocity(Vector3(0));
  t->transform().SetPosition(kAway);
  stepTo(now, 60);
  t->transform().SetPosition(kInReach);
  stepTo(now, 62);  // second hit at 0.61 s
  EXPECT_EQ(Hits(), 2);
  EXPECT_NEAR(t->rigid->velocity().z, 5.f, 0.05f) << "the second push only, after the reset";
  stepTo(now, 145);  // 1.41 s: the first return
  EXPECT_EQ(t->state, CharacterState::IDLE);
  // RUN serves as a marker: it survives to 1.55 s, and only the second scheduled return can turn
  // it back to IDLE.
  t->SetState(CharacterState::RUN);
  stepTo(now, 155);
  EXPECT_EQ(t->state, CharacterState::RUN);
  stepTo(now, 165);  // 1.61 s: the second return
  EXPECT_EQ(t->state, CharacterState::IDLE);
}

TEST_F(MeleeCombatTest, PushIsForceAlongTheHorizontalDirectionPlusForceY) {
  struct Case {
    Vector3 offset;  // target minus the hit volume's position
    Vector3 push;
  } cases[] = {
      {{3, 0, 4}, {3, 3, 4}},
      {{3, 6, 4}, {3, 3, 4}},  // height does not tilt the horizontal push
      {{0, 5, 0}, {0, 3, 0}},
      {{0, 0, 0}, {0, 3, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.offset.x << "," << k.offset.y << "," << k.offset.z);
    // The long volume extends 8 units from its centre on each axis, so every offset in the table,
    // up to 6 high, is inside it.
    CharacterBase* a = Attacker(kLongReach);
    // The weapon's own numbers are not the config's and must not count.
    auto* melee = dynamic_cast<MeleeWeapon*>(a->currentWeapon.get());
    ASSERT_NE(melee, nullptr);
    melee->force = 40;
    melee->forceY = 20;
    melee->timeEnableColl = 0;
    Vector3 volume = a->currentWeapon->weaponTrigger->transform().position();
    CharacterBase* t = Target(volume + k.offset, 2, /*frozen=*/false);
    // The direction is either unit length or exactly zero. In this table a zero push.x marks the
    // rows with no horizontal offset.
    EXPECT_FLOAT_EQ(engine::math::Magnitude(a->currentWeapon->weaponTrigger->GetPushForceDirection(t->transform())),
                    k.push.x == 0 ? 0.f : 1.f);
    a->Attack();
    world.StepSeconds(0.25);
    EXPECT_EQ(Hits(), 0) << "not before the config's 0.3 s";
    world.StepSeconds(0.1);
    ASSERT_EQ(Hits(), 1);
    Vector3 v = t->rigid->velocity();  // mass 1: the impulse
    EXPECT_NEAR(v.x, k.push.x, 1e-3f);
    EXPECT_NEAR(v.y, k.push.y, 1e-3f);
    EXPECT_NEAR(v.z, k.push.z, 1e-3f);
    engine::Haptics::Reset();
    engine::Engine::Get().Destroy(&a->gameObject());
    engine::Engine::Get().Destroy(&t->gameObject());
    world.Step();
  }
}

TEST_F(MeleeCombatTest, NeverHitsTheAttackerNorAnyoneWithItsId) {
  CharacterBase* a = Attacker(kLongReach, 7);
  Vector3 volume = a->currentWeapon->weaponTrigger->transform().position();
  CharacterBase* twin = Target(volume + Vector3(1, 0, 0), 7);
  CharacterBase* other = Target(volume + Vector3(-1, 0, 0), 8);
  // Flagged as a player so that a hit on the attacker itself would also be counted.
  a->isPlayer = true;
  // Reach from z -3 to 13: the attacker stands in it as well.
  a->currentWeapon->weaponTrigger->transform().SetLocalPosition({0, 0, 5});
  a->Attack();
  world.StepSeconds(1.0);
  EXPECT_EQ(Hits(), 1) << "the one with another id";
  // The hit lands at about 0.3 s and stuns for 1 s, so the target is still in HIT when checked at
  // 1.0 s.
  EXPECT_EQ(other->state, CharacterState::HIT);
  EXPECT_EQ(twin->state, CharacterState::IDLE);
  EXPECT_EQ(a->state, CharacterState::ATTACK);
}

TEST_F(MeleeCombatTest, WindowPlaysTheSoundAndTheBurst) {
  // Switched on after the reset in SetUp, as the test needs the sound to really play.
  Kelmora::SoundManager::onSound = true;
  CharacterBase* a = Attacker();
  Kelmora::Sound* sound = MakeSound("SwordWhoosh");
  WeaponTrigger* trigger = a->currentWeapon->weaponTrigger.get();
  trigger->soundAttack = sound;
  world.Step();
  ASSERT_NE(trigger->fxAttack.get(), nullptr) << "found on the trigger's object at start";
  a->Attack();
  // The checks at 0.25 s and 0.35 s straddle the opening at 0.3 s, so the effects belong to the
  // window and not to the start of the attack.
  world.StepSeconds(0.25);
  EXPECT_FALSE(Playing(sound));
  EXPECT_FALSE(trigger->fxAttack->isPlaying());
  world.StepSeconds(0.1);
  EXPECT_TRUE(Playing(sound));
  EXPECT_TRUE(trigger->fxAttack->isPlaying());
}

TEST_F(MeleeCombatTest, WeaponDroppedBeforeItsWindowHitsNobody) {
  CharacterBase* a = Attacker();
  Target(kInReach);
  a->Attack();
  world.StepSeconds(0.1);
  // Dropped at 0.1 s, before the window. The second that follows covers the whole 0.3 to 0.8 s
  // span, with the target in reach throughout.
  a->DisableWeapon();
  world.StepSeconds(1.0);
  EXPECT_EQ(Hits(), 0);
}

// Opening the volume is not enough to hit: a weapon without a holding character leaves everyone
// alone, even a target standing inside its reach.
TEST_F(MeleeCombatTest, PickupCopyHasNoHolderAndNeverHits) {
  auto* spot = GameObject::Create("Pickup");
  auto* pickup = spot->AddComponent<WeaponRewardedInMap>();
  pickup->parent = &GameObject::Create("Parent", &spot->transform())->transform();
  pickup->InitWeapon(Config(kBlade));
  ASSERT_EQ(pickup->parent->childCount(), 1);
  auto* copy = pickup->parent->GetChild(0)->gameObject().GetComponent<Weapon>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->character);
  CharacterBase* t = Target(kInReach);
  world.Step();
  copy->config = Config(kBlade);
  copy->Attack();
  world.StepSeconds(0.35);
  EXPECT_TRUE(copy->weaponTrigger->coll->enabled()) << "the window opened";
  // Brings the total to 0.95 s, past the closing at 0.8 s, so the whole window has been observed.
  world.StepSeconds(0.6);
  EXPECT_EQ(Hits(), 0);
  EXPECT_EQ(t->state, CharacterState::IDLE);
}

TEST_F(MeleeCombatTest, HitOnACarrierPutsItsPetBackToWork) {
  auto* slotGo = GameObject::Create("Slot");
  slotGo->transform().SetPosition({20, 0, 0});
  auto* slot = slotGo->AddComponent<PetSlot>();
  auto* pad = slotGo->AddComponent<PetSlotCoin>();
  pad->petSlot = slot;
  // Slot and pad refer to each other, and pet and slot do too. The hit has to find its way from
  // the carried pet back to the pad that earns.
  slot->petSlotCoin = pad;
  slot->petParent = &slotGo->transform();
  auto* pet = GameObject::Create("Pet_3")->AddComponent<Pet>();
  auto config = std::make_shared<PetConfig>();
  config->listCoinPerSecond = {5};
  pet->spawn = std::make_shared<PetSpawn>(config, PetVariant::NORMAL);
  pet->state = PetState::WORKING;
  pet->petSlot = slot;
  slot->currentPet = pet;

  CharacterBase* a = Attacker();
  CharacterBase* thief = Target(kInReach, 2, /*frozen=*/false);
  // The theft is recorded on both sides, pet and carrier. The ASSERT below confirms that the pad
  // has stopped, so finding it working later must be due to the hit.
  pet->StealPet(thief, true);
  thief->StealPet(pet, true);
  ASSERT_FALSE(pad->working);
  a->Attack();
  world.StepSeconds(0.4);
  EXPECT_EQ(thief->state, CharacterState::HIT);
  EXPECT_FALSE(thief->isSteal);
  EXPECT_EQ(pet->state, PetState::WORKING);
  EXPECT_EQ(slot->currentPet.get(), pet);
  EXPECT_TRUE(pad->working);
  EXPECT_GT(thief->rigid->velocity().z, 4.f) << "knocked away from the attacker";
}

}  // namespace
