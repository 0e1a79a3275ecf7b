/*
 * Checks how the daily mission table is read from JSON, and that the mission manager hands out an
 * empty list while its popup still behaves like the other popups. The table test needs no engine
 * world. The popup test builds a small canvas by hand, opens the popup, taps its close button and
 * reads the interstitial count from the fixture's scripted ads.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/logic/daily_mission/DailyMissionManager.h"
#include "game/logic/daily_mission/PetConfigMDailyMissionConfigManageranager.h"
#include "game/logic/daily_mission/ViewDailyMission.h"

namespace hud_test {
namespace {

// The second entry has only an id, so it shows the default of each other field checked: zero for
// type, reward and colour, but -1 for subMissionId, where 0 could be a real id.
TEST(DailyMissionTable, ReadsMissionsByMemberNameAndKeepsDefaults) {
  auto table = PetConfigMDailyMissionConfigManageranager::FromJson(
      R"({"listMissionConfig":[{"id":3,"type":2,"content":"Watch 2 videos","value":2,"rewardedCoin":5000,)"
      R"("color":{"r":1,"g":0.5,"b":0,"a":1},"subMissionId":4},{"id":4}]})");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->listMissionConfig.size(), 2u);
  const DailyMissionConfig& watch = table->listMissionConfig[0];
  EXPECT_EQ(watch.id, 3);
  EXPECT_EQ(watch.type, DailyMissionType::WATCH_REWARD);
  EXPECT_EQ(watch.content, "Watch 2 videos");
  EXPECT_FLOAT_EQ(watch.value, 2);
  EXPECT_EQ(watch.rewardedCoin, 5000);
  EXPECT_EQ(watch.color.ToColor(), engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(watch.subMissionId, 4);
  const DailyMissionConfig& bare = table->listMissionConfig[1];
  EXPECT_EQ(static_cast<int>(bare.type), 0);
  EXPECT_EQ(bare.rewardedCoin, 0);
  EXPECT_EQ(bare.color.ToColor(), engine::Color(0, 0, 0, 0));
  EXPECT_EQ(bare.subMissionId, -1) << "no sub-mission";
  // A list of the wrong type makes the whole table null, so callers have to test the result before
  // using it.
  EXPECT_FALSE(PetConfigMDailyMissionConfigManageranager::FromJson("{\"listMissionConfig\":7}"));
  EXPECT_EQ(static_cast<int>(DailyMissionType::KILL_ENEMY), 1);
  EXPECT_EQ(static_cast<int>(DailyMissionType::ONLINE_TIME), 5);
}

TEST_F(HudTest, DailyMissionsAreEmptyShells) {
  auto* go = engine::GameObject::Create("DailyMission");
  auto* manager = go->AddComponent<DailyMissionManager>();
  EXPECT_EQ(DailyMissionManager::INSTANCE.get(), manager);
  auto list = manager->GetListMission();
  EXPECT_TRUE(list.empty());
  // Changing the returned list must not reach the manager.
  list.push_back(DailyMissionConfig{});
  EXPECT_TRUE(manager->GetListMission().empty()) << "a new list each call";

  // The popup shows and hides as every popup, and closes from its button.
  auto* root = engine::Instantiate([](engine::Transform* p) {
    auto* canvas = HudBuilder::BuildCanvas("Popups", 20, p);
    auto* view = engine::GameObject::CreateWith<engine::RectTransform>("ViewDailyMission", &canvas->transform());
    auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", &view->transform());
    auto* close = engine::GameObject::CreateWith<engine::RectTransform>("BtnClose", &panel->transform());
    close->AddComponent<engine::Image>();
    auto* popup = view->AddComponent<ViewDailyMission>();
    popup->popup = panel;
    popup->btnClose = close->AddComponent<engine::Button>();
    popup->parent = panel;
    view->SetActive(false);
    return canvas;
  });
  // The popup starts inactive, so the search has to include inactive objects.
  auto* view = root->GetComponentInChildren<ViewDailyMission>(true);
  ASSERT_TRUE(view);
  view->ShowPopup();
  world.StepSeconds(0.4);
  EXPECT_TRUE(view->isShowing);
  // Counted just before the tap, so only the close can account for the one extra ad.
  int before = ads->interstitials;
  Tap(*view->btnClose);
  world.StepSeconds(0.4);
  EXPECT_FALSE(view->gameObject().activeInHierarchy());
  EXPECT_EQ(ads->interstitials, before + 1);
}

}  // namespace
}  // namespace hud_test
