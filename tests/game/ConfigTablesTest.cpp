// Configuration tables: weighted draws at their boundaries, lookups, and the shipped tables.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "game/logic/GameManager.h"
#include "game/logic/config/MiniGameConfigManager.h"
#include "game/logic/config/PetConfigManager.h"
#include "game/logic/config/PetSpawn.h"
#include "game/logic/config/PlayerConfigManager.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/config/WeaponConfigManager.h"
#include "support/TestWorld.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Random;

namespace {

// Builds a pet with one coin rate per variant by default. Without prefabs it has to use the map's
// default template.
std::shared_ptr<PetConfig> Pet(int id, PetType type, std::vector<int64_t> coins = {1, 2, 4, 8},
                               std::vector<std::string> prefabs = {}) {
  auto c = std::make_shared<PetConfig>();
  c->id = id;
  c->name = "pet" + std::to_string(id);
  c->type = type;
  c->listCoinPerSecond = std::move(coins);
  c->listPrefab = std::move(prefabs);
  return c;
}

class ConfigTest : public testing_support::WorldTest {
 protected:
  // Values left in the script by a failed test would otherwise feed the draws of the next one.
  void TearDown() override { Random::ClearScript(); }
};

// The scripted draw r decides the result; warns tells whether the fallback was taken and logged.
struct TypeDrawCase {
  std::vector<PetSpawnConfig> table;
  double r;
  PetType expected;
  bool warns;
};

// The draw adds up the weights in table order and takes the first entry whose running sum reaches
// r. With 50 and 50, r = 50 is reached by COMMON already, while 50.0001 needs the second entry.
TEST_F(ConfigTest, TypeDrawGoesToTheEarlierEntryOnABoundary) {
  // In the last case the running sums are -5 and -3, so neither reaches 0 and the first entry is
  // returned with a warning.
  const std::vector<TypeDrawCase> cases = {
      {{{PetType::COMMON, 50}, {PetType::RARE, 50}}, 50.0, PetType::COMMON, false},
      {{{PetType::COMMON, 50}, {PetType::RARE, 50}}, 50.0001, PetType::RARE, false},
      {{{PetType::COMMON, 50}, {PetType::RARE, 50}}, 0.0, PetType::COMMON, false},
      {{{PetType::COMMON, 50}, {PetType::RARE, 50}}, 100.0, PetType::RARE, false},
      // All weights 0: r = 0 falls on the first entry, no fallback.
      {{{PetType::EPIC, 0}, {PetType::RARE, 0}}, 0.0, PetType::EPIC, false},
      // A weight-0 entry later in the table never wins.
      {{{PetType::COMMON, 10}, {PetType::GOD, 0}, {PetType::RARE, 10}}, 10.5, PetType::RARE, false},
      // The running sum ends below r: fallback to the first entry with the warning.
      {{{PetType::RARE, -5}, {PetType::COMMON, 2}}, 0.0, PetType::RARE, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    // A new manager for each case, so no table carries over.
    PetConfigManager m;
    m.listPetSpawnConfig = c.table;
    LogCapture log;
    Random::Script({c.r});
    auto got = m.GetRandomPetTypeByPercent();
    ASSERT_TRUE(got.has_value()) << "case " << i;
    EXPECT_EQ(*got, c.expected) << "case " << i;
    EXPECT_EQ(log.Contains("PetType random failed, returning first type as fallback.", LogLevel::Warning), c.warns)
        << "case " << i;
    // Exactly one value is drawn whichever way the case ends, fallback included.
    EXPECT_EQ(Random::scriptRemaining(), 0u) << "case " << i;
  }
}

TEST_F(ConfigTest, VariantDrawAndItsFallback) {
  PetConfigManager m;
  m.listPetVariantSpawnConfig = {{PetVariant::NORMAL, 80}, {PetVariant::GOLD, 15}, {PetVariant::RED, 5}};
  // The running sums are 80, 95 and 100, so 80.0 is still NORMAL, 95.0 is still GOLD, and 95.01 is
  // the first to reach RED.
  Random::Script({80.0, 80.5, 95.0, 95.01});
  EXPECT_EQ(m.GetRandomPetVariantByPercent(), PetVariant::NORMAL);
  EXPECT_EQ(m.GetRandomPetVariantByPercent(), PetVariant::GOLD);
  EXPECT_EQ(m.GetRandomPetVariantByPercent(), PetVariant::GOLD);
  EXPECT_EQ(m.GetRandomPetVariantByPercent(), PetVariant::RED);

  PetConfigManager empty;
  LogCapture log;
  // An empty variant table falls back to NORMAL with a warning, whereas an empty rarity table
  // gives no pet at all.
  EXPECT_EQ(empty.GetRandomPetVariantByPercent(), PetVariant::NORMAL);
  EXPECT_TRUE(log.Contains("PetVariant random failed, returning Normal as fallback.", LogLevel::Warning));
}

TEST_F(ConfigTest, RandomPetSpawnDrawsTypeThenIndexThenVariant) {
  PetConfigManager m;
  m.listPetConfig = {Pet(1, PetType::COMMON), Pet(2, PetType::RARE), Pet(3, PetType::COMMON), Pet(4, PetType::COMMON)};
  m.listPetSpawnConfig = {{PetType::COMMON, 60}, {PetType::RARE, 40}};
  m.listPetVariantSpawnConfig = {{PetVariant::NORMAL, 50}, {PetVariant::DIAMOND, 50}};
  // type r=10 -> COMMON; index 2 of [1, 3, 4] -> pet 4; variant r=70 -> DIAMOND.
  Random::Script({10.0, 2.0, 70.0});
  // The three scripted values are used up in this order, so drawing the variant before the index
  // would give another pet.
  auto spawn = m.GetRandomPetSpawn();
  ASSERT_TRUE(spawn);
  // The index counts only pets of the drawn rarity, not places in the whole table.
  EXPECT_EQ(spawn->config->id, 4);
  EXPECT_EQ(spawn->variant, PetVariant::DIAMOND);
  EXPECT_EQ(Random::scriptRemaining(), 0u);
}

TEST_F(ConfigTest, RarityWithoutPetsGivesNoneAndDrawsNoVariant) {
  PetConfigManager m;
  m.listPetConfig = {Pet(1, PetType::COMMON)};
  // MYTHIC has a weight but no pet. The running sums are 1 and 2, so the scripted 2.0 lands on it.
  m.listPetSpawnConfig = {{PetType::COMMON, 1}, {PetType::MYTHIC, 1}};
  m.listPetVariantSpawnConfig = {{PetVariant::NORMAL, 1}};
  LogCapture log;
  uint64_t before = Random::draws();
  Random::Script({2.0});
  EXPECT_FALSE(m.GetRandomPetSpawn());
  // Only the rarity was drawn: with no candidates, neither the index nor the variant takes a
  // value.
  EXPECT_EQ(Random::draws() - before, 1u);
  EXPECT_TRUE(log.Contains("No PetConfig found for type MYTHIC", LogLevel::Warning));

  Random::ClearScript();
  // The red path picks from the same kind of candidate list and must report an empty one in the
  // same way.
  EXPECT_FALSE(m.GetRandomPetSpawnRedByPetType(PetType::SECRET));
  EXPECT_TRUE(log.Contains("No PetConfig found for type SECRET", LogLevel::Warning));
}

TEST_F(ConfigTest, EmptyRarityTableGivesNoneWithoutDrawing) {
  PetConfigManager m;
  m.listPetConfig = {Pet(1, PetType::COMMON)};
  LogCapture log;
  uint64_t before = Random::draws();
  // With no entries there is no first one to fall back to, so the result is empty, unlike a table
  // whose weights are all zero.
  EXPECT_FALSE(m.GetRandomPetTypeByPercent().has_value());
  EXPECT_FALSE(m.GetRandomPetSpawn());
  EXPECT_EQ(Random::draws(), before);
  // One warning for each call. GetRandomPetSpawn passes the missing rarity on without adding a
  // second warning of its own.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(ConfigTest, RedPetOfARarityTakesOnlyTheIndexDraw) {
  PetConfigManager m;
  m.listPetConfig = {Pet(1, PetType::EPIC), Pet(2, PetType::COMMON), Pet(3, PetType::EPIC)};
  uint64_t before = Random::draws();
  // The EPIC pets are 1 and 3, so index 1 is pet 3.
  Random::Script({1.0});
  auto spawn = m.GetRandomPetSpawnRedByPetType(PetType::EPIC);
  ASSERT_TRUE(spawn);
  EXPECT_EQ(spawn->config->id, 3);
  EXPECT_EQ(spawn->variant, PetVariant::RED);
  // Rarity and variant are both given, so the index is the only thing left to chance.
  EXPECT_EQ(Random::draws() - before, 1u);
}

TEST_F(ConfigTest, GetPetSpawnByIdAndVariant) {
  PetConfigManager m;
  m.listPetConfig = {Pet(7, PetType::LEGENDARY)};
  // An unknown id gives no spawn; callers must check the result before using it.
  EXPECT_FALSE(m.GetPetSpawn(8, PetVariant::NORMAL));
  auto red = m.GetPetSpawn(7, PetVariant::RED);
  ASSERT_TRUE(red);
  EXPECT_EQ(red->config->id, 7);
  EXPECT_EQ(red->variant, PetVariant::RED);
  // A saved variant outside the enum leaves the slot empty, like an unknown id.
  EXPECT_FALSE(m.GetPetSpawn(7, static_cast<PetVariant>(7)));
  EXPECT_FALSE(m.GetPetSpawn(7, static_cast<PetVariant>(-1)));
}

TEST_F(ConfigTest, CoinPerSecondByVariantAndShortLists) {
  // The variant serves as the index into the coin list: GOLD is at index 1, which holds 6.
  PetSpawn gold(Pet(1, PetType::COMMON, {3, 6, 12, 24}), PetVariant::GOLD);
  EXPECT_EQ(gold.GetCoinPerSecond(), 6);
  // RED lies beyond a list of two. It earns 0 with a warning and does not borrow the last rate,
  // while a short prefab list does fall back to its last entry.
  PetSpawn red(Pet(2, PetType::COMMON, {3, 6}), PetVariant::RED);
  LogCapture log;
  EXPECT_EQ(red.GetCoinPerSecond(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(ConfigTest, PrefabFallsBackToTheLastTemplateThenToTheMapDefault) {
  // Only two templates are listed, and DIAMOND's index lies past both, so it takes "B".
  PetSpawn diamond(Pet(1, PetType::COMMON, {1, 2, 3, 4}, {"A", "B"}), PetVariant::DIAMOND);
  EXPECT_EQ(diamond.GetPrefab().name, "B");
  PetSpawn normal(Pet(1, PetType::COMMON, {1, 2, 3, 4}, {"A", "B"}), PetVariant::NORMAL);
  EXPECT_EQ(normal.GetPrefab().name, "A");

  // A spawn holds no link to its map, so the default template has to come through the GameManager
  // and its current map config. The whole chain is built by hand here.
  auto* go = engine::GameObject::Create("GameManager");
  auto* gm = go->AddComponent<GameManager>();
  gm->miniGameConfig = std::make_shared<MiniGameConfig>();
  gm->miniGameConfig->petConfigManager = std::make_shared<PetConfigManager>();
  gm->miniGameConfig->petConfigManager->petDefaultPrefab = {"PetBody_Default"};
  PetSpawn bare(Pet(2, PetType::RARE), PetVariant::GOLD);
  EXPECT_EQ(bare.GetPrefab().name, "PetBody_Default");
}

TEST_F(ConfigTest, RebirthLookups) {
  RebirthConfigManager m;
  // Id 1 appears twice on purpose, to fix which of two equal entries a lookup returns.
  for (int id : {0, 1, 1, 2}) {
    auto r = std::make_shared<RebirthConfig>();
    r->id = id;
    // The size is read before the entry is added, so the values run 100, 200, 300, 400 and the two
    // entries with id 1 differ.
    r->coinStart = 100 * (static_cast<int64_t>(m.listRebirth.size()) + 1);
    m.listRebirth.push_back(r);
  }
  // The first match wins.
  EXPECT_EQ(m.GetRibirth(1), m.listRebirth[1]);
  EXPECT_FALSE(m.GetRibirth(5));
  // The entry after the first of two equal ids.
  EXPECT_EQ(m.GetNextRebirth(1), m.listRebirth[2]);
  // The last entry has no successor, and an unknown id has none either; both give null.
  EXPECT_FALSE(m.GetNextRebirth(2));
  EXPECT_FALSE(m.GetNextRebirth(9));
}

TEST_F(ConfigTest, RebirthTableCheckNamesTheFirstBadEntry) {
  RebirthConfigManager m;
  // Each id has to equal its place in the table. Entries 2 and 3 both break this, but the check
  // stops at the first, hence the single error below.
  for (int id : {0, 1, 3, 4}) {
    auto r = std::make_shared<RebirthConfig>();
    r->id = id;
    m.listRebirth.push_back(r);
  }
  LogCapture log;
  EXPECT_FALSE(m.Validate());
  EXPECT_TRUE(log.Contains("Rebirth table: entry 2 has id 3, expected 2", LogLevel::Error));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  // Both entries have to be put right before the check passes.
  m.listRebirth[2]->id = 2;
  m.listRebirth[3]->id = 3;
  EXPECT_TRUE(m.Validate());
}

TEST_F(ConfigTest, EmptyTablesGiveNoneWithAWarning) {
  LogCapture log;
  EXPECT_FALSE(RebirthConfigManager{}.GetRandomRebirth());
  EXPECT_FALSE(WeaponConfigManager{}.GetRandomWeaponConfig());
  EXPECT_FALSE(PlayerConfigManager{}.GetRandomModel());
  // Three lookups on empty tables but two warnings: one of them returns null without logging.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(ConfigTest, WeaponAndSkinLists) {
  WeaponConfigManager w;
  // The ids are out of order so that the checks below can tell table order from sorted order.
  for (int id : {3, 1, 2}) {
    auto c = std::make_shared<WeaponConfig>();
    c->id = id;
    w.listWeapon.push_back(c);
  }
  EXPECT_TRUE(w.GetListDefault().empty());
  // The flags are set from back to front, yet the defaults come back in table order: 3, then 2.
  w.listWeapon[2]->isDefault = true;
  w.listWeapon[0]->isDefault = true;
  auto defaults = w.GetListDefault();
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[0]->id, 3);
  EXPECT_EQ(defaults[1]->id, 2);
  // The result follows the requested ids, not the table: a repeated id gives a repeated entry and
  // the unknown 9 is left out. The list may thus be shorter than the request, and positions need
  // not match.
  auto byId = w.GetListByListId({2, 9, 2, 1});
  ASSERT_EQ(byId.size(), 3u);
  EXPECT_EQ(byId[0]->id, 2);
  EXPECT_EQ(byId[1]->id, 2);
  EXPECT_EQ(byId[2]->id, 1);

  PlayerConfigManager p;
  auto skin = std::make_shared<PlayerModelConfig>();
  skin->id = 4;
  p.listModel = {skin};
  // Skins follow the same rules: 4 counts twice and 5 is dropped.
  EXPECT_EQ(p.GetListById({4, 5, 4}).size(), 2u);
}

TEST_F(ConfigTest, WeaponCountsAndLifetimesOutOfBoundsAreClampedWithOneError) {
  // The count is clamped to 0 through 100, and 0 itself is valid. The two lifetimes are judged as
  // a pair: if either is out of bounds, or the minimum is above the maximum, both return to 30 and
  // 60. So 40 and 10 are not swapped.
  struct Case {
    const char* json;
    int count;
    int64_t minLife, maxLife;
    bool error;
  } cases[] = {
      {R"({"numWeaponInMap":7,"minIntervalTimeChangeWeapon":5,"maxIntervalTimeChangeWeapon":9})", 7, 5, 9, false},
      {R"({"numWeaponInMap":1000000})", 100, 30, 60, true},  // once hung the map for minutes
      {R"({"numWeaponInMap":-3})", 0, 30, 60, true},
      {R"({"numWeaponInMap":0})", 0, 30, 60, false},
      {R"({"minIntervalTimeChangeWeapon":0,"maxIntervalTimeChangeWeapon":0})", 5, 30, 60, true},
      {R"({"minIntervalTimeChangeWeapon":40,"maxIntervalTimeChangeWeapon":10})", 5, 30, 60, true},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    auto w = WeaponConfigManager::FromJson(c.json);
    // Numbers out of bounds do not reject the table; it loads with corrected values.
    ASSERT_TRUE(w) << c.json;
    EXPECT_EQ(w->numWeaponInMap, c.count) << c.json;
    EXPECT_EQ(w->minIntervalTimeChangeWeapon, c.minLife) << c.json;
    EXPECT_EQ(w->maxIntervalTimeChangeWeapon, c.maxLife) << c.json;
    // One error per bad table, even when both lifetimes are wrong.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1u : 0u) << c.json;
  }
}

TEST_F(ConfigTest, MissingMembersKeepTheirDefaults) {
  // The unknown member is skipped without failing the load, so a table may carry fields this code
  // does not read.
  auto w = WeaponConfigManager::FromJson(R"({"listWeapon":[{"id":2,"unknown":"x"}]})");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->listWeapon.size(), 1u);
  EXPECT_EQ(w->numWeaponInMap, 5);
  EXPECT_EQ(w->listWeapon[0]->id, 2);
  EXPECT_FLOAT_EQ(w->listWeapon[0]->force, 5.f);
  EXPECT_FLOAT_EQ(w->listWeapon[0]->timeEnableColl, 0.3f);
  auto r = RebirthConfigManager::FromJson(R"({"listRebirth":[{"id":0}]})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->timeLockDoorRewarded, 600);
  // A missing nested object stays null instead of being filled with defaults, so users of goal,
  // and of petConfigManager below, have to check for it.
  EXPECT_FALSE(r->listRebirth[0]->goal);
  EXPECT_EQ(r->listRebirth[0]->coinStart, 100);
  EXPECT_EQ(r->listRebirth[0]->timeLockDoor, 60);
  auto maps = MiniGameConfigManager::FromJson(R"({"listMiniGame":[{"name":"x"}]})");
  ASSERT_TRUE(maps);
  EXPECT_TRUE(maps->listMiniGame[0]->enable);
  EXPECT_FALSE(maps->listMiniGame[0]->petConfigManager);
  EXPECT_EQ(maps->listMiniGame[0]->online, 1000);
  EXPECT_EQ(maps->listMiniGame[0]->prefixPref, "");

  LogCapture log;
  // A member of the wrong type is treated more strictly than a missing one: the whole table is
  // refused and null is returned, with one error.
  EXPECT_FALSE(WeaponConfigManager::FromJson(R"({"listWeapon":[{"force":"strong"}]})"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// The designer tables that ship with the game.
TEST_F(ConfigTest, ShippedTablesHoldWhatTheGameNeeds) {
  // The tables are read from the source tree at the path the build passes in.
  engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
  LogCapture log;
  auto maps = MiniGameConfigManager::Load("config/MiniGameConfigManager");
  auto rebirth = RebirthConfigManager::Load("config/RebirthConfigManager");
  auto weapons = WeaponConfigManager::Load("config/WeaponConfigManager");
  auto skins = PlayerConfigManager::Load("config/PlayerConfigManager");
  // Everything below dereferences these four, so the test has to stop here if one did not load.
  ASSERT_TRUE(maps && rebirth && weapons && skins);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  std::vector<std::shared_ptr<MiniGameConfig>> playable;
  int comingSoon = 0;
  for (auto& m : maps->listMiniGame) {
    if (m->commingSoon) ++comingSoon;
    else playable.push_back(m);
  }
  ASSERT_EQ(playable.size(), 2u);
  EXPECT_EQ(comingSoon, 1);
  EXPECT_NE(playable[0]->prefixPref, playable[1]->prefixPref);
  // The pointers are compared: each playable map needs a pet table object of its own.
  EXPECT_NE(playable[0]->petConfigManager, playable[1]->petConfigManager);

  // The ids are checked first because the comparisons below rely on the table's order.
  ASSERT_TRUE(rebirth->Validate());
  ASSERT_GE(rebirth->listRebirth.size(), 8u);
  // Each rebirth must be strictly better and strictly harder than the one before it; equal
  // neighbours fail.
  for (size_t i = 1; i < rebirth->listRebirth.size(); ++i) {
    const auto& a = *rebirth->listRebirth[i - 1];
    const auto& b = *rebirth->listRebirth[i];
    EXPECT_GT(b.ratioCoin, a.ratioCoin);
    EXPECT_GT(b.coinStart, a.coinStart);
    // A goal may be null after loading, so it is checked before its target is read.
    ASSERT_TRUE(a.goal && b.goal);
    EXPECT_GT(b.goal->coinTarget, a.goal->coinTarget);
  }
  EXPECT_FALSE(weapons->GetListDefault().empty());

  for (auto& m : playable) {
    auto& pets = *m->petConfigManager;
    std::set<int> rarities, ids;
    // If a map had no COMMON pet, this would keep its huge start value and fail the price check
    // below.
    int64_t cheapest = INT64_MAX;
    for (auto& p : pets.listPetConfig) {
      rarities.insert(static_cast<int>(p->type));
      // The second member of insert's result is false when the id was already in the set.
      EXPECT_TRUE(ids.insert(p->id).second) << "duplicate pet id " << p->id;
      // One rate for each variant; a shorter list would leave some variant earning 0.
      ASSERT_EQ(p->listCoinPerSecond.size(), 4u);
      for (size_t v = 1; v < 4; ++v) EXPECT_GT(p->listCoinPerSecond[v], p->listCoinPerSecond[v - 1]);
      if (p->type == PetType::COMMON) cheapest = std::min(cheapest, p->buyPrice);
    }
    EXPECT_EQ(rarities, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    // A new player must be able to afford at least one pet with the coins of the first rebirth.
    EXPECT_LE(cheapest, rebirth->listRebirth[0]->coinStart);
    ASSERT_FALSE(pets.listPetSpawnConfig.empty());
    // The rarity draw falls back to the first entry, so that entry must be COMMON and no other may
    // outweigh it; ties are allowed.
    EXPECT_EQ(pets.listPetSpawnConfig.front().type, PetType::COMMON);
    for (auto& s : pets.listPetSpawnConfig) EXPECT_LE(s.percent, pets.listPetSpawnConfig.front().percent);
  }
}

}  // namespace
