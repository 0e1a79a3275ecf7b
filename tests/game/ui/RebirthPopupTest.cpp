/*
 * Plays the rebirth popup in a full HUD world and reads back its labels, bar, button and cells.
 * Tests write their level table and saved values first, let BuildWorld load them, and then call
 * Open; later changes go through DataManager or a tap. The goal shown at a level sits in the next
 * row of the table: with id 0 the popup reads row 1, and in the last level there is no row left to
 * read. Cells are replaced through deferred destruction, so a frame has to pass before they are
 * counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ShopFixture.h"
#include "engine/io/PlayerPrefs.h"
#include "sdk/OrvaneLog.h"
#include "sdk/OrvaneSdk.h"

namespace hud_test {
namespace {

class RebirthPopupTest : public ShopTest {
 protected:
  void TearDown() override {
    // The environment belongs to the whole process, so an address set by one test would still be
    // there for the next. Unsetting a variable that was not set does no harm.
    unsetenv(OrvaneLog::URL_ENV);
    ShopTest::TearDown();
  }
  // Coins collected from slots in the current level.
  static void Collect(int64_t coins) { DataManager::INSTANCE->UpdateCoin(coins, true); }
  // Reads the label as displayed, so expected values use the short form, such as "0/2K" for a
  // target of 2000.
  std::string Progress() const { return rebirth->textCollectedCoin->text; }
  float Fill() const { return rebirth->fillProgressCollectedCoin->fillAmount(); }
  bool ButtonShown() const { return Shown(rebirth->btnRebirth.get()); }
  std::string Toast() const { return ToastManager::INSTANCE->toastText->text; }
};

TEST_F(RebirthPopupTest, TheButtonShowsOnceTheCollectedCoinsReachTheTarget) {
  struct Case {
    int64_t collected;
    bool button;
    std::string progress;
    float fill;
  };
  // Row 1 of the default table asks for 500 coins: 499 / 500 gives a fill of 0.998 and no button,
  // while exactly 500 is enough.
  for (Case c : {Case{499, false, "499/500", 0.998f}, Case{500, true, "500/500", 1.f}, Case{0, false, "0/500", 0.f}}) {
    SCOPED_TRACE(c.collected);
    // The key ends in the id of the level in which the coins were collected. It is written before
    // BuildWorld so that the new DataManager starts from it.
    AntiCheatPref::SetLong("collected_coin_rebirth_0", c.collected);
    BuildWorld();
    Open(*rebirth);
    EXPECT_EQ(rebirth->CheckRebirthAble(), c.button);
    EXPECT_EQ(ButtonShown(), c.button);
    EXPECT_EQ(Progress(), c.progress);
    EXPECT_FLOAT_EQ(Fill(), c.fill);
    // A goal reached while the popup is open shows at the next opening.
    if (!c.button) {
      // Added to what was saved, this gives 999 or 500 coins, and both reach the target of 500.
      Collect(500);
      world.Step();
      EXPECT_FALSE(ButtonShown());
      rebirth->HidePopup();
      world.StepSeconds(0.4);
      Open(*rebirth);
      EXPECT_TRUE(ButtonShown());
    }
    // The next case builds another HUD and map, so both roots must go first. Destruction waits for
    // the end of the frame, hence the step before the loop comes round; otherwise the old managers
    // would still be registered beside the new ones.
    engine::Destroy(&gui->transform().root()->gameObject());
    engine::Destroy(&player->transform().root()->gameObject());
    world.Step();
  }
}

TEST_F(RebirthPopupTest, ARebirthFromTheFirstLevelRefreshesTheOpenPopup) {
  // The event log without a server: the event waits in the queue for its session.
  setenv(OrvaneLog::URL_ENV, "https://127.0.0.1:9/log/v1", 1);
  OrvaneLog::Init();
  Orvane::OrvaneSdk::isInitialized = true;
  AntiCheatPref::SetLong("collected_coin_rebirth_0", 500);
  AntiCheatPref::SetLong("coin", 12345);
  BuildWorld();
  Open(*rebirth);
  ASSERT_TRUE(ButtonShown());
  ASSERT_EQ(GoalCells().size(), 1u) << "level 1 asks for the bunny";
  // Closing a popup can show an interstitial, so an unchanged count after the tap is a second sign
  // that the popup stayed open.
  int interstitials = ads->interstitials;

  Tap(*rebirth->btnRebirth);
  DataManager& data = *DataManager::INSTANCE;
  EXPECT_EQ(data.currentRebirth->id, 1);
  // The balance is replaced by the new level's coinStart and not added to it: 12345 becomes 300.
  EXPECT_EQ(data.currentCoin, 300);
  EXPECT_EQ(data.collectedCoin, 0);
  EXPECT_EQ(gui->viewCoin->textTrophy->text, "300");
  // Now toward level 2's target, which asks for the ghost.
  EXPECT_EQ(Progress(), "0/2K");
  EXPECT_FLOAT_EQ(Fill(), 0.f);
  EXPECT_FALSE(ButtonShown());
  ASSERT_EQ(GoalCells().size(), 1u);
  EXPECT_EQ(GoalCells()[0]->textName->text, "Ghost");
  EXPECT_EQ(room->textCashMulti->text, "x1.5");
  EXPECT_EQ(Toast(), "Rebirth!");
  EXPECT_TRUE(rebirth->isShowing);
  EXPECT_TRUE(Shown(rebirth));
  EXPECT_EQ(ads->interstitials, interstitials) << "the popup did not close";

  // The default of -1 differs from the expected values, so a key that was not written fails the
  // check instead of passing by accident.
  EXPECT_EQ(AntiCheatPref::GetInt("rebirth", -1), 1);
  EXPECT_EQ(AntiCheatPref::GetLong("coin", -1), 300);
  // PlayerPrefs is asked for the full stored name with its prefix, while the AntiCheatPref calls
  // take the name without it.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("garden_collected_coin_rebirth_1"));
  EXPECT_EQ(AntiCheatPref::GetLong("collected_coin_rebirth_1", -1), 0);
  EXPECT_EQ(AntiCheatPref::GetLong("collected_coin_rebirth_0", -1), 500) << "the old level's count stays";
  OrvaneLog* log = OrvaneLog::Current();
  ASSERT_TRUE(log);
  // Counting, instead of stopping at the first match, also catches an event that was queued twice.
  int events = 0;
  for (const auto& e : log->pendingRequests) {
    if (e.url.find("/log_evt?rebirth=_i1&eventName=rebirth") != std::string::npos) ++events;
  }
  EXPECT_EQ(events, 1);

  // A second press does nothing: the new goal is not met.
  Tap(*rebirth->btnRebirth);
  EXPECT_EQ(data.currentRebirth->id, 1);
}

TEST_F(RebirthPopupTest, TheLastLevelListsEveryLevelWithAFullBarAndNoGoal) {
  // With id 1 saved, the player is already in the last of two rows. The 2500 coins exceed that
  // row's own 500, but that goal was for entering the row, so it no longer counts.
  SetLevels({{100, 1, 0, {}}, {300, 1.5f, 500, {kBunny}}});
  AntiCheatPref::SetInt("rebirth", 1);
  AntiCheatPref::SetLong("collected_coin_rebirth_1", 2500);
  BuildWorld();
  Open(*rebirth);
  EXPECT_TRUE(Shown(rebirth));
  EXPECT_EQ(LevelCells().size(), 2u);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(rebirth->CheckRebirthAble());
  EXPECT_FLOAT_EQ(Fill(), 1.f);
  EXPECT_EQ(Progress(), "2.5K");
  EXPECT_TRUE(GoalCells().empty());
  // The button is hidden here, so the handler is called directly: it has to refuse by itself,
  // without a toast or a change of level.
  rebirth->OnBtnRebirthClick();
  EXPECT_EQ(DataManager::INSTANCE->currentRebirth->id, 1) << "nothing to reach";
  EXPECT_EQ(Toast(), "");
}

TEST_F(RebirthPopupTest, ARebirthIntoTheLastLevelShowsThatLevelNotThePreviousGoal) {
  SetLevels({{100, 1, 0, {}}, {300, 1.5f, 500, {kBunny}}});
  // 100 coins more than the target. The surplus is not carried over, which is why the count after
  // the rebirth is "0".
  AntiCheatPref::SetLong("collected_coin_rebirth_0", 600);
  BuildWorld();
  Open(*rebirth);
  ASSERT_EQ(GoalCells().size(), 1u);
  Tap(*rebirth->btnRebirth);
  EXPECT_EQ(DataManager::INSTANCE->currentRebirth->id, 1);
  EXPECT_EQ(Progress(), "0");
  EXPECT_FLOAT_EQ(Fill(), 1.f);
  EXPECT_TRUE(GoalCells().empty());
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(LevelCells().size(), 2u);
  EXPECT_EQ(room->textCashMulti->text, "x1.5");
  EXPECT_EQ(Toast(), "Rebirth!");
  EXPECT_TRUE(rebirth->isShowing);
}

TEST_F(RebirthPopupTest, LevelCellsAndGoalPetCells) {
  BuildWorld();
  Open(*rebirth);
  auto levels = LevelCells();
  ASSERT_EQ(levels.size(), 3u);
  // The names are one higher than the ids: the row with id 0 is "Lv 1".
  const char* names[] = {"Lv 1", "Lv 2", "Lv 3"};
  const char* starts[] = {"100", "300", "1K"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(levels[i]->textLevel->text, names[i]);
    EXPECT_EQ(levels[i]->textCoinStart->text, starts[i]);
  }
  // Level 1 asks for the bunny and for an id the pet table lacks: one cell, and the missing
  // pet still counts as met.
  auto goal = GoalCells();
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_EQ(goal[0]->textName->text, "Bunny");
  EXPECT_EQ(goal[0]->textType->text, "Legendary");
  EXPECT_EQ(goal[0]->icon->sprite, "pet_bunny");
  EXPECT_FALSE(rebirth->CheckRebirthAble()) << "the coins are not there yet";
  // Nothing but the coin count changes between the two checks, so the coins alone turn the answer
  // from false to true.
  Collect(500);
  EXPECT_TRUE(rebirth->CheckRebirthAble());

  // A goal pet without icons shows an empty icon.
  ItemPetTarget* bare = engine::Instantiate(rebirth->itemPetTargetPrefab)->GetComponent<ItemPetTarget>();
  // A leftover value shows that Init clears the sprite when the pet has no icon, instead of
  // leaving the old one in place.
  bare->icon->sprite = "stale";
  bare->Init(*pets->GetPetConfig(kBare));
  EXPECT_EQ(bare->icon->sprite, "");
  EXPECT_EQ(bare->textType->text, "Secret");
}

TEST_F(RebirthPopupTest, ReopeningReplacesTheCellsOnceTheFrameEnds) {
  BuildWorld();
  for (int i = 0; i < 3; ++i) {
    rebirth->ShowPopup();
    // Until the frame ends the old cells are still children, hidden.
    if (i > 0) {
      // Three old cells and three new ones. The first pass is skipped because there are no earlier
      // cells to replace.
      EXPECT_EQ(rebirth->listRebirth->transform().childCount(), 6);
    }
    world.Step();
    EXPECT_EQ(rebirth->listRebirth->transform().childCount(), 3);
    // The goal lists two pet ids, but the one without a table entry gets no cell.
    EXPECT_EQ(rebirth->listPetTarget->transform().childCount(), 1);
    rebirth->HidePopup();
    world.StepSeconds(0.4);
  }
}

TEST_F(RebirthPopupTest, NoCurrentLevelOpensAnEmptyPopupWithoutTheButton) {
  // The pointer is set although the table is empty, so BuildWorld does not put the default levels
  // in its place.
  rebirths = std::make_shared<RebirthConfigManager>();  // an empty table: no level at all
  BuildWorld();
  ASSERT_FALSE(DataManager::INSTANCE->currentRebirth);
  EXPECT_FALSE(rebirth->CheckRebirthAble());
  Open(*rebirth);
  EXPECT_TRUE(Shown(rebirth));
  EXPECT_TRUE(LevelCells().empty());
  rebirth->OnBtnRebirthClick();
  EXPECT_EQ(Toast(), "");
}

TEST_F(RebirthPopupTest, ALevelWithoutACoinTargetShowsAFullBar) {
  // Neither target can serve as a divisor for the bar: at id 0 the goal is row 1's 0, and after
  // the tap it is row 2's -10. Both count as reached with 0 coins, so the bar is full and the
  // button shows, while the label prints the target as it stands.
  SetLevels({{100, 1, 0, {}}, {300, 1.5f, 0, {}}, {900, 2, -10, {}}});
  BuildWorld();
  Open(*rebirth);
  EXPECT_FLOAT_EQ(Fill(), 1.f);
  EXPECT_EQ(Progress(), "0/0");
  EXPECT_TRUE(ButtonShown());
  Tap(*rebirth->btnRebirth);
  EXPECT_FLOAT_EQ(Fill(), 1.f);
  EXPECT_EQ(Progress(), "0/-10");
  EXPECT_TRUE(ButtonShown());
}

TEST_F(RebirthPopupTest, TheHudButtonOpensThePopup) {
  BuildWorld();
  ASSERT_TRUE(Shown(gui->btnRebirth.get()));
  Tap(*gui->btnRebirth);
  world.StepSeconds(0.4);
  EXPECT_TRUE(Shown(rebirth));
  EXPECT_EQ(LevelCells().size(), 3u);
}

}  // namespace
}  // namespace hud_test
