// The purchase road in the shipped garden map, drawn offscreen at its steps: a pet in front, the
// pet walking home, the pet in its slot, the coins collected on the pad. The pictures go to
// $PETHEIST_SHOT_DIR (default: a folder in the temp directory) for a person to look at; the test
// asserts on what they show.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/common/AntiCheatPref.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/GameScenes.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerGUI.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/map/MapTemplateFactory.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/PetSlotCoin.h"
#include "game/logic/room/Room.h"
#include "game/logic/ui/GameGUI.h"
#include "sdk/OrvaneSdk.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

class PurchaseRoadScreenshots : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = engine::Window::Open({1280, 720, false, "purchase road"}, &error);
    if (!window) GTEST_SKIP() << "no offscreen GL: " << error;
    engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
    AntiCheatPref::prefix = "anticheat_";
    Kelmora::SoundManager::ResetForTests();
    Orvane::OrvaneSdk::ResetForTests();
    // Nothing covers the HUD: no rating prompt, no app-open advertisement, and the mediation
    // stand-in answers at once.
    std::ofstream(world.dataDir() + "/remote_config.json")
        << R"({"enableRating":"false","adsConfigStr":"{\"showAppOpenFirst\":false}"})";
    std::ofstream(world.dataDir() + "/mediation.json")
        << R"({"initializeDelay":0,"loadDelay":0,"fillRate":1,"interstitialSeconds":0,"rewardedSeconds":0,"appOpenSeconds":0})";
    const char* dir = std::getenv("PETHEIST_SHOT_DIR");
    shots = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "petheist-purchase-road";
    fs::create_directories(shots);
  }
  void TearDown() override {
    engine::Input::ReleaseAllKeys();
    MapTemplateFactory::ClearSceneWiring();
    AntiCheatPref::prefix = "anticheat_";
  }

  // Draws one frame into the window and writes it; the simulation otherwise runs without GL.
  fs::path Shot(const std::string& name) {
    auto& renderer = world.engine().GetModule<engine::Renderer>();
    std::string error;
    EXPECT_TRUE(renderer.AttachWindow(window.get(), &error)) << error;
    world.Step();
    fs::path file = shots / (name + ".png");
    EXPECT_TRUE(renderer.SaveScreenshot(file.string()));
    renderer.DetachWindow();
    std::cout << "screenshot: " << file.string() << "\n";
    return file;
  }
  // Distinct colours on a sparse grid of the picture: a blank or failed frame has few.
  static size_t Colours(const fs::path& file) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    if (!px) return 0;
    std::set<int> seen;
    for (int y = 0; y < h; y += 9)
      for (int x = 0; x < w; x += 9) {
        size_t i = (size_t(y) * w + x) * 3;
        seen.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
      }
    stbi_image_free(px);
    return seen.size();
  }

  engine::Transform& Me() const { return Player::INSTANCE->transform(); }
  engine::Transform* Cam() const { return engine::Camera::main() ? &engine::Camera::main()->transform() : nullptr; }

  // Walks in a straight line with the keys, steering by the camera's heading as a player does.
  bool WalkTo(Vector3 target, int maxFrames = 60 * 20) {
    using engine::Input;
    using engine::KeyCode;
    for (int i = 0; i < maxFrames; ++i) {
      Vector3 d = target - Me().position();
      d.y = 0;
      Input::ReleaseAllKeys();
      if (engine::math::Magnitude(d) < 0.4f) {
        world.Step();
        return true;
      }
      Vector3 f = Cam()->forward(), r = Cam()->right();
      f.y = r.y = 0;
      float along = glm::dot(d, engine::math::Normalized(f)), across = glm::dot(d, engine::math::Normalized(r));
      if (std::fabs(along) > 0.2f) Input::SetKey(along > 0 ? KeyCode::W : KeyCode::S, true);
      if (std::fabs(across) > 0.2f) Input::SetKey(across > 0 ? KeyCode::D : KeyCode::A, true);
      world.Step();
    }
    Input::ReleaseAllKeys();
    return false;
  }
  bool Until(const std::function<bool()>& cond, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (cond()) return true;
      world.Step();
    }
    return cond();
  }
  void Tap(const engine::Component& c) {
    engine::Vector3 k[4];
    static_cast<const engine::RectTransform&>(c.transform()).GetWorldCorners(k);
    engine::Vector2 at{(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f};
    engine::EventSystem::PointerDown(0, at);
    world.Step();
    engine::EventSystem::PointerUp(0, at);
    world.Step();
  }
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static std::string CoinLabel() { return GameGUI::INSTANCE->viewCoin->textTrophy->text; }

  std::unique_ptr<engine::Window> window;
  fs::path shots;
};

TEST_F(PurchaseRoadScreenshots, BuyWalkHomeEarnCollect) {
  ASSERT_TRUE(GameScenes::Register());
  engine::SceneManager::LoadScene(0);
  world.Step();
  world.StepSeconds(10.1);
  ASSERT_TRUE(GameScenes::TapMapCard(0));
  world.StepSeconds(1);
  ASSERT_TRUE(Player::INSTANCE && DataManager::INSTANCE && GameGUI::INSTANCE);
  PlayerGUI* gui = Player::INSTANCE->playerGUI.get();
  ASSERT_TRUE(gui);
  ASSERT_EQ(DataManager::INSTANCE->currentCoin, 100) << "a first game";

  Room* room = Player::INSTANCE->room.get();
  ASSERT_TRUE(room);
  Vector3 home = room->transform().position();
  const float side = home.z > 0 ? 1.f : -1.f;  // the rooms stand on both sides of the road
  auto* rig = engine::Camera::main()->gameObject().GetComponent<engine::FollowCameraRig>();
  ASSERT_TRUE(rig);
  // Heading 0 looks along +z: turn the camera toward the road (or the room) as a player's drag would.
  auto look = [&](float towardZ) {
    rig->xAxis.value = towardZ > 0 ? 0.f : 180.f;
    world.Step();
    ASSERT_GT(Cam()->forward().z * towardZ, 0.5f);
  };

  ASSERT_TRUE(WalkTo({home.x, 0, side * 6}));
  look(-side);
  // A short step toward the road turns the player to face it.
  engine::Input::SetKey(engine::KeyCode::W, true);
  world.StepSeconds(0.15);
  engine::Input::ReleaseAllKeys();
  auto affordable = [&] {
    Pet* p = gui->lastPetDetected.get();
    return Shown(gui->btnBuy.get()) && p && p->spawn->config->buyPrice <= DataManager::INSTANCE->currentCoin;
  };
  ASSERT_TRUE(Until(affordable, 180)) << "a pet the first coins buy passes";
  Pet* pet = gui->lastPetDetected.get();
  fs::path facing = Shot("01-a-pet-in-front");

  const std::string coinBefore = CoinLabel();
  int64_t coins = DataManager::INSTANCE->currentCoin;
  Tap(*gui->btnBuy);
  ASSERT_EQ(pet->state, PetState::GOTO_ROOM);
  PetSlot* slot = pet->petSlot.get();
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->room.get(), room);
  EXPECT_LT(DataManager::INSTANCE->currentCoin, coins);
  auto toSlot = [&] {
    Vector3 d = slot->transform().position() - pet->transform().position();
    d.y = 0;
    return engine::math::Magnitude(d);
  };
  const float startDistance = toSlot();
  look(side);
  world.StepSeconds(0.5);
  fs::path walking = Shot("02-the-pet-walks-home");
  const float midDistance = toSlot();
  EXPECT_LT(midDistance, startDistance - 1) << "walking toward its slot";

  ASSERT_TRUE(Until([&] { return pet->state == PetState::WORKING; }, 30)) << "arrives";
  world.StepSeconds(20);
  fs::path working = Shot("03-the-pet-earns-in-its-slot");
  EXPECT_GT(slot->petSlotCoin->currentCoin, 0) << "coins wait on the pad";

  // Through the own door onto the pad.
  Vector3 pad = slot->petSlotCoin->transform().position();
  ASSERT_TRUE(WalkTo({home.x, 0, side * 9}));
  ASSERT_TRUE(WalkTo({home.x, 0, home.z + side * 4}));
  ASSERT_TRUE(WalkTo(pad));
  world.StepSeconds(0.5);
  fs::path collected = Shot("04-coins-collected");
  EXPECT_GT(DataManager::INSTANCE->currentCoin, coins - pet->spawn->config->buyPrice) << "the pad paid out";
  EXPECT_NE(CoinLabel(), coinBefore);

  for (const fs::path& f : {facing, walking, working, collected}) EXPECT_GT(Colours(f), 40u) << f;
}

}  // namespace
