#pragma once
// The real scenes headless: splash, home, the garden map, with the advertisement stand-in and the
// remote configuration fixed by files in the data folder. The player is moved with the keys,
// steered by the camera's heading as a player does, and the HUD is pressed through the pointer
// event path.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/services/MediationService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/common/AntiCheatPref.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/GameScenes.h"
#include "game/logic/character/bot/BotAI.h"
#include "game/logic/character/bot/BotControl.h"
#include "game/logic/character/bot/BotTrigger.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerGUI.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/map/MapTemplateFactory.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/RoomManager.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/OrvaneSdk.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "support/Pointer.h"
#include "support/TestWorld.h"

namespace game_map_test {

// Nothing covers the HUD: no rating prompt and no app-open advertisement.
inline constexpr const char* kQuietRemoteConfig =
    R"({"enableRating":"false","adsConfigStr":"{\"showAppOpenFirst\":false}"})";
// The stand-in loads and shows at once, filling every request or none.
inline std::string InstantMediation(bool fill) {
  return std::string(R"({"initializeDelay":0,"loadDelay":0,"fillRate":)") + (fill ? "1" : "0") +
         R"(,"interstitialSeconds":0,"rewardedSeconds":0,"appOpenSeconds":0})";
}

class GameMapTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
    AntiCheatPref::prefix = "anticheat_";
    Kelmora::SoundManager::ResetForTests();
    // As in a fresh process: what earlier tests of this binary set is forgotten.
    Orvane::OrvaneSdk::ResetForTests();
    Orvane::OrvaneAdsSdk::ResetForTests();
    Orvane::OrvaneConfig::s_config.reset();
    Orvane::RemoteConfig::CONFIG.reset();
    Orvane::RemoteConfig::isTestMode = false;
    engine::MediationService::Reset();
  }
  void TearDown() override {
    engine::Input::ReleaseAllKeys();
    MapTemplateFactory::ClearSceneWiring();
    AntiCheatPref::prefix = "anticheat_";
  }

  // Writes the settings files, then plays splash and home into the garden map.
  void StartGarden(bool fill = true) { StartMap(0, fill); }
  // The same into the map whose card has `mapId`.
  void StartMap(int mapId, bool fill = true) {
    std::ofstream(world.dataDir() + "/remote_config.json") << kQuietRemoteConfig;
    std::ofstream(world.dataDir() + "/mediation.json") << InstantMediation(fill);
    engine::MediationService::ReloadSettings();
    ASSERT_TRUE(GameScenes::Register());
    if (holdBots) MapTemplateFactory::AddSceneWiring([](engine::GameObject& map, const MapSceneParts&) { HoldBots(map); });
    engine::SceneManager::LoadScene(0);
    world.Step();
    world.StepSeconds(10.1);
    ASSERT_TRUE(GameScenes::TapMapCard(mapId));
    world.StepSeconds(1);
    ASSERT_TRUE(Player::INSTANCE && DataManager::INSTANCE && Player::INSTANCE->playerGUI);
    gui = Player::INSTANCE->playerGUI.get();
    home = Player::INSTANCE->room.get();
    ASSERT_TRUE(home);
  }

  engine::Transform& Me() const { return Player::INSTANCE->transform(); }
  engine::Transform* Cam() const { return &engine::Camera::main()->transform(); }
  // +1 when the own room stands on the +z side of the road, -1 on the other.
  float Side() const { return home->transform().position().z > 0 ? 1.f : -1.f; }

  // Turns the camera to look along +z or -z, as a player's drag would.
  void LookAlongZ(float sign) {
    auto* rig = engine::Camera::main()->gameObject().GetComponent<engine::FollowCameraRig>();
    ASSERT_TRUE(rig);
    rig->xAxis.value = sign > 0 ? 0.f : 180.f;
    world.Step();
    ASSERT_GT(Cam()->forward().z * sign, 0.5f);
  }

  // Walks in a straight line with the keys; false when the player did not get there.
  bool WalkTo(engine::Vector3 target, int maxFrames = 60 * 20) {
    using engine::Input;
    using engine::KeyCode;
    for (int i = 0; i < maxFrames; ++i) {
      engine::Vector3 d = target - Me().position();
      d.y = 0;
      Input::ReleaseAllKeys();
      if (engine::math::Magnitude(d) < 0.4f) {
        world.Step();
        return true;
      }
      engine::Vector3 f = Cam()->forward(), r = Cam()->right();
      f.y = r.y = 0;
      float along = glm::dot(d, engine::math::Normalized(f)), across = glm::dot(d, engine::math::Normalized(r));
      if (std::fabs(along) > 0.2f) Input::SetKey(along > 0 ? KeyCode::W : KeyCode::S, true);
      if (std::fabs(across) > 0.2f) Input::SetKey(across > 0 ? KeyCode::D : KeyCode::A, true);
      world.Step();
    }
    Input::ReleaseAllKeys();
    return false;
  }
  // A short step with one key: the player turns that way.
  void Step(engine::KeyCode key, double seconds = 0.15) {
    engine::Input::SetKey(key, true);
    world.StepSeconds(seconds);
    engine::Input::ReleaseAllKeys();
    world.Step();
  }
  bool Until(const std::function<bool()>& cond, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (cond()) return true;
      world.Step();
    }
    return cond();
  }
  void Tap(const engine::Component& c) { testing_support::Tap(world, c); }
  void Hold(const engine::Component& c, double seconds) { testing_support::Hold(world, c, seconds); }
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  // The room next to the own one on the same side of the road.
  Room* Neighbour() const;
  // Every component of that type in the active scene.
  template <class T>
  static std::vector<T*> InScene() {
    std::vector<T*> out;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
      for (T* c : root->GetComponentsInChildren<T>()) out.push_back(c);
    }
    return out;
  }
  // Out of the own door to the road side, facing the road, until a pet the player's coins buy
  // passes in front (null when none comes within `seconds`).
  Pet* WaitForAffordablePet(double seconds = 180);

  // Rivals stand still from the map's first frame: their minds, movers and contact triggers are
  // off (a live contact trigger alone would arm a bot or relock its door). Set before starting.
  bool holdBots = false;
  static void HoldBots(engine::GameObject& map) {
    for (BotAI* ai : map.GetComponentsInChildren<BotAI>(true)) ai->SetEnabled(false);
    for (BotControl* c : map.GetComponentsInChildren<BotControl>(true)) c->SetEnabled(false);
    for (BotTrigger* t : map.GetComponentsInChildren<BotTrigger>(true)) t->SetEnabled(false);
  }

  PlayerGUI* gui = nullptr;
  Room* home = nullptr;
};

inline Room* GameMapTest::Neighbour() const {
  engine::Vector3 at = home->transform().position();
  Room* best = nullptr;
  for (const auto& r : RoomManager::INSTANCE->listRoom) {
    engine::Vector3 p = r->transform().position();
    if (r.get() == home || (p.z > 0) != (at.z > 0)) continue;
    if (!best || std::fabs(p.x - at.x) < std::fabs(best->transform().position().x - at.x)) best = r.get();
  }
  return best;
}

inline Pet* GameMapTest::WaitForAffordablePet(double seconds) {
  engine::Vector3 at = home->transform().position();
  if (!WalkTo({at.x, 0, Side() * 6})) return nullptr;
  LookAlongZ(-Side());
  Step(engine::KeyCode::W);
  auto affordable = [&] {
    Pet* p = gui->lastPetDetected.get();
    return Shown(gui->btnBuy.get()) && p && p->spawn->config->buyPrice <= DataManager::INSTANCE->currentCoin;
  };
  return Until(affordable, seconds) ? gui->lastPetDetected.get() : nullptr;
}

}  // namespace game_map_test
