// Splash -> home -> card -> map, headless: in process with the real scenes, and through the
// program with a store prepared outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "game/common/AntiCheatPref.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/GameScene.h"
#include "game/logic/GameScenes.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/data/ModelDataManager.h"
#include "game/logic/map/MapTemplateFactory.h"
#include "sdk/OrvaneSdk.h"
#include "support/TestWorld.h"
#include "GameMapFixture.h"

namespace {

// Sits on the map's root, the first object of the template: its Awake runs before the
// managers', its Start after every creation step of the map.
class OrderProbe : public engine::Component {
 public:
  // Each flag starts at the opposite of what the test expects, so a probe that never runs fails
  // the checks. They are static so the test can read them without finding the component.
  static inline bool managersBeforeAwake = true;
  static inline bool managersAtStart = false;
  static inline int64_t coinAtStart = -1;
  // An instance alone is not enough: the flag turns true only if the manager has also been through
  // its own Awake.
  void Awake() override { managersBeforeAwake = DataManager::INSTANCE && DataManager::INSTANCE->awoken(); }
  void Start() override {
    managersAtStart = DataManager::INSTANCE && ModelDataManager::INSTANCE;
    // A missing manager gives -1, which no expected balance matches.
    coinAtStart = DataManager::INSTANCE ? DataManager::INSTANCE->currentCoin : -1;
  }
};

using SplashToMap = game_map_test::GameMapTest;

// Goes the whole way from the splash to the map with a probe in the template, then checks the
// order of set-up, the stored balance, the map's place under its parent and the parts given to the
// wiring step.
TEST_F(SplashToMap, ChosenMapIsCreatedWithItsManagersSetUpFirst) {
  ASSERT_TRUE(GameScenes::Register());
  // Builds the map from its usual layout with the usual factory; the probe on the root is the only
  // addition.
  engine::Templates::Register("Map_Garden", [](engine::Transform* parent) {
    auto layout = MapTemplateFactory::LoadLayout("Map_Garden");
    auto* map = MapTemplateFactory::Build(*layout, parent);
    map->AddComponent<OrderProbe>();
    return map;
  });
  // Stored before the first scene loads, so the 1500 seen by the probe at Start must have been
  // read from the store during set-up.
  engine::PlayerPrefs::SetString("garden_coin", "Tp4nf5nuhIQ=");  // "1500"
  MapSceneParts wired;
  engine::GameObject* wiredMap = nullptr;
  // The callback writes to two locals of this test by reference, so it must not outlive them; the
  // wiring is cleared at the end for that reason.
  MapTemplateFactory::AddSceneWiring([&](engine::GameObject& map, const MapSceneParts& parts) {
    wiredMap = &map;
    wired = parts;
  });

  engine::SceneManager::LoadScene(0);
  world.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
  // The test counts on the splash giving way to the home scene by itself within this time; the
  // card can be tapped only there.
  world.StepSeconds(10.1);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Home");
  ASSERT_TRUE(GameScenes::TapMapCard(0));
  world.Step(2);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game Garden Heist");

  EXPECT_FALSE(OrderProbe::managersBeforeAwake);
  EXPECT_TRUE(OrderProbe::managersAtStart);
  EXPECT_EQ(OrderProbe::coinAtStart, 1500);
  ASSERT_TRUE(GameScene::INSTANCE);
  // Exactly one child is expected, so a map created twice would fail here.
  auto* mapParent = GameScene::INSTANCE->mapParent.get();
  ASSERT_EQ(mapParent->childCount(), 1);
  engine::Transform* map = mapParent->GetChild(0);
  EXPECT_EQ(map->gameObject().name, "Map_Garden");
  EXPECT_EQ(map->position(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(map->Find("Rooms/Room_0/Slots/Slot_9"));

  // The scene's HUD parts were handed to the map's wiring steps right after its creation.
  EXPECT_EQ(wiredMap, &map->gameObject());
  // Stops the test if a part is absent, since the next lines dereference three of them.
  ASSERT_TRUE(wired.hud && wired.joystick && wired.cameraDrag && wired.camera);
  EXPECT_EQ(wired.joystick->name, "Joystick");
  EXPECT_EQ(wired.cameraDrag->name, "CameraDrag");
  EXPECT_EQ(wired.camera->tag, "MainCamera");
  MapTemplateFactory::ClearSceneWiring();
}

// A first launch reads defaults and writes no encrypted value until something changes.
TEST_F(SplashToMap, FirstLaunchIntoAMapStoresNoGameValue) {
  ASSERT_TRUE(GameScenes::Register());
  engine::SceneManager::LoadScene(0);
  world.Step();
  world.StepSeconds(10.1);
  ASSERT_TRUE(GameScenes::TapMapCard(0));
  // Time in the map for a save made at start or shortly after it to show up.
  world.StepSeconds(5);
  ASSERT_TRUE(DataManager::INSTANCE);
  // The starting balance is in memory while no coin key exists in the store.
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, 100);
  const char* names[] = {"rebirth", "coin", "collected_coin_rebirth_0", "listSlotUnlock", "myRoom",
                         "equippedModel", "myModel", "rated", "mapId"};
  // The empty prefix also catches a value saved under its bare name: "coin" is looked up as
  // "garden_coin", "anticheat_coin" and "coin".
  for (const char* prefix : {"garden_", "anticheat_", ""}) {
    for (const char* name : names) EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(prefix) + name)) << prefix << name;
  }
}

// Keeps only the standard output; errors are dropped and the exit status is not looked at, so a
// failed run shows itself by its missing summary.
std::string RunProgram(const std::string& args) {
  return testing_support::RunCommand(testing_support::PetheistBinary() + " " + args + " 2>/dev/null").out;
}

// The store is written by this process and read by a second one, so the values can reach the
// summary only through the files in the data directory.
TEST_F(SplashToMap, ProgramShowsAStorePreparedOutsideIt) {
  // Values made with: printf '%s' V | openssl enc -e -des-ede-ecb -K $(printf pilwort | md5sum | cut -c1-32) | base64
  std::string dir = world.dataDir() + "/prepared";
  std::filesystem::create_directories(dir);
  // Must come before the values are set, so that they land in the directory later passed as
  // --data-dir.
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::SetString("garden_coin", "7WBar5wTlVs=");     // 12345
  engine::PlayerPrefs::SetString("garden_rebirth", "7MivvRqbXHk=");  // 2
  // Closes the store before the program starts and opens the same directory.
  engine::PlayerPrefs::Close();

  std::string out = RunProgram("--headless --map 0 --seconds 15 --seed 3 --data-dir " + dir);
  std::istringstream lines(out);
  std::string line, last;
  // Other output may surround the summary, so the last line that begins with a brace is taken.
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == '{') last = line;
  }
  ASSERT_FALSE(last.empty()) << out;
  auto summary = nlohmann::json::parse(last);
  EXPECT_EQ(summary["scene"], "Game Garden Heist");
  EXPECT_EQ(summary["map"], 0);
  EXPECT_EQ(summary["prefix"], "garden_");
  EXPECT_EQ(summary["coin"], 12345);
  EXPECT_EQ(summary["rebirth"], 2);
  // Nothing was stored for this one, so it shows the default beside the two prepared values.
  EXPECT_EQ(summary["collectedCoin"], 0);
}

}  // namespace
