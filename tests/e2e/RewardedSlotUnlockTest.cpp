// In the own room, face a locked slot and tap its advertisement button: with the stand-in
// filling, the slot unlocks and "listSlotUnlock" is saved; with no fill nothing changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameMapFixture.h"
#include "engine/services/MediationService.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/logic/room/PetSlot.h"

namespace {

using namespace game_map_test;
using engine::Vector3;

class RewardedSlotUnlock : public GameMapTest, public testing::WithParamInterface<bool> {
 protected:
  // The locked slot nearest the door.
  PetSlot* NearestLockedSlot() const {
    PetSlot* best = nullptr;
    float bestZ = 1e9f;
    for (const auto& s : home->listSlot) {
      if (!s || s->IsUnLock()) continue;
      float z = s->transform().localPosition().z;
      if (z < bestZ) bestZ = z, best = s.get();
    }
    return best;
  }
  // Through the door, then in front of the slot, facing it.
  bool FaceSlot(PetSlot& slot) {
    Transform& room = home->transform();
    Vector3 local = slot.transform().localPosition();
    LookAlongZ(Side());  // looking into the room from behind the player
    return WalkTo(room.TransformPoint({0, 0, 3})) && WalkTo(room.TransformPoint({local.x, 0, 3})) &&
           WalkTo(room.TransformPoint({local.x, 0, local.z - 3.5f}));
  }
  using Transform = engine::Transform;
};

TEST_P(RewardedSlotUnlock, TheSlotUnlocksAndIsSavedOnlyWhenTheAdvertisementFills) {
  const bool fill = GetParam();
  StartGarden(fill);
  world.StepSeconds(2);  // the stand-in loads its units
  PetSlot* slot = NearestLockedSlot();
  ASSERT_TRUE(slot) << "a first game has locked slots";
  ASSERT_TRUE(FaceSlot(*slot));
  Step(engine::KeyCode::W);
  ASSERT_TRUE(Until([&] { return Shown(gui->btnUnlockPetSlot.get()) && gui->petSlotDetected.get() == slot; }, 3));
  const std::string key = AntiCheatPref::prefix + DataManager::KEY_SLOT_UNLOCK;
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(key));

  Tap(*gui->btnUnlockPetSlot);
  world.StepSeconds(2);  // the advertisement shows and closes by itself headless
  EXPECT_EQ(engine::MediationService::CallsStartingWith("show REWARDED").size(), fill ? 1u : 0u);
  EXPECT_EQ(slot->IsUnLock(), fill);
  EXPECT_EQ(engine::PlayerPrefs::HasKey(key), fill);
  if (fill) {
    const auto& unlocked = DataManager::INSTANCE->listSlotUnlock;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), slot->id), unlocked.end());
  }
}

INSTANTIATE_TEST_SUITE_P(StandIn, RewardedSlotUnlock, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Fills" : "NoFill"; });

}  // namespace
