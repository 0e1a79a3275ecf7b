// What a player sees, drawn offscreen at each step of a first game: the splash, the home screen,
// the map on arrival, a buy, the HUD holding a weapon, a rival's room, and the home screen and the
// map in an 800x600 window. The pictures go to $PETHEIST_SHOT_DIR (default: a folder in the temp
// directory) for a person to look at; the test asserts on what they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "MapScreenshotFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/Window.h"
#include "game/logic/home/ItemMiniGame.h"
#include "game/logic/weapon/WeaponItem.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

class GameScreenshots : public game_map_test::MapScreenshotTest {
 protected:
  void SetUp() override {
    MapScreenshotTest::SetUp();
    if (IsSkipped()) return;
    std::string error;
    small = engine::Window::Open({800, 600, false, "game 800x600"}, &error);
    if (!small) GTEST_SKIP() << "no second offscreen window: " << error;
    engine::Screen::Reset();  // opening the small window made the screen its size
  }
  void TearDown() override {
    engine::Screen::Reset();
    MapScreenshotTest::TearDown();
  }

  fs::path Shot(const std::string& name, engine::Window* into = nullptr) {
    files.push_back(MapScreenshotTest::Shot(name, into));
    return files.back();
  }
  Vector3 In(const Room& room, float x, float z) const { return room.transform().TransformPoint({x, 0, z}); }

  std::unique_ptr<engine::Window> small;
  std::vector<fs::path> files;
};

TEST_F(GameScreenshots, AFirstGameAndTheSmallWindow) {
  // The same pictures each run: the rivals stand still.
  std::ofstream(world.dataDir() + "/remote_config.json") << game_map_test::kQuietRemoteConfig;
  std::ofstream(world.dataDir() + "/mediation.json") << game_map_test::InstantMediation(true);
  engine::MediationService::ReloadSettings();
  ASSERT_TRUE(GameScenes::Register());
  MapTemplateFactory::AddSceneWiring([](engine::GameObject& map, const MapSceneParts&) { HoldBots(map); });
  engine::SceneManager::LoadScene(0);
  world.Step();
  world.StepSeconds(4);
  Shot("10-splash");
  world.StepSeconds(6.1);
  ASSERT_FALSE(InScene<ItemMiniGame>().empty()) << "on the home screen";
  Shot("11-home");

  ASSERT_TRUE(GameScenes::TapMapCard(0));
  world.StepSeconds(1);
  ASSERT_TRUE(Player::INSTANCE);
  gui = Player::INSTANCE->playerGUI.get();
  home = Player::INSTANCE->room.get();
  Shot("12-the-map-on-arrival");

  Pet* pet = WaitForAffordablePet();
  ASSERT_TRUE(pet);
  Tap(*gui->btnBuy);
  ASSERT_EQ(pet->state, PetState::GOTO_ROOM);
  world.StepSeconds(0.3);
  Shot("13-a-buy");

  auto items = InScene<WeaponItem>();
  ASSERT_FALSE(items.empty());
  Tap(*items[0]->btnClick);
  ASSERT_TRUE(Shown(gui->btnAttack.get())) << "holding a weapon";
  Shot("14-holding-a-weapon");

  Room* rival = Neighbour();
  ASSERT_TRUE(rival);
  ASSERT_TRUE(WalkTo(In(*home, 0, -5)));
  ASSERT_TRUE(WalkTo(In(*rival, 0, -6)));
  LookAlongZ(rival->transform().position().z > 0 ? 1.f : -1.f);
  world.StepSeconds(0.5);
  Shot("15-a-rivals-room");

  // The same game in an 800x600 window: the home screen again, then the map.
  engine::Screen::SetSize(800, 600);
  engine::SceneManager::LoadScene(1);
  world.Step();
  world.Step();
  fs::path homeSmall = Shot("16-home-800x600", small.get());
  ASSERT_TRUE(GameScenes::TapMapCard(0));
  world.StepSeconds(1);
  fs::path mapSmall = Shot("17-the-map-800x600", small.get());

  for (const fs::path& f : files) EXPECT_GT(Colours(f), 30u) << f;
  for (const fs::path& f : {homeSmall, mapSmall}) {
    int w = 0, h = 0;
    Colours(f, &w, &h);
    EXPECT_EQ(w, 800) << f;
    EXPECT_EQ(h, 600) << f;
  }
}

}  // namespace
