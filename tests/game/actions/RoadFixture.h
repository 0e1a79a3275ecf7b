#pragma once
// The action map played as a player would: the keys move the player (W +z, D +x under a fixed
// camera looking along +z), the HUD's detectors decide the buttons, and buttons are pressed with
// a finger through the pointer event path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/character/player/PlayerControl.h"
#include "game/actions/ActionFixture.h"

namespace actions_test {

class RoadTest : public ActionWorldTest {
 protected:
  void SetUp() override {
    ActionWorldTest::SetUp();
    // Nothing else covers the HUD: no rating prompt.
    Orvane::RemoteConfig::CONFIG->enableRating = false;
  }
  void TearDown() override {
    engine::Input::ReleaseAllKeys();
    ActionWorldTest::TearDown();
  }

  void BuildRoadMap(MapOptions options = {}) {
    BuildMap(options);
    engine::Instantiate([&](engine::Transform* parent) {
      auto* root = engine::GameObject::Create("RoadTestObjects", parent);
      auto* mm = root->AddComponent<MapManager>();
      mm->rebirthConfigManager = levels;
      Room* mine = MyRoom();
      auto* keyGo = engine::GameObject::Create("LockKey", &mine->transform());
      keyGo->transform().SetLocalPosition({4, 1, -3});
      keyGo->layer = engine::Layers::LockKey;
      keyGo->tag = "LockKey";
      auto* coll = keyGo->AddComponent<engine::BoxCollider>();
      coll->SetIsTrigger(true);
      auto* key = keyGo->AddComponent<LockKey>();
      key->room = mine;
      key->door = engine::GameObject::Create("Door", &mine->transform());
      key->key = engine::GameObject::Create("Key", &keyGo->transform());
      mine->lockKey = key;
      return root;
    });
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<engine::Camera>();
    camera = &camGo->transform();
    hud = HudBuilder::BuildGameHud();
    engine::GameObject* canvasGo = HudBuilder::BuildCanvas("PlayerHUD", 5);
    Player* me = map.player.get();
    gui = CharacterTemplate::BuildPlayerGUI(*me, canvasGo->transform());
    gui->BindActionHandlers();
    soundBuy = MakeSound("SoundBuy");
    soundSell = MakeSound("SoundSell");
    gui->soundBuy = soundBuy;
    gui->soundSell = soundSell;
    auto* control = me->gameObject().AddComponent<PlayerControl>();
    control->rigid = me->rigid;
    control->player = me;
    control->cam = camera;
    // No touch area: it steers from the keys only and covers no button.
    control->joystick = engine::GameObject::Create("Joystick")->AddComponent<engine::FloatingJoystick>();
    world.Step();
    FollowCamera();
  }

  // Behind and above the player, looking along +z.
  void FollowCamera() {
    engine::Vector3 p = map.player->transform().position();
    camera->SetPosition(p + engine::Vector3(0, 9, -12));
    camera->LookAt(p + engine::Vector3(0, 0, 6));
  }

  void Frame() {
    world.Step();
    FollowCamera();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
  }

  // Walks along x, then along z, with the keys; false when the player did not get there.
  bool WalkTo(float x, float z, int maxFrames = 60 * 20) {
    using engine::Input;
    using engine::KeyCode;
    for (int i = 0; i < maxFrames; ++i) {
      engine::Vector3 p = map.player->transform().position();
      float dx = x - p.x, dz = z - p.z;
      Input::ReleaseAllKeys();
      if (std::fabs(dx) > 0.25f) {
        Input::SetKey(dx > 0 ? KeyCode::D : KeyCode::A, true);
      } else if (std::fabs(dz) > 0.25f) {
        Input::SetKey(dz > 0 ? KeyCode::W : KeyCode::S, true);
      } else {
        Frame();
        return true;
      }
      Frame();
    }
    Input::ReleaseAllKeys();
    return false;
  }
  // Turns the player to face +z (forward under the camera): a step of 3 units forward.
  void FaceForward() {
    engine::Input::SetKey(engine::KeyCode::W, true);
    Seconds(0.3);
    engine::Input::ReleaseAllKeys();
    Seconds(0.2);
  }

  bool Until(const std::function<bool()>& cond, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      if (cond()) return true;
      Frame();
    }
    return cond();
  }

  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static engine::Vector2 Centre(const engine::Component& c) {
    engine::Vector3 k[4];
    static_cast<engine::RectTransform&>(c.transform()).GetWorldCorners(k);
    return {(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f};
  }
  void Tap(const engine::Component& c) {
    engine::Vector2 at = Centre(c);
    engine::EventSystem::PointerDown(0, at);
    Frame();
    engine::EventSystem::PointerUp(0, at);
    Frame();
  }
  void Hold(const engine::Component& c, double seconds) {
    engine::Vector2 at = Centre(c);
    engine::EventSystem::PointerDown(0, at);
    Seconds(seconds);
    engine::EventSystem::PointerUp(0, at);
    Frame();
  }

  engine::Transform* camera = nullptr;
};

}  // namespace actions_test
