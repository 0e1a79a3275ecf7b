// The coin box's label: the reward in short form, refreshed every half second of game time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/logic/booster/BoosterTemplate.h"
#include "game/logic/booster/CoinRewardedInMap.h"
#include "game/room/PetWorld.h"

namespace {

using namespace pet_world;

// The map and the box exist only after Build, because each test chooses its starting rebirth level
// first; until then box is null.
class CoinRewardedInMapTest : public PetWorldTest {
 protected:
  // Adds rebirth entries 3 and 4 to the list after the base set-up, so the case at level 4 finds
  // an entry with its own id.
  void SetUp() override {
    PetWorldTest::SetUp();
    for (int i = 3; i < 5; ++i) {
      auto r = std::make_shared<RebirthConfig>();
      r->id = i;
      levels->listRebirth.push_back(r);
    }
  }
  // The level is stored before BuildMap, so the map's data already starts at that rebirth when the
  // box is created.
  void Build(int level) {
    AntiCheatPref::SetInt(DataManager::KEY_REBIRTH, level);
    BuildMap();
    engine::Instantiate([&](Transform* parent) {
      box = BoosterTemplate::BuildCoinBox(parent, {30, 1, -60});
      return &box->gameObject();
    });
  }
  std::string Label() const { return box->textCoinRewarded->text; }
  CoinRewardedInMap* box = nullptr;
};

struct LevelCase {
  int level;
  int64_t reward;
  const char* label;
};

class CoinBoxLevelTest : public CoinRewardedInMapTest, public testing::WithParamInterface<LevelCase> {};

// The two steps bracket the first refresh: 0.45 s is just short of it and 0.55 s just past, so the
// empty label shows that nothing is written at start.
TEST_P(CoinBoxLevelTest, TheLabelShowsTheLevelsRewardHalfASecondAfterStart) {
  Build(GetParam().level);
  ASSERT_EQ(map.data->currentRebirth->id, GetParam().level);
  EXPECT_EQ(box->GetCoinRewarded(), GetParam().reward);
  world.StepSeconds(0.45);
  EXPECT_EQ(Label(), "");
  world.StepSeconds(0.1);
  EXPECT_EQ(Label(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Levels, CoinBoxLevelTest,
                         testing::Values(LevelCase{0, 50000, "50K"}, LevelCase{4, 250000, "250K"}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// The reward grows by 50000 per rebirth: id 0 gives 50K, id 1 gives 100K and id 2 gives 150K.
TEST_F(CoinRewardedInMapTest, TheLabelFollowsARebirthWithinHalfASecondOfGameTime) {
  Build(0);
  // 0.8 s lies between the refreshes at 0.5 s and 1.0 s, so the next half second contains exactly
  // one.
  world.StepSeconds(0.8);
  ASSERT_EQ(Label(), "50K");
  map.data->Rebirth();
  ASSERT_EQ(map.data->currentRebirth->id, 1);
  world.StepSeconds(0.5);
  EXPECT_EQ(Label(), "100K");

  // On game time: a paused game leaves the label as it stands.
  map.data->Rebirth();
  engine::Time::SetTimeScale(0);
  world.StepSeconds(2);
  EXPECT_EQ(Label(), "100K");
  engine::Time::SetTimeScale(1);
  world.StepSeconds(0.5);
  EXPECT_EQ(Label(), "150K");
}

TEST_F(CoinRewardedInMapTest, GetCoinCompletePlaysTheEffectWhenThereIsOne) {
  Build(0);
  world.Step();
  ASSERT_TRUE(box->fxGetCoin);
  EXPECT_FALSE(box->fxGetCoin->isPlaying());
  box->GetCoinComplete();
  EXPECT_TRUE(box->fxGetCoin->isPlaying());
  box->fxGetCoin = nullptr;
  box->GetCoinComplete();  // an empty effect is allowed
}

}  // namespace
