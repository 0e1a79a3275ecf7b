/*
 * Takes the skin shop through selecting, unlocking by advertisement and equipping, starting from
 * the HUD's skin button. Tapping a cell only changes the selection; the unlock and equip buttons
 * then act on whatever is selected at that moment. The results are checked in the cells, in
 * ModelDataManager, in the saved values and on the player's body. The scripted advertisements
 * decide whether a reward comes at once, later or not at all.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/io/PlayerPrefs.h"

namespace hud_test {
namespace {

using game_test::ScriptedAds;

class SkinShopTest : public ShopTest {
 protected:
  void OpenShop() {
    BuildWorld();
    Tap(*gui->btnSkin);
    world.StepSeconds(0.4);  // scaled in; the grid is built at the popup's first frame
    ASSERT_TRUE(Shown(shop));
    // The tests index cells by skin number, so there must be one cell for each table entry before
    // they go on.
    ASSERT_EQ(shop->listItemCharacter.size(), skins->listModel.size());
  }
  // The two buttons reflect the selected skin: a locked one shows unlock, an owned but unequipped
  // one shows equip, and the equipped one or no selection shows neither.
  bool UnlockShown() const { return Shown(shop->btnUnlock.get()); }
  bool EquipShown() const { return Shown(shop->btnEquip.get()); }
  static bool Locked(const ItemCharacter* c) { return Shown(c->viewLock.get()); }
  static bool Ticked(const ItemCharacter* c) { return Shown(c->itemTick.get()); }
  // The colour of the body the player wears.
  engine::Color BodyColour() const {
    // The body is looked up on each call because equipping replaces the object. Without a body or
    // a "Mesh" child the result is the clear colour.
    engine::GameObject* body = player->currentBody.get();
    auto* mesh = body ? body->transform().Find("Mesh") : nullptr;
    return mesh ? mesh->gameObject().GetComponent<engine::MeshRenderer>()->color : engine::Color::clear();
  }
};

TEST_F(SkinShopTest, FirstRunShowsTheStartingSkinEquipped) {
  OpenShop();
  EXPECT_EQ(shop->selectedModelConfig, Skin(0));
  EXPECT_EQ(shop->textCharName->text, "Rookie");
  EXPECT_EQ(shop->iconAvatar->sprite, "skin_Rookie");
  EXPECT_FALSE(UnlockShown());
  EXPECT_FALSE(EquipShown());
  EXPECT_TRUE(Ticked(SkinCell(0)));
  EXPECT_FALSE(Locked(SkinCell(0)));
  for (int i : {1, 2}) {
    EXPECT_TRUE(Locked(SkinCell(i)));
    EXPECT_FALSE(Ticked(SkinCell(i)));
  }
  EXPECT_EQ(SkinCell(1)->textName->text, "Ninja");
  // The starting skin is owned and equipped by default, and that default is not written to storage
  // just by opening the shop.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("garden_myModel")) << "nothing saved by looking";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("garden_equippedModel"));
}

TEST_F(SkinShopTest, EverySkinHasItsOwnColourOnItsIconAndBody) {
  OpenShop();
  for (int i = 0; i < 3; ++i) {
    // Starting at i + 1 compares each pair once: 0 with 1, 0 with 2 and 1 with 2.
    for (int j = i + 1; j < 3; ++j) {
      EXPECT_NE(SkinCell(i)->icon->color, SkinCell(j)->icon->color) << i << " and " << j;
    }
  }
  EXPECT_EQ(BodyColour(), SkinCell(0)->icon->color) << "the icon shows the body's colour";
  EXPECT_EQ(shop->iconAvatar->color, SkinCell(0)->icon->color);
}

TEST_F(SkinShopTest, UnlockingALockedSkinTakesARewardedAdvertisement) {
  struct Case {
    const char* name;
    ScriptedAds::Rewarded mode;
    bool unlocked;
  };
  for (Case c : {Case{"success", ScriptedAds::Rewarded::Now, true}, Case{"failure", ScriptedAds::Rewarded::Fail, false}}) {
    SCOPED_TRACE(c.name);
    // Removes the list {0, 1} saved by the successful case; otherwise skin 1 would already be
    // unlocked when the failing case starts.
    engine::PlayerPrefs::DeleteAll();
    ads->mode = c.mode;
    OpenShop();
    Tap(*SkinCell(1)->btnClick);
    EXPECT_EQ(shop->selectedModelConfig, Skin(1));
    EXPECT_EQ(shop->textCharName->text, "Ninja");
    EXPECT_TRUE(UnlockShown()) << "a locked skin: unlock only";
    EXPECT_FALSE(EquipShown());
    // The count runs on across both cases, so the check is for one more and not for a fixed
    // number.
    int shown = ads->rewardedShown;
    Tap(*shop->btnUnlock);
    EXPECT_EQ(ads->rewardedShown, shown + 1);
    EXPECT_EQ(Locked(SkinCell(1)), !c.unlocked);
    EXPECT_EQ(UnlockShown(), !c.unlocked);
    EXPECT_EQ(EquipShown(), c.unlocked) << "unlocking does not equip";
    EXPECT_TRUE(Ticked(SkinCell(0)));
    EXPECT_EQ(ModelDataManager::INSTANCE->currentModel, Skin(0));
    // A successful unlock saves the whole list, including starting skin 0. After a failure nothing
    // is saved, so the list is empty and not {0}.
    EXPECT_EQ(AntiCheatPref::GetList<int>("myModel"), (c.unlocked ? std::vector<int>{0, 1} : std::vector<int>{}));
    // Both roots go, and a frame passes, before the next case builds its own world.
    engine::Destroy(&gui->transform().root()->gameObject());
    engine::Destroy(&player->transform().root()->gameObject());
    world.Step();
  }
}

TEST_F(SkinShopTest, TheUnlockGoesToTheSkinSelectedWhenTheAdvertisementEnds) {
  // Holds the reward back until Finish is called, which leaves time to change the selection while
  // the advertisement is pending.
  ads->mode = ScriptedAds::Rewarded::Later;
  OpenShop();
  Tap(*SkinCell(1)->btnClick);
  Tap(*shop->btnUnlock);
  Tap(*SkinCell(2)->btnClick);
  // Unlock was pressed for skin 1, but skin 2 is selected when the reward arrives, so the unlocked
  // list becomes {0, 2}.
  ads->Finish(true);
  EXPECT_TRUE(Locked(SkinCell(1)));
  EXPECT_FALSE(Locked(SkinCell(2)));
  EXPECT_TRUE(EquipShown());
  EXPECT_EQ(ModelDataManager::INSTANCE->listModelUnlockedId, (std::vector<int>{0, 2}));
}

TEST_F(SkinShopTest, TheUnlockAsksForItsOwnPlacement) {
  // With advertisements set to fail, an unlock can come only from the blocked placement. If the
  // shop asked under another name, the skin would stay locked.
  ads->mode = ScriptedAds::Rewarded::Fail;
  BlockOnly(ViewCharacter::kPlacementUnlock);  // a blocked placement succeeds without an advertisement
  OpenShop();
  Tap(*SkinCell(2)->btnClick);
  Tap(*shop->btnUnlock);
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_FALSE(Locked(SkinCell(2)));
  // Pins the literal name, so that a change to the constant does not go unnoticed.
  EXPECT_EQ(std::string(ViewCharacter::kPlacementUnlock), "ViewCharacter_BtnUnlock");
}

TEST_F(SkinShopTest, EquippingMovesTheTickAndChangesThePlayersBodyAtOnce) {
  OpenShop();
  const engine::Color before = BodyColour();
  // Kept just as an address to compare with. It must not be dereferenced after the equip, when the
  // old body may be gone.
  engine::GameObject* oldBody = player->currentBody.get();
  Tap(*SkinCell(2)->btnClick);
  // No mode is set in this test, so it relies on the scripted default granting the reward at once.
  Tap(*shop->btnUnlock);
  ASSERT_TRUE(EquipShown());
  Tap(*shop->btnEquip);
  EXPECT_TRUE(Ticked(SkinCell(2)));
  EXPECT_FALSE(Ticked(SkinCell(0)));
  EXPECT_FALSE(EquipShown());
  EXPECT_FALSE(UnlockShown());
  EXPECT_EQ(ModelDataManager::INSTANCE->currentModel, Skin(2));
  EXPECT_EQ(AntiCheatPref::GetInt("equippedModel", -1), 2);
  EXPECT_NE(player->currentBody.get(), oldBody);
  // The player holds the same config object as the table, so this compares pointers and not names.
  EXPECT_EQ(player->playerModelConfig, Skin(2));
  EXPECT_NE(BodyColour(), before);
  EXPECT_EQ(BodyColour(), SkinCell(2)->icon->color);
  EXPECT_TRUE(shop->isShowing) << "the shop stays open";

  // Back to the starting skin: owned, so equip only.
  Tap(*SkinCell(0)->btnClick);
  EXPECT_FALSE(UnlockShown());
  EXPECT_TRUE(EquipShown());
  Tap(*shop->btnEquip);
  EXPECT_EQ(BodyColour(), before);
  EXPECT_EQ(AntiCheatPref::GetInt("equippedModel", -1), 0);
}

TEST_F(SkinShopTest, ReopeningShowsTheLastSelectedSkinAndKeepsTheGrid) {
  OpenShop();
  // Remembers the cell objects, so that the last line can tell a kept grid from one rebuilt with
  // the same number of cells.
  std::vector<ItemCharacter*> cells;
  for (auto& c : shop->listItemCharacter) cells.push_back(c.get());
  Tap(*SkinCell(1)->btnClick);
  int before = ads->interstitials;
  Tap(*shop->btnClose);
  world.StepSeconds(0.5);
  EXPECT_FALSE(Shown(shop));
  // Closing the shop with its button shows exactly one interstitial.
  EXPECT_EQ(ads->interstitials, before + 1);
  Tap(*gui->btnSkin);
  world.StepSeconds(0.4);
  EXPECT_EQ(shop->selectedModelConfig, Skin(1));
  EXPECT_EQ(shop->textCharName->text, "Ninja");
  EXPECT_TRUE(UnlockShown());
  EXPECT_EQ(shop->grid->transform().childCount(), 3) << "built once";
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(shop->listItemCharacter[i].get(), cells[i]);
}

TEST_F(SkinShopTest, NoEquippedSkinInTheTableLeavesAnEmptyPreview) {
  // The table holds ids 0 to 2, so the saved 7 matches no skin. The current model is then null
  // instead of falling back to skin 0.
  AntiCheatPref::SetInt("equippedModel", 7);
  OpenShop();
  EXPECT_FALSE(shop->selectedModelConfig);
  EXPECT_EQ(shop->textCharName->text, "");
  EXPECT_FALSE(UnlockShown());
  EXPECT_FALSE(EquipShown());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Ticked(SkinCell(i)));
  // The buttons do nothing without a selection.
  shop->OnBtnUnlockClick();
  shop->OnBtnEquipClick();
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_FALSE(ModelDataManager::INSTANCE->currentModel);
  // Picking one brings the preview back.
  Tap(*SkinCell(0)->btnClick);
  // Skin 0 is still owned although it is not equipped, so the shop offers equip and not unlock.
  EXPECT_TRUE(EquipShown());
}

}  // namespace
}  // namespace hud_test
