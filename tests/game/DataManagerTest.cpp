// Economy and save data: what the managers read at set-up and write at each change.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/data/ModelDataManager.h"
#include "game/logic/ui/GameGUI.h"
#include "sdk/RemoteConfig.h"
#include "support/TestWorld.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

// Builds a table of the first n levels: level i has id i, ratioCoin 1 + i and coinStart starts[i].
// Levels(4) therefore ends at id 3 with coinStart 5000. The array has five entries, so n must not
// exceed 5.
std::shared_ptr<RebirthConfigManager> Levels(int n) {
  auto m = std::make_shared<RebirthConfigManager>();
  const int64_t starts[] = {100, 250, 1000, 5000, 20000};
  for (int i = 0; i < n; ++i) {
    auto r = std::make_shared<RebirthConfig>();
    r->id = i;
    r->ratioCoin = 1.f + i;
    r->coinStart = starts[i];
    m->listRebirth.push_back(r);
  }
  return m;
}

std::shared_ptr<PlayerConfigManager> Skins() {
  auto m = std::make_shared<PlayerConfigManager>();
  for (int i = 0; i < 3; ++i) {
    auto s = std::make_shared<PlayerModelConfig>();
    s->id = i;
    m->listModel.push_back(s);
  }
  return m;
}

// Names without the map prefix, which the test puts in front. The collected count has the level id
// in its name, so the entry for level 0 is the one a first launch would touch.
const char* kEncryptedNames[] = {"rebirth", "coin", "collected_coin_rebirth_0", "listSlotUnlock", "myRoom",
                                 "equippedModel", "myModel", "rated", "mapId"};

// AntiCheatPref::prefix and RemoteConfig::CONFIG are static and outlive a test, so both are set
// before each test and put back after it. A test must store its saved values before calling Make,
// because the managers read them while they are being created.
class DataManagerTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    AntiCheatPref::prefix = "garden_";
    Orvane::RemoteConfig::CONFIG.reset();
  }
  void TearDown() override {
    AntiCheatPref::prefix = "anticheat_";
    Orvane::RemoteConfig::CONFIG.reset();
  }

  // The managers as the map template makes them: tables set before their creation step.
  DataManager* Make(int levels = 4) {
    auto table = Levels(levels);
    auto skins = Skins();
    // The tables are assigned inside the callback because the managers read them during set-up,
    // and set-up is finished when Instantiate returns: the tests use currentRebirth at once. Both
    // managers get the same skins object, so they share the same records.
    auto* root = engine::Instantiate([&](engine::Transform* parent) {
      auto* go = engine::GameObject::Create("Managers", parent);
      auto* dm = go->AddComponent<DataManager>();
      dm->rebirthConfigManager = table;
      dm->playerConfigManager = skins;
      auto* mm = go->AddComponent<ModelDataManager>();
      mm->playerConfigManager = skins;
      return go;
    });
    return root->GetComponent<DataManager>();
  }

  // Links a text label to the GUI through viewCoin and textTrophy, the path by which a coin change
  // reaches the screen. The tests call it before Make, so the label is in place by the time the
  // managers change the coin.
  engine::Text* AddCoinLabel() {
    auto* go = engine::GameObject::Create("HUD");
    auto* gui = go->AddComponent<GameGUI>();
    auto* view = go->AddComponent<ViewCoin>();
    auto* label = go->AddComponent<engine::Text>();
    view->textTrophy = label;
    gui->viewCoin = view;
    return label;
  }
};

TEST_F(DataManagerTest, FirstLaunchReadsDefaultsAndStoresNothing) {
  auto* dm = Make();
  auto* mm = ModelDataManager::INSTANCE.get();
  ASSERT_EQ(DataManager::INSTANCE.get(), dm);
  ASSERT_TRUE(mm);
  ASSERT_TRUE(dm->currentRebirth);
  EXPECT_EQ(dm->currentRebirth->id, 0);
  EXPECT_EQ(dm->currentCoin, 100);
  EXPECT_EQ(dm->collectedCoin, 0);
  // Slots 0 to 3 are open by default, and this default stays in memory until a further slot is
  // unlocked.
  EXPECT_EQ(dm->listSlotUnlock, (std::vector<int>{0, 1, 2, 3}));
  for (int id : {0, 1, 2, 3}) EXPECT_TRUE(dm->IsSlotUnlock(id));
  EXPECT_FALSE(dm->IsSlotUnlock(4));
  EXPECT_EQ(mm->listModelUnlockedId, std::vector<int>{0});
  ASSERT_TRUE(mm->currentModel);
  EXPECT_EQ(mm->currentModel->id, 0);
  EXPECT_TRUE(mm->IsEquipped(mm->playerConfigManager->GetModel(0)));
  EXPECT_TRUE(mm->IsUnlocked(mm->playerConfigManager->GetModel(0)));
  // Runs a few frames first, so that a write put off to a later frame would be caught as well.
  world.Step(3);
  for (const char* name : kEncryptedNames) {
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string("garden_") + name)) << name;
  }
}

TEST_F(DataManagerTest, FullSlotSwitchUnlocksEverySlotAndStoresNothing) {
  Orvane::RemoteConfig::CONFIG = std::make_shared<Orvane::RemoteConfig>();
  Orvane::RemoteConfig::CONFIG->enableFullSlot = true;
  auto* dm = Make();
  // The default list holds only 0 to 3, so ids 5, 9 and 42 can be unlocked only through the
  // switch. The list itself must not be saved, or the slots would stay open after the switch is
  // turned off.
  for (int id : {0, 5, 9, 42}) EXPECT_TRUE(dm->IsSlotUnlock(id));
  EXPECT_FALSE(PlayerPrefs::HasKey("garden_listSlotUnlock"));
}

TEST_F(DataManagerTest, UnlockSlotSavesTheWholeListOnce) {
  auto* dm = Make();
  // Slot 2 is already in the default list, so this call changes nothing and must not create the
  // key.
  dm->UnlockSlot(2);
  EXPECT_FALSE(PlayerPrefs::HasKey("garden_listSlotUnlock"));
  dm->UnlockSlot(7);
  // Compares the raw stored text. A round trip through AntiCheatPref would still pass if writing
  // and reading changed together, while saves already on a device became unreadable.
  EXPECT_EQ(PlayerPrefs::GetString("garden_listSlotUnlock"), "0rId5eUJzZRN6975KTy7wA==");  // [0,1,2,3,7]
  EXPECT_TRUE(dm->IsSlotUnlock(7));
  // A repeated unlock must not add a second 7 to the list.
  dm->UnlockSlot(7);
  EXPECT_EQ(AntiCheatPref::GetList<int>("listSlotUnlock"), (std::vector<int>{0, 1, 2, 3, 7}));
}

TEST_F(DataManagerTest, SavedUnlockedSlotsReplaceTheDefault) {
  // The saved list is used instead of the default and not merged with it: slot 1 is in the default
  // but not in [0,3], so it ends up locked.
  PlayerPrefs::SetString("garden_listSlotUnlock", "bzAsy2c/JSY=");  // [0,3]
  auto* dm = Make();
  EXPECT_EQ(dm->listSlotUnlock, (std::vector<int>{0, 3}));
  EXPECT_FALSE(dm->IsSlotUnlock(1));
}

// The first two fields are the arguments of UpdateCoin. The last two are the values expected
// afterwards, starting from 1000 coins and a collected count of 0.
struct CoinCase {
  int64_t dCoin;
  bool fromSlot;
  int64_t coin;
  int64_t collected;
};

// The balance takes every change, while the collected count takes only gains that come from a
// slot. Slot income of 500 gives 1500 and 500; a slot change of -300 gives 700 and leaves the
// count at 0; 100 from elsewhere gives 1100 and also leaves it at 0.
TEST_F(DataManagerTest, UpdateCoinCountsOnlyPositiveSlotIncome) {
  const CoinCase cases[] = {
      {500, true, 1500, 500},
      {-300, true, 700, 0},
      {100, false, 1100, 0},
      {0, true, 1000, 0},
  };
  for (const auto& c : cases) {
    // Each case saves its coin, so without this the second round would start from 1500 and not
    // from level 2's 1000.
    engine::PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("garden_rebirth", "7MivvRqbXHk=");  // 2
    auto* dm = Make();
    ASSERT_EQ(dm->currentRebirth->id, 2);
    ASSERT_EQ(dm->currentCoin, 1000);  // level 2's coinStart
    dm->UpdateCoin(c.dCoin, c.fromSlot);
    EXPECT_EQ(dm->currentCoin, c.coin) << c.dCoin;
    EXPECT_EQ(dm->collectedCoin, c.collected) << c.dCoin;
    // The default of -1 tells a missing key from a stored balance.
    EXPECT_EQ(AntiCheatPref::GetLong("coin", -1), c.coin) << c.dCoin;
    // The count is written only when it grows, so the other three cases must leave its key absent.
    EXPECT_EQ(PlayerPrefs::HasKey("garden_collected_coin_rebirth_2"), c.collected != 0) << c.dCoin;
    if (c.collected) {
      EXPECT_EQ(AntiCheatPref::GetLong("collected_coin_rebirth_2", -1), c.collected);
    }
    // Removes this round's managers and runs a frame before the next round makes new ones.
    engine::Destroy(&dm->gameObject());
    world.Step();
  }
}

TEST_F(DataManagerTest, UpdateCoinRefreshesTheCoinLabel) {
  auto* label = AddCoinLabel();
  auto* dm = Make();
  // 100 at the start plus 1400 makes 1500, which the label shows shortened.
  dm->UpdateCoin(1400, false);
  EXPECT_EQ(label->text, "1.5K");
}

TEST_F(DataManagerTest, CoinSumsSaturate) {
  // Both values sit so close to the limit that adding 10 would overflow, which is undefined for
  // signed integers in C++. The sums must stop at LLONG_MAX, in memory and in the saved coin.
  AntiCheatPref::SetLong("coin", LLONG_MAX - 5);
  AntiCheatPref::SetLong("collected_coin_rebirth_0", LLONG_MAX - 1);
  auto* dm = Make();
  dm->UpdateCoin(10, true);
  EXPECT_EQ(dm->currentCoin, LLONG_MAX);
  EXPECT_EQ(dm->collectedCoin, LLONG_MAX);
  EXPECT_EQ(AntiCheatPref::GetLong("coin", 0), LLONG_MAX);
}

// Going from level 1 to level 2 replaces the balance with the new level's coinStart: 987654
// becomes 1000, with nothing carried over. The collected count starts again under the new level's
// own key.
TEST_F(DataManagerTest, RebirthMovesToTheNextLevelAndSavesIt) {
  AntiCheatPref::SetInt("rebirth", 1);
  AntiCheatPref::SetLong("coin", 987654);
  AntiCheatPref::SetLong("collected_coin_rebirth_1", 4444);
  auto* label = AddCoinLabel();
  auto* dm = Make();
  ASSERT_EQ(dm->collectedCoin, 4444);
  // Unlocked before the rebirth to show that slots survive it.
  dm->UnlockSlot(6);
  dm->Rebirth();
  EXPECT_EQ(dm->currentRebirth->id, 2);
  EXPECT_EQ(dm->currentCoin, 1000);
  EXPECT_EQ(dm->collectedCoin, 0);
  EXPECT_EQ(label->text, "1K");
  EXPECT_EQ(PlayerPrefs::GetString("garden_rebirth"), "7MivvRqbXHk=");                   // 2
  // Rebirth stores the zero explicitly, whereas UpdateCoin leaves the key absent while nothing has
  // been collected.
  EXPECT_EQ(PlayerPrefs::GetString("garden_collected_coin_rebirth_2"), "UisiUMoWAF4=");  // 0
  EXPECT_EQ(AntiCheatPref::GetLong("coin", 0), 1000);
  // Earlier levels' counts and the unlocked slots stay.
  EXPECT_EQ(AntiCheatPref::GetLong("collected_coin_rebirth_1", 0), 4444);
  EXPECT_TRUE(dm->IsSlotUnlock(6));
}

TEST_F(DataManagerTest, RebirthOnTheLastLevelChangesNothing) {
  AntiCheatPref::SetInt("rebirth", 3);
  auto* dm = Make(4);
  // Slot income of 50 on level 3's 5000 gives 5050 and a count of 50, so any reset by Rebirth
  // would show.
  dm->UpdateCoin(50, true);
  std::string coinBefore = PlayerPrefs::GetString("garden_coin");
  // Capture starts after set-up, so the single error line counted below comes from Rebirth.
  LogCapture log;
  dm->Rebirth();
  EXPECT_EQ(dm->currentRebirth->id, 3);
  EXPECT_EQ(dm->currentCoin, 5050);
  EXPECT_EQ(dm->collectedCoin, 50);
  EXPECT_EQ(PlayerPrefs::GetString("garden_coin"), coinBefore);
  EXPECT_FALSE(PlayerPrefs::HasKey("garden_collected_coin_rebirth_4"));
  EXPECT_EQ(AntiCheatPref::GetInt("rebirth", -1), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// With 7 saved and ids 0 to 3 in the table, the highest level below the saved one is used. The
// collected count is then read from level 3's key, and the balance is its coinStart because no
// coin was saved.
TEST_F(DataManagerTest, SavedLevelMissingFromTheTableFallsBackBelowIt) {
  AntiCheatPref::SetInt("rebirth", 7);
  AntiCheatPref::SetLong("collected_coin_rebirth_3", 33);
  std::string stored = PlayerPrefs::GetString("garden_rebirth");
  LogCapture log;
  auto* dm = Make(4);
  ASSERT_TRUE(dm->currentRebirth);
  EXPECT_EQ(dm->currentRebirth->id, 3);
  EXPECT_EQ(dm->collectedCoin, 33);
  EXPECT_EQ(dm->currentCoin, 5000);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  // Set-up must leave the saved 7 as it is and only work with level 3 in memory.
  EXPECT_EQ(PlayerPrefs::GetString("garden_rebirth"), stored);
  // Income is filed under the level in use, not the saved one: 33 + 7 = 40 under level 3.
  dm->UpdateCoin(7, true);
  EXPECT_EQ(AntiCheatPref::GetLong("collected_coin_rebirth_3", 0), 40);
  EXPECT_FALSE(PlayerPrefs::HasKey("garden_collected_coin_rebirth_7"));
}

TEST_F(DataManagerTest, SavedLevelBelowTheTableFallsBackToTheFirstAndRebirthsFromIt) {
  AntiCheatPref::SetInt("rebirth", -2);
  auto* dm = Make(4);
  EXPECT_EQ(dm->currentRebirth->id, 0);
  // The step up counts from the level in use: 0 becomes 1. Counting from the saved -2 would give
  // -1, which is not in the table.
  dm->Rebirth();
  EXPECT_EQ(dm->currentRebirth->id, 1);
  EXPECT_EQ(AntiCheatPref::GetInt("rebirth", -9), 1);
}

TEST_F(DataManagerTest, CollectedPetAndRoomRecord) {
  auto* dm = Make();
  dm->CollectedPet(12);
  EXPECT_EQ(AntiCheatPref::GetInt("collected_pet_12", 0), 1);
  EXPECT_TRUE(dm->IsCollectedPet(99));
  // Without a saved room the result is an empty optional, so callers must check before using it.
  EXPECT_FALSE(dm->LoadRoom(0).has_value());

  RoomData data;
  data.id = 3;
  PetSlotData slot;
  slot.hasPet = true;
  slot.petId = 12;
  slot.petVariant = PetVariant::GOLD;
  slot.currentCoin = 480;
  data.listPetSlot.push_back(slot);
  dm->UpdateRoom(data);
  EXPECT_EQ(PlayerPrefs::GetString("garden_myRoom"),
            "5/y/frM5foTcD/WFsNE2aOZzPsmd5cu/WyZ9uV2n8+nXa2we+hq7fUAeaSVgSRXg8PJycoHmyXYQyTSeJR6MQBlPcDu+siYXDbNlvrCzIec"
            "JDQw860gEqT9AH/kCAobZMGl9bQ0nC0Yq35lnF1hb+g==");
  // One record is kept under "myRoom", so whichever id is asked for, the loaded record carries its
  // own id, 3.
  for (int roomId : {0, 3, 55}) {
    auto loaded = dm->LoadRoom(roomId);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id, 3);
    ASSERT_EQ(loaded->listPetSlot.size(), 1u);
    EXPECT_EQ(loaded->listPetSlot[0].petVariant, PetVariant::GOLD);
    EXPECT_EQ(loaded->listPetSlot[0].currentCoin, 480);
  }
  // Text that cannot be parsed counts as no room and must not throw.
  AntiCheatPref::SetString("myRoom", "{not json");
  EXPECT_FALSE(dm->LoadRoom(0).has_value());
}

TEST_F(DataManagerTest, RoomRecordReadsByMemberName) {
  // Members are matched by name, so their order is free and unknown ones such as "extra" are
  // skipped. Absent ones keep their defaults: id 0, unlock true, hasPet false and variant NORMAL.
  auto r = RoomData::FromJson(R"({"listPetSlot":[{"petId":4,"hasPet":true,"extra":1},{"id":2}],"other":"x"})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, 0);
  ASSERT_EQ(r->listPetSlot.size(), 2u);
  EXPECT_EQ(r->listPetSlot[0].petId, 4);
  EXPECT_TRUE(r->listPetSlot[0].unlock);
  EXPECT_EQ(r->listPetSlot[0].petVariant, PetVariant::NORMAL);
  EXPECT_EQ(r->listPetSlot[1].id, 2);
  EXPECT_FALSE(r->listPetSlot[1].hasPet);
  // Valid JSON that is not an object is refused too.
  EXPECT_FALSE(RoomData::FromJson("[1,2]"));
  EXPECT_FALSE(RoomData::FromJson("null"));
}

TEST_F(DataManagerTest, SkinsAreSavedAtEachChange) {
  Make();
  auto* mm = ModelDataManager::INSTANCE.get();
  auto skin2 = mm->playerConfigManager->GetModel(2);
  mm->UnlockNewModel(skin2);
  // UnlockNewModel appends without looking for the id, so a second call adds a second 2, and the
  // saved list matches the one in memory.
  mm->UnlockNewModel(skin2);
  EXPECT_EQ(mm->listModelUnlockedId, (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(AntiCheatPref::GetList<int>("myModel"), (std::vector<int>{0, 2, 2}));
  mm->EquipModel(skin2);
  EXPECT_EQ(AntiCheatPref::GetInt("equippedModel", -1), 2);
  EXPECT_TRUE(mm->IsEquipped(skin2));
  // Equal id but another record is not the equipped one.
  auto copy = std::make_shared<PlayerModelConfig>(*skin2);
  // IsEquipped compares the record itself, while IsUnlocked looks up its id. A copied record is
  // therefore unlocked but not equipped.
  EXPECT_FALSE(mm->IsEquipped(copy));
  EXPECT_TRUE(mm->IsUnlocked(copy));
}

// The skin table ends at id 2, so 9 finds nothing. Unlike a missing level, a missing skin has no
// fallback, and code using currentModel must cope with null.
TEST_F(DataManagerTest, SavedSkinMissingFromTheTableLeavesNoModel) {
  AntiCheatPref::SetInt("equippedModel", 9);
  Make();
  EXPECT_FALSE(ModelDataManager::INSTANCE->currentModel);
}

TEST_F(DataManagerTest, EachMapPrefixKeepsItsOwnEconomy) {
  AntiCheatPref::SetLong("coin", 777);
  auto* garden = Make();
  EXPECT_EQ(garden->currentCoin, 777);
  // Switching the prefix makes the same names point to other keys. Nothing is saved under
  // "harbor_", so the new manager starts at 100.
  AntiCheatPref::prefix = "harbor_";
  auto* harbor = Make();
  EXPECT_EQ(harbor->currentCoin, 100);
  harbor->UpdateCoin(5, false);
  AntiCheatPref::prefix = "garden_";
  // The 5 coins were saved under the other prefix, so this map's 777 is untouched.
  EXPECT_EQ(AntiCheatPref::GetLong("coin", 0), 777);
}

}  // namespace
