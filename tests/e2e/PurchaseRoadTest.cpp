// Walk to the road, face a pet, press Buy; the pet walks to its slot and earns; walk onto the
// pad and collect.
#include <gtest/gtest.h>

#include "game/actions/RoadFixture.h"

namespace {

using namespace actions_test;

using PurchaseRoadTest = RoadTest;

TEST_F(PurchaseRoadTest, BuyAPetWatchItWalkHomeAndCollectItsCoinsOnThePad) {
  BuildRoadMap();
  ShowOnly("BtnBuyPet");
  // UpdateCoin adds its argument to the balance, so passing the difference gives exactly 2000
  // whatever the map starts with; the 1500 coin pet then leaves 500.
  map.data->UpdateCoin(2000 - Coin(), false);

  ASSERT_TRUE(WalkTo(-50, -27.5f));
  FaceForward();
  RoadPet(kBunny);  // 1500 coins
  ASSERT_TRUE(Until([&] { return Shown(gui->btnBuy.get()); }, 20)) << "a road pet passes in front";
  // Taken from the HUD, so the checks below follow the pet the button acts on, even if another one
  // passes first.
  Pet* pet = gui->lastPetDetected.get();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(gui->textPriceBuy->text, "1.5K");
  EXPECT_EQ(gui->textNameBuy->text, "Bunny");

  Tap(*gui->btnBuy);
  EXPECT_EQ(Coin(), 500);
  EXPECT_EQ(AntiCheatPref::GetLong(DataManager::KEY_COIN, -1), 500);
  EXPECT_EQ(AntiCheatPref::GetInt(DataManager::KEY_COLLECTED_PET + std::to_string(kBunny), 0), 1);
  EXPECT_EQ(ads->interstitials, 1) << "\"BtnBuyPet\"";
  EXPECT_EQ(Toast(), "");
  EXPECT_TRUE(Playing(soundBuy));
  EXPECT_EQ(pet->state, PetState::GOTO_ROOM);
  PetSlot* slot = pet->petSlot.get();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->room.get(), MyRoom());
  EXPECT_NE(SavedRoom().find("\"petId\":1"), std::string::npos);

  // A second press on the same pet buys nothing more: it is on its way home.
  Frame();
  // Both conditions are joined because the button may rightly show again for a different road pet;
  // only an offer for this one is wrong.
  EXPECT_FALSE(Shown(gui->btnBuy.get()) && gui->lastPetDetected.get() == pet);

  ASSERT_TRUE(Until([&] { return pet->state == PetState::WORKING; }, 20)) << "walks home by itself";
  Seconds(4);
  // Four seconds can yield 100; the bound of 75 leaves room for a last payout that has not landed
  // yet.
  EXPECT_GE(RoomManager::MyRoomPendingCoins(), 75) << "25 coins a second";

  engine::Vector3 pad = slot->petSlotCoin->transform().position();
  // Read before the walk, since the pad can pay as soon as the player touches it. Even 75 pending
  // coins pay 112, which clears the bound of 100 below.
  int64_t before = Coin();
  ASSERT_TRUE(WalkTo(pad.x, pad.z));
  Seconds(0.5);
  EXPECT_GT(Coin(), before + 100) << "at least four seconds of income at 1.5x";
  EXPECT_EQ(AntiCheatPref::GetLong(DataManager::KEY_COIN, -1), Coin());
}

TEST_F(PurchaseRoadTest, TooFewCoinsShowsTheToastAndTheRedPetIsTakenForAnAdvertisement) {
  BuildRoadMap();
  map.data->UpdateCoin(100 - Coin(), false);
  ASSERT_TRUE(WalkTo(-50, -27.5f));
  FaceForward();
  RoadPet(kBunny);
  ASSERT_TRUE(Until([&] { return Shown(gui->btnBuy.get()); }, 20));
  Tap(*gui->btnBuy);
  EXPECT_EQ(Toast(), "Not Enough Coin!");
  EXPECT_EQ(Coin(), 100);

  Seconds(3);
  Pet* red = RoadPet(kDragon, PetVariant::RED);
  // The pet is compared as well as the button, because the unsold bunny may still be the one
  // detected.
  ASSERT_TRUE(Until([&] { return Shown(gui->btnBuyRewarded.get()) && gui->lastPetDetected.get() == red; }, 20));
  EXPECT_FALSE(Shown(gui->btnBuy.get()));
  Tap(*gui->btnBuyRewarded);
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_EQ(red->state, PetState::GOTO_ROOM);
  EXPECT_EQ(Coin(), 100);
  // Unlike the coin purchase in the test above, which stores 1, taking the pet for an
  // advertisement leaves its collected entry at 0.
  EXPECT_EQ(AntiCheatPref::GetInt(DataManager::KEY_COLLECTED_PET + std::to_string(kDragon), 0), 0);
}

}  // namespace
