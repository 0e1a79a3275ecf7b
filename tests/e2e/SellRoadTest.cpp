// In the own room, face a working pet, hold Sell for three seconds and answer the question.
#include <gtest/gtest.h>

#include "game/actions/RoadFixture.h"

namespace {

using namespace actions_test;

using SellRoadTest = RoadTest;

TEST_F(SellRoadTest, HoldSellThenYesSellsThePetForItsPrice) {
  BuildRoadMap();
  ShowOnly("BtnSellPet");
  Pet* pet = PutWorking(MyRoom(), 2, kBunny);  // sells for 700
  // Read before the sale, so the later checks hold for whatever balance the map starts with:
  // before + 700.
  int64_t before = Coin();
  engine::Vector3 at = pet->transform().position();
  ASSERT_TRUE(WalkTo(at.x, at.z - 6));
  FaceForward();
  ASSERT_TRUE(Until([&] { return Shown(gui->btnSell.get()); }, 3)) << "inside the own room, facing the pet";
  EXPECT_EQ(gui->textPriceSell->text, "700");

  // Half a second short of the three that are needed, so letting go must leave the question
  // closed.
  Hold(*gui->btnSell, 2.5);
  ViewConfirm* confirm = GameGUI::INSTANCE->viewConfirm.get();
  EXPECT_FALSE(confirm->gameObject().activeSelf()) << "released early: no question";

  // Pressed by hand instead of with Hold, because the question has to be open while the finger is
  // still down: 3.1 seconds pass the limit, and only then comes the release.
  engine::Vector2 press = Centre(*gui->btnSell);
  engine::EventSystem::PointerDown(0, press);
  Seconds(3.1);
  ASSERT_TRUE(confirm->gameObject().activeSelf());
  EXPECT_EQ(confirm->textContent->text, "Do you want to sell this pet?");
  engine::EventSystem::PointerUp(0, press);
  Seconds(0.5);  // the popup scales in
  Tap(*confirm->btnYes);
  EXPECT_EQ(Coin(), before + 700);
  // Reads the stored balance, not the one in memory; the default of -1 makes a missing key fail.
  EXPECT_EQ(AntiCheatPref::GetLong(DataManager::KEY_COIN, -1), before + 700);
  EXPECT_TRUE(pet->sold());
  EXPECT_EQ(SavedRoom().find("\"petId\":1"), std::string::npos);
  EXPECT_TRUE(Playing(soundSell));
  EXPECT_EQ(ads->interstitials, 1) << "\"BtnSellPet\"";
}

}  // namespace
