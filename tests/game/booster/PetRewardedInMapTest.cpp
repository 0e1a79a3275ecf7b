// The red-pet spot: its rarity follows the player's room, it draws again every minute and
// 5 seconds after its pet is taken.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/logic/booster/BoosterTemplate.h"
#include "game/logic/booster/PetRewardedInMap.h"
#include "game/room/PetWorld.h"

namespace {

using namespace pet_world;

constexpr int kFox = 4;    // RARE
constexpr int kTitan = 5;  // GOD
constexpr int kOwl = 6;    // EPIC

// The added kinds give the table a RARE, a GOD and an EPIC pet, so the spot has something to offer
// at those rarities.
class PetRewardedInMapTest : public PetWorldTest {
 protected:
  // RegisterAll comes after the three additions because it works from the table as it stands when
  // called.
  void SetUp() override {
    PetWorldTest::SetUp();
    table->listPetConfig.push_back(Kind(kFox, "Fox", PetType::RARE, 900, 400, {3, 6, 12, 24}));
    table->listPetConfig.push_back(Kind(kTitan, "Titan", PetType::GOD, 9000, 4000, {9, 18, 36, 72}));
    table->listPetConfig.push_back(Kind(kOwl, "Owl", PetType::EPIC, 2000, 900, {4, 8, 16, 32}));
    PetTemplate::RegisterAll(*table);
  }
  // The map, then the spot in it, started at time 0 of the test.
  void Build(MapOptions options = {}) {
    BuildMap(options);
    engine::Instantiate([&](Transform* parent) {
      spot = BoosterTemplate::BuildPetSpot(parent, kSpotAt);
      return &spot->gameObject();
    });
    world.Step();
  }
  // The pet of the latest draw. It goes on naming a pet that was taken until the next draw
  // replaces it, so a test for a pet still on offer must look at the state too.
  Pet* Shown() const { return spot->currentPet.get(); }
  bool SpotShown() const { return spot->gameObject().activeSelf(); }
  static PetType TypeOf(const Pet* p) { return p->spawn->config->type; }

  static inline const Vector3 kSpotAt{30, 0, -60};
  PetRewardedInMap* spot = nullptr;
};

TEST_F(PetRewardedInMapTest, HiddenAtStartThenARedPetStandsOnTheSpotAfterOneSecond) {
  Build();
  EXPECT_FALSE(SpotShown());
  // 0.9 s and then 1.1 s bracket the first draw, due one second after the start.
  world.StepSeconds(0.9);
  EXPECT_FALSE(Shown());
  world.StepSeconds(0.2);
  Pet* pet = Shown();
  ASSERT_TRUE(pet);
  EXPECT_TRUE(SpotShown());
  EXPECT_EQ(pet->state, PetState::IN_REWARDED);
  EXPECT_EQ(pet->spawn->variant, PetVariant::RED);
  EXPECT_EQ(pet->petRewardedInMap.get(), spot);
  Vector3 d = pet->transform().position() - spot->transform().position();
  EXPECT_LT(engine::math::Magnitude(d), 0.01f);
  EXPECT_TRUE(map.pets->listPetInRoad.empty()) << "not a road pet";
}

struct RarityCase {
  const char* name;
  int roomKind;  // 0: an empty room
  PetType offered;
};

class PetSpotRarityTest : public PetRewardedInMapTest, public testing::WithParamInterface<RarityCase> {};

// The room is filled before the first draw at 1 s, because a draw looks at the room as it is at
// that moment.
TEST_P(PetSpotRarityTest, TheSpotOffersOneRarityAboveTheRoomsBestCappedAtSecret) {
  Build();
  if (GetParam().roomKind) PutWorking(MyRoom(), 0, GetParam().roomKind);
  // In the case with room kind 0 the bunny is the one pet put in the room, and the offer is RARE.
  // In the others the best pet decides, although the bunny was placed after it.
  PutWorking(MyRoom(), 1, kBunny);  // a lower pet beside it changes nothing
  world.StepSeconds(1.1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TypeOf(Shown()), GetParam().offered);
  EXPECT_EQ(Shown()->spawn->variant, PetVariant::RED);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PetSpotRarityTest,
                         testing::Values(RarityCase{"EmptyGivesRare", 0, PetType::RARE},
                                         RarityCase{"GodGivesSecret", kTitan, PetType::SECRET},
                                         RarityCase{"SecretGivesSecret", kGhost, PetType::SECRET}),
                         [](const testing::TestParamInfo<RarityCase>& info) { return info.param.name; });

TEST_F(PetRewardedInMapTest, AnUntakenPetIsReplacedEveryMinuteOfRealTimeFollowingTheRoom) {
  Build();
  world.StepSeconds(1.1);
  Pet* first = Shown();
  ASSERT_TRUE(first);
  ASSERT_EQ(TypeOf(first), PetType::RARE);
  // The reference turns empty once its pet is destroyed, while the raw pointer serves just for
  // comparing addresses.
  engine::Ref<Pet> firstRef(first);

  // Changing the room after a draw leaves the pet on show alone; the GOD pet counts from the next
  // draw, which then offers SECRET.
  PutWorking(MyRoom(), 0, kTitan);
  engine::Time::SetTimeScale(0);  // the draws ignore the time scale
  // The first draw was at 1 s, so the next is due at 61 s: this stops at 60.9 s and the following
  // step at 61.2 s.
  world.StepSeconds(59.8);
  EXPECT_EQ(Shown(), first);
  world.StepSeconds(0.3);
  Pet* second = Shown();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(TypeOf(second), PetType::SECRET);
  EXPECT_EQ(second->state, PetState::IN_REWARDED);
  EXPECT_FALSE(firstRef) << "the untaken pet is gone";
}

TEST_F(PetRewardedInMapTest, TakingThePetPlaysTheClaimAndRestartsTheCycleFiveSecondsLater) {
  Build();
  world.StepSeconds(11);  // first draw at 1 s, the next one due at 61 s
  Pet* taken = Shown();
  ASSERT_TRUE(taken);
  ASSERT_TRUE(spot->fxClaim);
  EXPECT_FALSE(spot->fxClaim->isPlaying());

  // As the HUD's buy-by-advertisement does.
  PetSlot* slot = MyRoom()->GetPetSlotAvaiable();
  ASSERT_TRUE(slot);
  // Taking the pet is two calls, sending it to the slot and adding it to the room. The claim
  // effect must be playing after them, with no frame in between.
  taken->GotoRoom(MyRoom(), slot);
  MyRoom()->AddPet(taken);
  EXPECT_TRUE(spot->fxClaim->isPlaying());
  EXPECT_EQ(taken->state, PetState::GOTO_ROOM);

  // The pet was taken at 11 s, so the new draw is due at 16 s; the checks stand at 15.9 s and 16.1
  // s.
  world.StepSeconds(4.9);
  EXPECT_EQ(Shown(), taken) << "nothing new yet";
  world.StepSeconds(0.2);
  Pet* next = Shown();
  ASSERT_TRUE(next);
  EXPECT_NE(next, taken);
  EXPECT_EQ(next->state, PetState::IN_REWARDED);
  EXPECT_EQ(TypeOf(next), PetType::EPIC) << "one above the taken RARE pet, now in the room";
  engine::Ref<Pet> takenRef(taken);
  EXPECT_TRUE(takenRef) << "the taken pet walks home";

  // The cycle runs from the draw after the take (16 s), not from the old schedule (61 s).
  world.StepSeconds(61.5 - 16.1);
  // At 61.5 s the old schedule would already have replaced the pet. The restarted one is due 60 s
  // after the draw at 16 s, so the change shows at 76.1 s.
  EXPECT_EQ(Shown(), next);
  world.StepSeconds(76.1 - 61.5);
  EXPECT_NE(Shown(), next);
  ASSERT_TRUE(Shown());
  // A later draw removes a pet nobody took, but must not destroy one that has left for a room.
  EXPECT_TRUE(takenRef);
  EXPECT_NE(takenRef->state, PetState::IN_REWARDED);
}

TEST_F(PetRewardedInMapTest, WithoutAPetOfTheWantedTypeTheSpotHidesUntilALaterDrawFindsOne) {
  engine::LogCapture log;
  Build();
  PutWorking(MyRoom(), 0, kDragon);  // LEGENDARY: the spot wants a MYTHIC pet, which the table lacks
  world.StepSeconds(1.1);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(SpotShown());
  EXPECT_TRUE(log.Contains("No PetConfig found for type", engine::LogLevel::Warning));

  // The hidden spot draws again on time.
  PutWorking(MyRoom(), 1, kTitan);
  // This reaches 61.1 s, just past the second draw. The GOD pet now outranks the LEGENDARY one, so
  // the spot wants SECRET, which the table does have.
  world.StepSeconds(60);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TypeOf(Shown()), PetType::SECRET);
  EXPECT_TRUE(SpotShown());
}

// A missing player is treated differently from a missing pet type: the spot does not schedule
// another draw, so it cannot come back later.
TEST_F(PetRewardedInMapTest, WithoutAPlayerTheSpotStaysHiddenAndStopsDrawing) {
  Build({.withPlayer = false});
  world.StepSeconds(1.1);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(SpotShown());
  EXPECT_FALSE(spot->tweenSpawn.IsActive()) << "no further draw";
  // Two more minutes would cover two draws if the cycle were still running.
  world.StepSeconds(120);
  EXPECT_FALSE(Shown());
}

}  // namespace
