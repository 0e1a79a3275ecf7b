// The pet road: spawn timing, the road list, walking, the road's end, labels, effects and sale.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/logic/character/pet/PetGUI.h"
#include "game/logic/character/pet/PetTemplate.h"
#include "game/room/PetWorld.h"

using namespace pet_world;
using engine::Vector3;

namespace {

class PetRoadTest : public PetWorldTest {
 protected:
  // Counts the entries instead of looking for one, so a pet listed twice shows up as 2.
  int Listed(const Pet* pet) const {
    int n = 0;
    for (const auto& p : map.pets->listPetInRoad) n += (p.get() == pet);
    return n;
  }
  // SetInRoad also puts the pet on the manager's road list, so callers need not add it themselves.
  Pet* RoadPet(int kind = kBunny) {
    Pet* pet = MakePet(kind);
    pet->SetInRoad(map.roadStart.get(), map.roadFinish.get());
    return pet;
  }
};

TEST_F(PetRoadTest, FirstPetAfterThePeriodThenOneEveryPeriodPlusAtMostAFrame) {
  BuildMap();
  // At 60 frames a second the 3 second period ends on frame 180. Frame 179 is the last one that
  // must be empty.
  world.Step(179);
  EXPECT_EQ(PetManager::RoadPetCount(), 0) << "no pet before 3 s";
  int first = -1, second = -1;
  // The loop's first step is frame 180. Summed frame times may fall just short of 3 seconds, so
  // one extra frame is allowed for the first pet and again for the gap; 400 frames leave room for
  // both periods.
  for (int frame = 180; frame <= 400 && second < 0; ++frame) {
    world.Step(1);
    int n = PetManager::RoadPetCount();
    if (n >= 1 && first < 0) first = frame;
    if (n >= 2) second = frame;
  }
  ASSERT_GE(first, 180);
  EXPECT_LE(first, 181);
  EXPECT_GE(second - first, 180);
  EXPECT_LE(second - first, 181);
  Pet* pet = map.pets->listPetInRoad.front().get();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->state, PetState::IN_ROAD);
  EXPECT_EQ(pet->transform().parent(), &map.pets->transform()) << "road pets are children of the manager";
}

TEST_F(PetRoadTest, RoadPetWalksAtPetSpeedFacingTheFinishAndEndsAtTheRoadEnd) {
  BuildMap();
  Pet* pet = RoadPet();
  world.StepSeconds(1.0);
  Vector3 p = pet->transform().position();
  // The road starts at x = -60 and the pet covers about 10 units a second, so after one second it
  // is near -50.
  EXPECT_NEAR(p.x, -60 + 10, 0.5f);
  EXPECT_NEAR(p.z, -20, 1e-3f);
  EXPECT_NEAR(glm::dot(pet->transform().forward(), Vector3(1, 0, 0)), 1.f, 1e-3f);
  EXPECT_EQ(pet->anim->currentState(), "Walk");

  // The handle turns null when the pet is destroyed. The plain pointer would dangle after the
  // steps below and must not be used for the check.
  engine::Ref<Pet> ref = pet;
  world.StepSeconds(12.5);  // 122 units to the end trigger
  EXPECT_FALSE(ref) << "the road's end removes a road pet";
  // The manager kept spawning during these 13.5 seconds, so the list holds other pets. Each entry
  // must still be alive, which shows that the removed pet took its own entry with it.
  for (const auto& listed : map.pets->listPetInRoad) {
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->state, PetState::IN_ROAD);
  }
}

TEST_F(PetRoadTest, RoadListHoldsAPetExactlyWhileItIsOnTheRoad) {
  BuildMap();
  Room* room = MyRoom();
  Pet* pet = RoadPet();
  map.pets->AddPetInRoad(pet);  // a second listing is ignored
  pet->SetState(PetState::IN_ROAD);
  EXPECT_EQ(Listed(pet), 1);

  PetSlot* slot = room->GetPetSlotAvaiable();
  // Buying a pet takes three steps: pick a free slot, send the pet toward the room, and register
  // it with the room. By the end it must be off the road list.
  pet->GotoRoom(room, slot);
  room->AddPet(pet);
  EXPECT_EQ(Listed(pet), 0) << "bought";
  pet->SetInPetSlot();
  EXPECT_EQ(pet->state, PetState::WORKING);
  // Picked up and put back again: neither change may return the pet to the road list.
  pet->StealPet(map.bots[0].get(), true);
  pet->StealPet(map.bots[0].get(), false);
  EXPECT_EQ(Listed(pet), 0);

  Pet* sold = RoadPet();
  sold->SellPet();
  EXPECT_EQ(Listed(sold), 0) << "sold from the road";

  Pet* gone = RoadPet();
  engine::Destroy(&gone->gameObject());
  world.Step(1);
  // Only one frame has run in this test, far less than a spawn period, so an empty list cannot be
  // upset by a newly spawned pet.
  EXPECT_EQ(map.pets->listPetInRoad.size(), 0u) << "a destroyed pet leaves no handle behind";
}

TEST_F(PetRoadTest, RoadEndRemovesOnlyPetsStillOnTheRoad) {
  BuildMap();
  Room* room = MyRoom();
  struct Case {
    const char* name;
    PetState state;
    bool removed;
  } cases[] = {{"road pet", PetState::IN_ROAD, true},
               {"pet walking home", PetState::GOTO_ROOM, false},
               {"carried pet", PetState::IN_STEAL, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pet* pet = RoadPet();
    CharacterBase* thief = map.bots[0].get();
    if (c.state == PetState::GOTO_ROOM) {
      pet->GotoRoom(room, room->GetPetSlotAvaiable());
      room->AddPet(pet);
    } else if (c.state == PetState::IN_STEAL) {
      // Stealing starts from a pet that sits in a slot, so slot and pet are first linked to each
      // other, and only then does the thief pick it up.
      PetSlot* slot = room->GetPetSlotAvaiable();
      slot->InitWithPet(pet, 0);
      pet->InitInPetSlot(slot);
      pet->StealPet(thief, true);
      thief->transform().SetPosition({62, -2, -20});  // its hand inside the road's end
    }
    // Every case places the pet inside the trigger at the road's end, so its state is the one
    // thing that decides whether it is removed.
    pet->transform().SetPosition({62, 0.5f, -20});
    engine::Ref<Pet> ref = pet;
    world.Step(3);
    EXPECT_EQ(!ref, c.removed);
    if (ref) {
      EXPECT_EQ(ref->state, c.state);
      // A surviving pet is taken out of its room before it is destroyed, so its slot is free for
      // the next case.
      if (ref->petSlot) room->RemovePet(ref.get());
      engine::Destroy(&ref->gameObject());
    }
    world.Step(1);
  }
}

TEST_F(PetRoadTest, PetWithCoincidentEndsStaysAndVerticalWalkKeepsRotation) {
  BuildMap();
  Pet* still = MakePet(kBunny);
  // Start and finish are the same point, so there is no direction to walk in. The rotation is set
  // afterwards, and any turning during the walk would change it.
  still->SetInRoad(map.roadStart.get(), map.roadStart.get());
  still->transform().SetRotation(engine::math::Euler(0, 45, 0));
  Vector3 before = still->transform().position();

  Room* room = MyRoom();
  Pet* climber = MakePet(kBunny);
  Vector3 entrance = room->detectPet->transform().position();
  // The pet starts 6 units straight below the entrance. Its way has no horizontal part, hence no
  // heading to turn to, and the 30 degrees must stay.
  climber->transform().SetPositionAndRotation(entrance - Vector3(0, 6, 0), engine::math::Euler(0, 30, 0));
  climber->GotoRoom(room, room->GetPetSlotAvaiable());
  world.Step(10);

  EXPECT_NEAR(glm::distance(still->transform().position(), before), 0.f, 1e-4f);
  EXPECT_NEAR(engine::math::Angle(still->transform().rotation(), engine::math::Euler(0, 45, 0)), 0.f, 0.1f);
  Vector3 c = climber->transform().position();
  EXPECT_NEAR(c.x, entrance.x, 1e-3f);
  EXPECT_NEAR(c.z, entrance.z, 1e-3f);
  // Ten frames are a sixth of a second, so a climb of more than 1 unit shows that it really walks
  // and is not merely left in place.
  EXPECT_GT(c.y, entrance.y - 6 + 1.f) << "moved up";
  EXPECT_NEAR(engine::math::Angle(climber->transform().rotation(), engine::math::Euler(0, 30, 0)), 0.f, 0.1f);
}

TEST_F(PetRoadTest, LabelsShowNamePriceIncomeAndRarityColour) {
  BuildMap();
  struct Case {
    int kind;
    const char* name;
    const char* type;
    const char* price;
    const char* coin;
    engine::Color color;
  } cases[] = {{kBunny, "Bunny", "COMMON", "$1.5K", "$25/s", {0.5f, 0.5f, 0.5f, 1}},
               {kGhost, "Ghost", "SECRET", "$100", "$5/s", {1, 0.5f, 0, 1}},
               {kDragon, "Dragon", "LEGENDARY", "$5K", "$7/s", {1, 0.7f, 0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The labels are read without a step in between, so they must be filled while the pet is being
    // created.
    PetGUI* gui = MakePet(c.kind)->petGUI.get();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->textName->text, c.name);
    EXPECT_EQ(gui->textType->text, c.type);
    EXPECT_EQ(gui->textBuyPrice->text, c.price);
    EXPECT_EQ(gui->textCoin->text, c.coin);
    EXPECT_EQ(gui->textType->color, c.color);
  }
  // A copy of the config is changed, because the original is shared with the table and other pets
  // would see the edit.
  auto odd = std::make_shared<PetConfig>(*table->GetPetConfig(kBunny));
  odd->type = static_cast<PetType>(0);
  PetGUI* gui = map.pets->InitPet(std::make_shared<PetSpawn>(odd, PetVariant::NORMAL))->petGUI.get();
  EXPECT_EQ(gui->textType->color, engine::Color::white()) << "a rarity outside the table";
}

TEST_F(PetRoadTest, VariantAndRarityEffectsPlayTogether) {
  BuildMap();
  // The two effects are chosen separately: RED from the variant and legendary from the dragon's
  // rarity. Neither may switch off the other.
  Pet* red = MakePet(kDragon, PetVariant::RED);
  EXPECT_TRUE(red->fxRed->isPlaying());
  EXPECT_TRUE(red->fxLegendary->isPlaying());
  EXPECT_FALSE(red->fxGold->isPlaying());
  EXPECT_FALSE(red->fxDiamond->isPlaying());
  EXPECT_FALSE(red->fxSecret->isPlaying());
  Pet* plain = MakePet(kBunny, PetVariant::NORMAL);
  for (auto* fx : {plain->fxRed.get(), plain->fxGold.get(), plain->fxDiamond.get(), plain->fxLegendary.get(),
                   plain->fxMythic.get(), plain->fxGod.get(), plain->fxSecret.get()}) {
    EXPECT_FALSE(fx->isPlaying());
  }
  EXPECT_TRUE(MakePet(kGhost, PetVariant::GOLD)->fxGold->isPlaying());
}

TEST_F(PetRoadTest, OutlineStartsOffAndIsSetOnce) {
  BuildMap();
  Pet* pet = MakePet(kBunny);
  world.Step(1);
  engine::Outline* outline = pet->highLight.get();
  ASSERT_NE(outline, nullptr);
  EXPECT_FALSE(outline->enabled());
  pet->HighLight(true);
  EXPECT_TRUE(outline->enabled());
  EXPECT_EQ(outline->OutlineColor, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(outline->OutlineMode, engine::Outline::Mode::OutlineVisible);
  EXPECT_EQ(outline->OutlineWidth, 3.f);
  // The colour is changed by hand as a marker: a second HighLight(true) that wrote the settings
  // again would turn it back to green.
  outline->OutlineColor = engine::Color::red();
  pet->HighLight(true);
  EXPECT_EQ(outline->OutlineColor, engine::Color::red()) << "already on: nothing is set again";
  pet->HighLight(false);
  EXPECT_FALSE(outline->enabled());
}

TEST_F(PetRoadTest, BodyWithoutOutlineOrAnimatorIsLeftAlone) {
  // This body has neither an outline nor an animator, so the pet's handles to them stay null, and
  // highlighting and walking have to cope with that.
  engine::Templates::Register("TestBody_Bare", [](engine::Transform* parent) {
    return engine::GameObject::Create("Bare", parent);
  });
  // The prefab list is replaced before any ghost is created, so MakePet below picks the bare body.
  table->GetPetConfig(kGhost)->listPrefab = {"TestBody_Bare"};
  BuildMap();
  Pet* pet = MakePet(kGhost);
  EXPECT_FALSE(pet->highLight);
  EXPECT_FALSE(pet->anim);
  pet->HighLight(false);
  pet->HighLight(true);
  pet->SetInRoad(map.roadStart.get(), map.roadFinish.get());
  world.Step(5);
  EXPECT_EQ(pet->state, PetState::IN_ROAD);
}

TEST_F(PetRoadTest, MissingBodyLogsAndKeepsTheKind) {
  BuildMap();
  engine::LogCapture log;
  auto* go = engine::GameObject::Create("Loose", &map.pets->transform());
  Pet* pet = go->AddComponent<Pet>();
  // The pet sits on an empty object with no body beneath it. Init must report that and still keep
  // the spawn data, because the kind is read from it later.
  pet->Init(Spawn(kDragon));
  EXPECT_TRUE(log.Contains("Body null!", engine::LogLevel::Error));
  ASSERT_TRUE(pet->spawn);
  EXPECT_EQ(pet->spawn->config->id, kDragon);
}

class PetSaleTest : public PetRoadTest {
 protected:
  void TearDown() override {
    // The time scale is global. It is put back here and not at the end of a test, so a failed
    // assertion cannot leave later tests paused.
    engine::Time::SetTimeScale(1);
    PetRoadTest::TearDown();
  }
};

TEST_F(PetSaleTest, SoldPetHidesAndFreesItsSlotAtOnceAndEndsTwoRealSecondsLater) {
  BuildMap();
  Room* room = MyRoom();
  Pet* pet = PutWorking(room, 0, kBunny);
  world.Step(1);
  engine::Time::SetTimeScale(0);
  // Every check up to the saved room runs without a step, so the slot, body, collider, effect and
  // save must all change within this call.
  pet->SellPet();
  EXPECT_FALSE(room->listSlot[0]->HasPet());
  EXPECT_FALSE(pet->body->activeSelf());
  EXPECT_FALSE(pet->coll->enabled());
  EXPECT_TRUE(pet->fxSell->isPlaying());
  EXPECT_NE(SavedRoom().find("\"hasPet\":false"), std::string::npos);
  EXPECT_EQ(SavedRoom().find("\"hasPet\":true"), std::string::npos) << "the sale saved the freed slot";

  engine::Ref<Pet> ref = pet;
  // 118 frames are about 1.97 seconds and the 4 after them make 2.03, on either side of the 2
  // second delay. With the time scale at 0, a delay in game time would not end at all.
  world.Step(118);
  EXPECT_TRUE(ref) << "still there before 2 s";
  world.Step(4);
  EXPECT_FALSE(ref) << "destroyed after 2 s of real time while the game is paused";
}

TEST_F(PetSaleTest, SecondSaleDoesNothingAndTheFirstDelayStands) {
  BuildMap();
  Pet* pet = PutWorking(MyRoom(), 0, kBunny);
  engine::Ref<Pet> ref = pet;
  pet->SellPet();
  world.Step(60);
  pet->SellPet();
  // 60 and 62 frames make about 2.03 seconds since the first sale. Had the second sale restarted
  // the delay, the pet would still exist here.
  world.Step(62);
  EXPECT_FALSE(ref);
}

TEST_F(PetSaleTest, MapUnloadedDuringTheDelayTakesTheDelayWithIt) {
  BuildMap();
  Pet* pet = PutWorking(MyRoom(), 0, kBunny);
  world.Step(10);
  pet->SellPet();
  world.Step(30);
  // Half a second into the delay the whole map is destroyed. After one step no tween may be left,
  // or it would later fire on a pet that is gone.
  engine::Destroy(map.root.get());
  world.Step(1);
  EXPECT_EQ(world.engine().scheduler().activeTweens(), 0u);
  world.Step(120);  // nothing fires on the freed pet
  EXPECT_FALSE(map.root);
}

TEST_F(PetSaleTest, SellingACarriedPetFreesItsCarrier) {
  BuildMap();
  Pet* pet = PutWorking(MyRoom(), 0, kBunny);
  CharacterBase* thief = map.bots[0].get();
  // Carrying is recorded on both sides, by the thief and by the pet, so both calls are needed here
  // and the sale has to clear both records.
  thief->StealPet(pet, true);
  pet->StealPet(thief, true);
  pet->SellPet();
  EXPECT_FALSE(thief->isSteal);
  EXPECT_FALSE(thief->petSteal);
  EXPECT_FALSE(pet->characterSteal);
  Vector3 at = pet->transform().position();
  thief->transform().SetPosition({30, 0, -30});
  // Two frames are well inside the 2 second delay, so the sold pet still exists and its position
  // can be compared.
  world.Step(2);
  EXPECT_NEAR(glm::distance(pet->transform().position(), at), 0.f, 1e-3f) << "no longer follows the thief";
}

}  // namespace
