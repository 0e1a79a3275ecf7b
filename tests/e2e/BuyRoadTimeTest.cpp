// The Buy road as a person plays it in the shipped garden map: standing at the road's edge and
// facing the road, each passing pet is offered (the Buy button over it) for at least 1.5 s.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <algorithm>
#include <vector>

#include "GameMapFixture.h"

namespace {

using engine::Vector3;

class BuyRoad : public game_map_test::GameMapTest {};

TEST_F(BuyRoad, EachPassingPetIsOfferedForAtLeastOneAndAHalfSeconds) {
  StartGarden();
  Vector3 at = home->transform().position();
  // At the road's edge (the road is 6 wide along x), facing it.
  ASSERT_TRUE(WalkTo({at.x, 0, Side() * 6}));
  LookAlongZ(-Side());
  ASSERT_TRUE(WalkTo({at.x, 0, Side() * 3.6f}));
  Step(engine::KeyCode::W, 0.05);
  ASSERT_LT(Me().forward().z * Side(), -0.9f) << "facing the road";

  struct Seen {
    engine::Ref<Pet> pet;  // a destroyed pet's memory may hold the next one: match live handles
    int shownFrames = 0;
    bool leftRoad = false;  // a rival took it on the way
    bool passed = false;
  };
  std::vector<Seen> pets;
  const float x = Me().position().x;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    world.Step();
    Pet* offered = Shown(gui->btnBuy.get()) || Shown(gui->btnBuyRewarded.get()) ? gui->lastPetDetected.get() : nullptr;
    for (Pet* p : InScene<Pet>()) {
      if (p->state != PetState::IN_ROAD && p->state != PetState::IN_REWARDED && p->state != PetState::GOTO_ROOM) continue;
      auto it = std::find_if(pets.begin(), pets.end(), [&](const Seen& s) { return s.pet.get() == p; });
      float dx = p->transform().position().x - x;
      if (it == pets.end()) {
        if (p->state != PetState::IN_ROAD || dx > -12) continue;  // followed from before it comes near
        pets.push_back({p});
        it = pets.end() - 1;
      }
      if (p->state != PetState::IN_ROAD) it->leftRoad = true;
      if (p == offered) ++it->shownFrames;
      if (dx > 12) it->passed = true;
    }
  }
  int counted = 0;
  for (const Seen& s : pets) {
    if (!s.passed || s.leftRoad) continue;
    ++counted;
    EXPECT_GE(s.shownFrames, 90) << "offered for " << s.shownFrames / 60.0 << " s";
    std::cout << "offered for " << s.shownFrames / 60.0 << " s\n";
  }
  // Rivals take some pets off the road on the way; enough others walk past.
  EXPECT_GE(counted, 4) << "pets that walked past the player on the road, of " << pets.size();
}

}  // namespace
