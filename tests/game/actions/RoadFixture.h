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
#include "support/Pointer.h"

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
    AddMapManagerAndLockKey(true);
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
  static engine::Vector2 Centre(const engine::Component& c) { return testing_support::Centre(c); }
  // The player stands still while a finger is down, so the camera needs no following meanwhile.
  void Tap(const engine::Component& c) { testing_support::Tap(world, c); }
  void Hold(const engine::Component& c, double seconds) { testing_support::Hold(world, c, seconds); }

  engine::Transform* camera = nullptr;
};

}  // namespace actions_test
