// Scenes and map choice: the splash progress, the home screen's cards, the card tap and the
// game scene that creates the chosen map.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioModule.h"
#include "engine/io/PlayerPrefs.h"
#include "game/common/AntiCheatPref.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/GameManager.h"
#include "game/logic/GameScene.h"
#include "game/logic/GameScenes.h"
#include "game/logic/GameTest.h"
#include "game/logic/character/bot/BotManager.h"
#include "game/logic/SplashScene.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/home/HomeScene.h"
#include "game/logic/home/ItemMiniGame.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/OrvaneSdk.h"
#include "support/TestWorld.h"

using engine::SceneManager;

namespace {

// Reads the splash label after each frame's updates.
class LabelRecorder : public engine::Component {
 public:
  // Both members are set after AddComponent, so LateUpdate tests them first. The label belongs to
  // the splash scene and goes away with it.
  engine::Ref<engine::Text> label;
  // Not owned. It points at a vector local to the test body, so frames may be stepped only while
  // that vector lives.
  std::vector<std::string>* out = nullptr;
  void LateUpdate() override {
    // Appends on each frame even when the text has not changed, so the length of the list is also
    // a count of recorded frames.
    if (label && out) out->push_back(label->text);
  }
};

// Registers the game's scenes against the source assets and logs the build index of each scene
// that loads. The tests rely on fixed indexes: 0 is the splash, 1 the home screen, 2 the garden
// map and 3 the harbor map.
class ScenesTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
    engine::Application::SetDeveloperMode(false);
    AntiCheatPref::prefix = "anticheat_";
    // The sound manager, the SDK and the pref prefix keep their state in statics, which outlive a
    // test. Without these resets a test would start from whatever the one before it left.
    Kelmora::SoundManager::ResetForTests();
    Orvane::OrvaneSdk::ResetForTests();
    ASSERT_TRUE(GameScenes::Register());
    // The listener captures the fixture, so it must not be called once the fixture is gone.
    SceneManager::AddSceneLoadedListener([this](engine::Scene& s) { loads.push_back(s.buildIndex()); });
  }
  void TearDown() override {
    // A card tap replaces this static prefix with the map's own. Left in place, it would make a
    // later test read its keys from that map's store.
    AntiCheatPref::prefix = "anticheat_";
    Kelmora::SoundManager::ResetForTests();
    engine::Application::SetDeveloperMode(false);
  }

  // LoadScene takes effect at the end of a frame, so a step has to run before the splash can be
  // looked up. The result is null when no splash is active.
  SplashScene* StartSplash() {
    SceneManager::LoadScene(0);
    world.Step();
    return engine::FindActive<SplashScene>();
  }
  // Skips the ten second wait by filling the progress by hand; the next update then requests scene
  // 1. A failed ASSERT leaves just this helper, so the calling test goes on and its own checks
  // fail too.
  void GoHome() {
    auto* splash = StartSplash();
    ASSERT_TRUE(splash);
    splash->value = 100;
    world.Step(2);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  }
  // Looks a card up by map id rather than by its place in the list. Cards without a config are
  // passed over, and an id with no active card gives null.
  ItemMiniGame* Card(int mapId) {
    for (auto* c : world.engine().FindAllActive<ItemMiniGame>()) {
      if (c->config && c->config->id == mapId) return c;
    }
    return nullptr;
  }
  int Count(int index) const { return static_cast<int>(std::count(loads.begin(), loads.end(), index)); }

  // Build indexes in the order the scenes loaded, repeats included, so a scene requested twice is
  // visible through Count.
  std::vector<int> loads;
};

TEST_F(ScenesTest, SplashShows99Then100AndRequestsTheHomeSceneOnce) {
  auto* splash = StartSplash();
  ASSERT_TRUE(splash);
  std::vector<std::string> labels;
  auto* rec = splash->gameObject().AddComponent<LabelRecorder>();
  rec->label = splash->textPercent;
  rec->out = &labels;
  world.Step();  // the recorder starts
  // Drops the labels of the starting frame, so the list holds just the frames stepped from here
  // on.
  labels.clear();
  splash->value = 99.7f;  // + 10 x 1/60 per frame: 99.87, then 100.03
  world.Step();
  ASSERT_EQ(labels, std::vector<std::string>{"99%"});
  // The slider runs from 0 to 1: 99.867 / 100 = 0.99867, while the label cuts the same value down
  // to 99.
  EXPECT_NEAR(splash->slider->value(), 0.9987f, 1e-4f);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  world.Step();
  // The scene changes at the end of the frame, after LateUpdate, so the full label is still
  // recorded in the frame that requests the home scene.
  EXPECT_EQ(labels, (std::vector<std::string>{"99%", "100%"}));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  // Further frames would reveal a second request, which the active scene's index alone could not
  // show.
  world.Step(5);
  EXPECT_EQ(Count(1), 1);
}

TEST_F(ScenesTest, SplashCapsItsLabelAt100) {
  auto* splash = StartSplash();
  std::vector<std::string> labels;
  auto* rec = splash->gameObject().AddComponent<LabelRecorder>();
  rec->label = splash->textPercent;
  rec->out = &labels;
  world.Step();
  labels.clear();
  // Far past the end: without the cap the label would read 250%.
  splash->value = 250;
  world.Step();
  EXPECT_EQ(labels, std::vector<std::string>{"100%"});
}

// At 10 points per second and 60 frames per second, 100 points take 600 frames. After 590 the bar
// is near 98.5, and 12 more carry it past 100. The margin on both sides absorbs the frame used by
// StartSplash and float rounding.
TEST_F(ScenesTest, SplashTakesTenSecondsAtTheDefaultSpeed) {
  StartSplash();
  world.Step(590);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  world.Step(12);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(Count(1), 1);
}

TEST_F(ScenesTest, HomeListsTheCardsWithTheirMarks) {
  GoHome();
  auto* garden = Card(0);
  auto* harbor = Card(1);
  auto* sky = Card(2);
  ASSERT_TRUE(garden && harbor && sky);
  EXPECT_EQ(garden->textName->text, "GARDEN HEIST");
  EXPECT_EQ(garden->imgIcon->sprite, "map_garden");
  EXPECT_TRUE(garden->iconHot->activeSelf());
  EXPECT_FALSE(garden->iconNew->activeSelf());
  EXPECT_TRUE(harbor->iconNew->activeSelf());
  EXPECT_FALSE(garden->commingSoon->activeSelf());
  EXPECT_TRUE(sky->commingSoon->activeSelf());
  // A coming soon card hides its player count, since nobody can be in that map.
  EXPECT_FALSE(sky->textOnline->gameObject().activeSelf());
  EXPECT_TRUE(garden->textOnline->gameObject().activeSelf());
  // 1200 to 1300 players, grouped with a dot.
  std::string online = garden->textOnline->text;
  // The length is asserted first because the index and the substr below need it. For "1.234" the
  // parts "1" and "234" join to 1234.
  ASSERT_EQ(online.size(), 5u);
  EXPECT_EQ(online[1], '.');
  int n = std::stoi(online.substr(0, 1) + online.substr(2));
  EXPECT_GE(n, 1200);
  EXPECT_LE(n, 1300);
}

TEST_F(ScenesTest, DisabledMapsGetNoCardAndCountsAreDrawnPerCard) {
  auto table = std::make_shared<MiniGameConfigManager>();
  for (int id : {5, 6}) {
    auto c = std::make_shared<MiniGameConfig>();
    c->id = id;
    c->name = "m" + std::to_string(id);
    // Map 5 is enabled and map 6 is not, so a single card is expected.
    c->enable = id == 5;
    table->listMiniGame.push_back(c);
  }
  auto* list = engine::GameObject::Create("List");
  // The fields are filled in inside the builder, before the step in which HomeScene makes its
  // cards from them.
  auto* root = engine::Instantiate([&](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Home", parent);
    auto* home = go->AddComponent<HomeScene>();
    home->miniGameConfigManager = table;
    home->listGame = &list->transform();
    home->itemMiniGamePrefab = {GameScenes::kCardTemplate};
    return go;
  });
  ASSERT_TRUE(root);
  // Scripted before the step because the card draws its count there. The first draw, 5, shows as
  // 1.005 with the zeros kept after the dot; the second, 77, shows as 1.077.
  engine::Random::Script({5, 77});
  world.Step();
  ASSERT_EQ(list->transform().childCount(), 1);
  auto* card = list->transform().GetChild(0)->gameObject().GetComponent<ItemMiniGame>();
  EXPECT_EQ(card->config->id, 5);
  EXPECT_EQ(card->textOnline->text, "1.005");
  // Initialising the same card again uses the next draw, so the count is neither kept in the
  // config nor shared.
  card->Init(table->listMiniGame[0]);
  EXPECT_EQ(card->textOnline->text, "1.077");
  // The script is global, so it is removed for the tests that follow.
  engine::Random::ClearScript();
}

TEST_F(ScenesTest, ComingSoonCardIgnoresTaps) {
  GoHome();
  // True means that a card was found and tapped, not that a map was chosen: map 2 has a card that
  // ignores the tap, while 42 has no card and gives false.
  ASSERT_TRUE(GameScenes::TapMapCard(2));
  // A scene load waits for the end of a frame, so a wrongly requested one would have happened by
  // now.
  world.Step(3);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(AntiCheatPref::prefix, "anticheat_");
  ASSERT_TRUE(GameManager::INSTANCE);
  EXPECT_FALSE(GameManager::INSTANCE->miniGameConfig);
  EXPECT_FALSE(GameScenes::TapMapCard(42));
}

TEST_F(ScenesTest, CardSetsThePrefixBeforeTheMapLoadsAndEachMapReadsItsOwnStore) {
  // Written under the full key, past AntiCheatPref, so reading it back proves both the prefix and
  // the stored format.
  engine::PlayerPrefs::SetString("garden_coin", "7WBar5wTlVs=");  // "12345", made with openssl
  GoHome();
  ASSERT_TRUE(GameScenes::TapMapCard(0));
  // The prefix has to change at the tap, while the home scene is still active, because DataManager
  // reads its coins under the current prefix when the map starts.
  EXPECT_EQ(AntiCheatPref::prefix, "garden_");
  EXPECT_EQ(GameManager::INSTANCE->miniGameConfig->id, 0);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);  // loads at the end of the frame
  world.Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
  ASSERT_TRUE(DataManager::INSTANCE);
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, 12345);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_GE(world.engine().GetModule<engine::AudioModule>().PlayCount("Music"), 1);

  nlohmann::ordered_json summary;
  GameScenes::AddSummaryFields(summary);
  // The rivals' rooms start with a random fill: their count is the rooms' own.
  ASSERT_TRUE(summary.contains("botPets"));
  EXPECT_EQ(summary["botPets"], BotManager::BotRoomPetCount());
  // The random count is removed so the rest can be compared as one string; ordered_json keeps
  // insertion order, which makes the dump stable.
  summary.erase("botPets");
  EXPECT_EQ(summary.dump(), R"({"map":0,"prefix":"garden_","coin":12345,"rebirth":0,"collectedCoin":0,"roadPets":0,"myRoomPets":0,"pendingCoins":0,"carriedPets":0})");

  SceneManager::LoadScene(1);
  world.Step(2);
  ASSERT_TRUE(GameScenes::TapMapCard(1));
  world.Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 3);
  EXPECT_EQ(AntiCheatPref::prefix, "harbor_");
  // The harbor store is empty, so the starting 100 coins appear and not the garden's 12345.
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, 100);
  // The persistent managers come from the splash only: one of each after two home visits.
  EXPECT_EQ(world.engine().FindAllActive<GameManager>().size(), 1u);
  EXPECT_EQ(world.engine().FindAllActive<Kelmora::SoundManager>().size(), 1u);
}

TEST_F(ScenesTest, MapsSharingAPrefixShareTheirValuesAndAnEmptyPrefixUsesBareKeys) {
  // The test edits this config in place, and the home scene's cards must see the edit for the
  // checks below to hold.
  auto harbor = MiniGameConfigManager::Load(GameScenes::kMapsTable)->listMiniGame[1];
  const std::string saved = harbor->prefixPref;
  GoHome();
  GameScenes::TapMapCard(0);
  world.Step(2);
  // Adds to the starting coins: 100 + 900 = 1000, the amount the harbor map must find under the
  // shared prefix.
  DataManager::INSTANCE->UpdateCoin(900, false);
  harbor->prefixPref = "garden_";
  SceneManager::LoadScene(1);
  world.Step(2);
  GameScenes::TapMapCard(1);
  world.Step(2);
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, 1000);

  harbor->prefixPref = "";
  SceneManager::LoadScene(1);
  world.Step(2);
  GameScenes::TapMapCard(1);
  world.Step(2);
  DataManager::INSTANCE->UpdateCoin(-1, false);
  // The active prefix was taken at the tap, so restoring the config here does not disturb the
  // checks below and leaves the table as it was for later tests.
  harbor->prefixPref = saved;
  EXPECT_EQ(AntiCheatPref::prefix, "");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("coin"));
  EXPECT_EQ(AntiCheatPref::GetLong("coin", 0), 99);
}

TEST_F(ScenesTest, SceneIndexesOutsideTheSceneListLeaveTheirMapOut) {
  // An index of 1e8 once added a hundred million empty scenes and aborted.
  auto maps = MiniGameConfigManager::FromJson(
      R"({"listMiniGame":[{"id":0,"name":"A","sceneIndex":2},{"id":1,"name":"B","sceneIndex":100000000},)"
      R"({"id":2,"name":"C","sceneIndex":1},{"id":3,"name":"D","sceneIndex":5},{"id":4,"name":"E","sceneIndex":3}]})");
  ASSERT_TRUE(maps);
  engine::LogCapture log;
  auto scenes = GameScenes::MapScenes(*maps);
  // Keyed by scene index, so D and E come out in index order rather than table order. The two
  // rejected maps log one error each and do not stop the others.
  EXPECT_EQ(scenes, (std::map<int, std::string>{{2, "A"}, {3, "E"}, {5, "D"}}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("map 1 (B) has sceneIndex 100000000, outside 2..6", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("map 2 (C) has sceneIndex 1", engine::LogLevel::Error));

  // These ids are those of the home screen's cards, not of the table built above.
  EXPECT_TRUE(GameScenes::IsPlayableMap(0));
  EXPECT_FALSE(GameScenes::IsPlayableMap(2)) << "coming soon";
  EXPECT_FALSE(GameScenes::IsPlayableMap(99)) << "unknown";
}

TEST_F(ScenesTest, GameSceneWithoutAChosenMapGoesHome) {
  StartSplash();
  engine::LogCapture log;
  // Goes straight from the splash to a map scene: the persistent managers exist, but no card has
  // set a map config. The three frames cover the load, the scene's start and the load back home.
  SceneManager::LoadScene(2);
  world.Step(3);
  EXPECT_TRUE(log.Contains("GameScene: no map chosen; back to the home scene.", engine::LogLevel::Error));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(ScenesTest, DeveloperPanelOnlyInDevelopmentRuns) {
  GoHome();
  GameScenes::TapMapCard(0);
  world.Step(2);
  EXPECT_FALSE(engine::FindActive<GameTest>());

  engine::Application::SetDeveloperMode(true);
  // The scene is loaded again after the mode changes, since the panel is looked for in a newly
  // built scene.
  SceneManager::LoadScene(2);
  world.Step(2);
  auto* panel = engine::FindActive<GameTest>();
  ASSERT_TRUE(panel);
  auto* config = Orvane::OrvaneConfig::Find();
  ASSERT_TRUE(config);
  bool before = config->freeAds;
  panel->btnFreeAds->onClick.Invoke();
  EXPECT_EQ(config->freeAds, !before);
  // The second press undoes the first, so the shared config ends with the value it had.
  panel->btnFreeAds->onClick.Invoke();
  EXPECT_EQ(config->freeAds, before);
}

}  // namespace
