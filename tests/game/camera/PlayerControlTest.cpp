// The player's mover and the look input: the movement step table, input sampling from the
// joystick and the keys, and drags handed to the orbit rig.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/camera/CameraDrag.h"
#include "game/logic/camera/CameraManager.h"
#include "game/logic/camera/CameraThirdPerson.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerControl.h"
#include "game/character/CharacterFixture.h"
#include "support/TestWorld.h"

using namespace character_test;
using engine::Input;
using engine::KeyCode;

namespace {

class PlayerControlTest : public testing_support::WorldTest {
 protected:
  Player* player = nullptr;
  PlayerControl* control = nullptr;
  GameObject* camera = nullptr;
  engine::FollowCameraRig* rig = nullptr;
  CameraDrag* drag = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
  Kelmora::Sound* run = nullptr;

  void SetUp() override {
    Kelmora::SoundManager::ResetForTests();
    engine::Screen::Reset();
    camera = GameObject::Create("Camera");
    camera->transform().SetPosition({0, 5, -8});
    camera->transform().LookAt({0, 0, 0});
    rig = camera->AddComponent<engine::FollowCameraRig>();
    auto* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* look = GameObject::CreateWith<engine::RectTransform>("LookArea", &canvas->transform());
    auto& rt = static_cast<engine::RectTransform&>(look->transform());
    rt.SetSizeDelta({1280, 720});
    look->AddComponent<engine::Image>();
    drag = look->AddComponent<CameraDrag>();
    auto* stick = GameObject::CreateWith<engine::RectTransform>("Joystick", &canvas->transform());
    joystick = stick->AddComponent<engine::FloatingJoystick>();
    auto* managerGo = GameObject::Create("CameraManager");
    auto* manager = managerGo->AddComponent<CameraManager>();
    manager->_freeLook = rig;
    run = MakeSound("SoundRun");
    player = MakeCharacter<Player, PlayerControl>("Player", {0, 1, 0}, 1, [&](GameObject& go, Player& p) {
      p.rigid->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ);
      auto* c = go.GetComponent<PlayerControl>();
      c->cam = &camera->transform();
      c->cameraDrag = drag;
      c->_cameraManager = manager;
      c->joystick = joystick;
      c->rigid = p.rigid;
      c->player = &p;
      c->soundRun = run;
    });
    control = player->GetComponent<PlayerControl>();
    world.Step();
  }
  void TearDown() override {
    Input::ReleaseAllKeys();
    engine::Screen::Reset();
  }
};

TEST_F(PlayerControlTest, CreationSelectsMobileControl) { EXPECT_TRUE(control->_useMobileControl); }

TEST_F(PlayerControlTest, ALookAreaWiredAfterCreationIsHeardFromTheStart) {
  auto* late = GameObject::Create("Late")->AddComponent<PlayerControl>();
  late->cameraDrag = drag;
  world.Step();
  engine::PointerEventData e;
  e.delta = {16, 0};
  drag->OnDrag(e);
  EXPECT_FLOAT_EQ(late->_inputLookX, 0.1f);
  EXPECT_FLOAT_EQ(control->_inputLookX, 0.1f);
}

// One physics step of the mover with the given input; the component itself is switched off so
// that its frame step does not resample the joystick.
class MovementStepTest : public PlayerControlTest {
 protected:
  void SetUp() override {
    PlayerControlTest::SetUp();
    control->SetEnabled(false);
  }
  Vector3 Forward() const { return player->transform().forward(); }
  void StepOnce(float x, float y) {
    control->_inputMoveX = x;
    control->_inputMoveY = y;
    control->HandlerCharacterMovement();
    world.Step(2);  // one physics step applies the move
  }
};

TEST_F(MovementStepTest, Table) {
  struct Case {
    const char* what;
    float x, y;
    bool doorOpen;
    CharacterState state;
    bool moves;
    Vector3 direction;  // zero: no steering
  } cases[] = {
      {"released", 0, 0, true, CharacterState::IDLE, false, {0, 0, 0}},
      {"inside the dead zone", 0.05f, 0.05f, true, CharacterState::IDLE, false, {0.70710678f, 0, 0.70710678f}},
      {"half forward", 0, 0.5f, true, CharacterState::IDLE, true, {0, 0, 1}},
      {"half right", 0.5f, 0, true, CharacterState::IDLE, true, {1, 0, 0}},
      {"back", 0, -1, true, CharacterState::IDLE, true, {0, 0, -1}},
      {"door held", 0, 1, false, CharacterState::IDLE, false, {0, 0, 1}},
      {"attacking", 1, 0, true, CharacterState::ATTACK, false, {1, 0, 0}},
      {"hit", 1, 0, true, CharacterState::HIT, false, {1, 0, 0}},
      {"pushed back", 1, 0, true, CharacterState::NON, false, {1, 0, 0}},
      {"running state", -1, 0, true, CharacterState::RUN, true, {-1, 0, 0}},
      {"steal state", -1, 0, true, CharacterState::STEAL, true, {-1, 0, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Start each case running with the sound on, facing -z, with a known last direction.
    player->transform().SetPositionAndRotation({0, 1, 0}, engine::math::Euler(0, 180, 0));
    world.Step(2);
    control->isRunning = true;
    run->Play();
    control->currentMoveDirection = {0, 0, -1};
    control->canMoveThroughDoor = k.doorOpen;
    player->SetState(k.state);
    Vector3 before = player->transform().position();
    float angleBefore = engine::math::Angle(Forward(), k.direction);

    StepOnce(k.x, k.y);

    Vector3 moved = player->transform().position() - before;
    bool steering = k.direction != Vector3(0);
    if (k.moves) {
      EXPECT_NEAR(glm::length(moved), 10.f * 0.02f, 1e-3f);  // full speed whatever the deflection
      EXPECT_NEAR(glm::dot(glm::normalize(moved), k.direction), 1.f, 1e-3f);
    } else {
      EXPECT_LT(glm::length(moved), 1e-4f);
    }
    EXPECT_EQ(control->IsMoving(), k.moves);
    EXPECT_EQ(Playing(run), k.moves);
    EXPECT_FLOAT_EQ(player->anim->GetFloat("MoveSpeed"), steering ? 10.f : 0.f);
    if (steering) {
      EXPECT_NEAR(glm::length(control->currentMoveDirection - k.direction), 0, 1e-4f);
      // One step turns a fifth of the way (rotateSpeed 10 x 0.02 s).
      EXPECT_NEAR(engine::math::Angle(Forward(), k.direction), angleBefore * 0.8f, 0.5f);
    } else {
      EXPECT_EQ(control->currentMoveDirection, Vector3(0, 0, -1));
      EXPECT_NEAR(engine::math::Angle(Forward(), {0, 0, -1}), 0, 0.01f);
      EXPECT_EQ(player->rigid->angularVelocity(), Vector3(0));
    }
  }
}

TEST_F(MovementStepTest, CameraLookingStraightDownSteersOnlyByItsRightAxis) {
  camera->transform().SetPositionAndRotation({0, 10, 0}, engine::math::Euler(90, 0, 0));
  Vector3 f = camera->transform().forward();
  ASSERT_NEAR(f.y, -1, 1e-5f);
  EXPECT_EQ(PlayerControl::MoveDirection(f, camera->transform().right(), 0, 1), Vector3(0));
  Vector3 before = player->transform().position();
  StepOnce(0, 1);
  EXPECT_FLOAT_EQ(player->anim->GetFloat("MoveSpeed"), 0.f);
  EXPECT_LT(glm::length(player->transform().position() - before), 1e-4f);
  StepOnce(1, 1);
  EXPECT_NEAR(glm::length(control->currentMoveDirection - camera->transform().right()), 0, 1e-4f);
  EXPECT_NEAR(player->transform().position().x - before.x, 0.2f, 1e-3f);
}

TEST_F(MovementStepTest, MovementIsRelativeToTheCamera) {
  camera->transform().SetRotation(engine::math::Euler(30, 90, 0));  // looking down toward +x
  Vector3 before = player->transform().position();
  StepOnce(0, 1);
  Vector3 moved = player->transform().position() - before;
  EXPECT_NEAR(moved.x, 0.2f, 1e-3f);
  EXPECT_NEAR(moved.z, 0.f, 1e-3f);
}

TEST_F(PlayerControlTest, JoystickKeysSteerWhileNoFingerHoldsIt) {
  Vector3 before = player->transform().position();
  Input::SetKey(KeyCode::W, true);
  world.Step(30);
  EXPECT_FLOAT_EQ(control->_inputMoveY, 1.f);
  EXPECT_FLOAT_EQ(control->_inputMoveX, 0.f);
  Vector3 forwardFlat = glm::normalize(Vector3(camera->transform().forward().x, 0, camera->transform().forward().z));
  Vector3 moved = player->transform().position() - before;
  EXPECT_GT(glm::dot(moved, forwardFlat), 4.f);  // about half a second at 10 units a second
  EXPECT_TRUE(control->IsMoving());
  Input::SetKey(KeyCode::W, false);
  world.Step(3);
  EXPECT_FALSE(control->IsMoving());
  EXPECT_FALSE(Playing(run));
}

TEST_F(PlayerControlTest, KeyPathReadsWasdAndArrows) {
  control->_useMobileControl = false;
  joystick->keyboardFallback = false;
  struct Case {
    std::vector<KeyCode> keys;
    float x, y;
  } cases[] = {
      {{KeyCode::W}, 0, 1},          {{KeyCode::UpArrow}, 0, 1},          {{KeyCode::S}, 0, -1},
      {{KeyCode::W, KeyCode::DownArrow}, 0, 0}, {{KeyCode::D}, 1, 0},      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::A, KeyCode::W}, -1, 1},        {{}, 0, 0},
  };
  for (const auto& k : cases) {
    Input::ReleaseAllKeys();
    for (KeyCode key : k.keys) Input::SetKey(key, true);
    world.Step();
    EXPECT_FLOAT_EQ(control->_inputMoveX, k.x);
    EXPECT_FLOAT_EQ(control->_inputMoveY, k.y);
  }
}

TEST_F(PlayerControlTest, DragTurnsTheRigOnceByInchesTimesSensitivity) {
  engine::EventSystem::PointerDown(1, {600, 300});
  world.Step();
  engine::EventSystem::PointerMove(1, {616, 300});  // past the drag threshold: the drag begins
  world.Step();
  engine::EventSystem::PointerMove(1, {656, 308});
  world.Step();
  EXPECT_FLOAT_EQ(rig->xAxis.inputAxisValue, 40.f / 160.f * 20.f);
  EXPECT_FLOAT_EQ(rig->yAxis.inputAxisValue, 8.f / 160.f * 20.f);
  world.Step();  // a finger resting turns nothing
  EXPECT_FLOAT_EQ(rig->xAxis.inputAxisValue, 0.f);
  EXPECT_FLOAT_EQ(rig->yAxis.inputAxisValue, 0.f);
  engine::EventSystem::PointerUp(1, {656, 308});
  world.Step();
}

TEST_F(PlayerControlTest, OnlyTheLatestDragOfAFrameCountsAndAnEndDropsIt) {
  engine::PointerEventData first, second;
  first.delta = {80, 0};
  second.delta = {16, -32};
  drag->OnDrag(first);
  drag->OnDrag(second);
  world.Step();
  EXPECT_FLOAT_EQ(rig->xAxis.inputAxisValue, 16.f / 160.f * 20.f);
  EXPECT_FLOAT_EQ(rig->yAxis.inputAxisValue, -32.f / 160.f * 20.f);
  drag->OnDrag(first);
  drag->OnEndDrag(first);
  world.Step();
  EXPECT_FLOAT_EQ(rig->xAxis.inputAxisValue, 0.f);
}

TEST_F(PlayerControlTest, ScreenDensityDividesTheDragAndAnUnknownOneCountsAs160) {
  struct Case {
    float dpi, expectedX;
  } cases[] = {{320, 32.f / 320.f * 20.f}, {0, 32.f / 160.f * 20.f}, {-5, 32.f / 160.f * 20.f}};
  for (const auto& k : cases) {
    engine::Screen::SetDpi(k.dpi);
    engine::PointerEventData e;
    e.delta = {32, 0};
    control->UILook_EventDrag(e);
    EXPECT_FLOAT_EQ(control->_inputLookX * control->lookSensitive, k.expectedX) << k.dpi;
  }
}

TEST_F(PlayerControlTest, KeyPathLooksWithTheArrowAxes) {
  control->_useMobileControl = false;
  Input::SetKey(KeyCode::RightArrow, true);
  Input::SetKey(KeyCode::DownArrow, true);
  world.Step();
  EXPECT_FLOAT_EQ(rig->xAxis.inputAxisValue, 20.f);
  EXPECT_FLOAT_EQ(rig->yAxis.inputAxisValue, -20.f);
}

TEST_F(PlayerControlTest, CameraManagerAndThirdPersonFeedTheRigAxes) {
  auto* manager = control->_cameraManager.get();
  manager->UpdateInput({0.5f, -0.25f, 9});
  EXPECT_FLOAT_EQ(rig->xAxis.inputAxisValue, 0.5f);
  EXPECT_FLOAT_EQ(rig->yAxis.inputAxisValue, -0.25f);
  auto* third = camera->AddComponent<Game::CameraThirdPerson>();
  third->_orbitRig = rig;
  third->UpdateInput({2, 3, 0});
  EXPECT_FLOAT_EQ(rig->xAxis.inputAxisValue, 2.f);
  EXPECT_FLOAT_EQ(rig->yAxis.inputAxisValue, 3.f);
}

TEST_F(PlayerControlTest, ZoomScalesTheRecordedOrbitsWithoutCompounding) {
  auto original = rig->orbits;
  auto* third = camera->AddComponent<Game::CameraThirdPerson>();
  third->_orbitRig = rig;
  third->_followOffset = {0, 2, -4};
  third->Zoom(2);  // before it starts: nothing recorded, nothing changes
  EXPECT_EQ(rig->orbits[0].radius, original[0].radius);
  EXPECT_EQ(third->_followOffset, Vector3(0, 2, -4));
  world.Step();
  ASSERT_TRUE(third->_orbitOrigin);
  third->Zoom(2);
  third->Zoom(0.5f);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(rig->orbits[i].height, original[i].height * 0.5f);
    EXPECT_FLOAT_EQ(rig->orbits[i].radius, original[i].radius * 0.5f);
  }
  EXPECT_EQ(third->_followOffset, Vector3(0, 1, -2));
  third->Zoom(1);
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rig->orbits[i].radius, original[i].radius);
}

}  // namespace
