/*
 * Drives keyboard, screen and on-screen joystick state by hand and checks what game code would
 * read back. Keys and pointers are fed in through static calls, and a world step then turns them
 * into per-frame events and joystick movement. Key state outlives a single test, so the shared
 * fixture releases it at the end, and the joystick fixture builds a small UI tree on top of that.
 */
#include <gtest/gtest.h>

#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::WorldTest;

class InputTest : public WorldTest {
 protected:
  // Input is static, so a key left down here would still be held in the next test.
  void TearDown() override { Input::ReleaseAllKeys(); }
};

TEST_F(InputTest, KeyDownAndUpShowInTheFrameAfterTheChange) {
  Input::SetKey(KeyCode::Space, true);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // not until the next frame
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  world.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  // The release works like the press: the up event appears after the following step, once.
  Input::SetKey(KeyCode::Space, false);
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, NamedAxes) {
  struct Case {
    std::vector<KeyCode> held;
    // Expected values for Horizontal, Vertical, HorizontalArrow and VerticalArrow; the last two
    // ignore the letter keys, so D gives 1 on the first and 0 on the third.
    float h, v, ha, va;
  };
  const Case cases[] = {
      {{}, 0, 0, 0, 0},
      {{KeyCode::D}, 1, 0, 0, 0},
      {{KeyCode::RightArrow, KeyCode::UpArrow}, 1, 1, 1, 1},
      {{KeyCode::A, KeyCode::D}, 0, 0, 0, 0},
      {{KeyCode::S, KeyCode::LeftArrow}, -1, -1, -1, 0},
  };
  for (auto& c : cases) {
    // Keys add up, so those of the previous case must go first; A with D, for instance, cancels to
    // 0.
    Input::ReleaseAllKeys();
    for (auto k : c.held) Input::SetKey(k, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.h);
    EXPECT_EQ(Input::GetAxis("Vertical"), c.v);
    EXPECT_EQ(Input::GetAxis("HorizontalArrow"), c.ha);
    EXPECT_EQ(Input::GetAxis("VerticalArrow"), c.va);
  }
  // An unknown axis name reads as 0 instead of failing.
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel Typo"), 0.f);
}

TEST_F(InputTest, DpiFallsBackWhenTheSystemReportsNone) {
  EXPECT_EQ(Screen::dpi(), 160.f);
  Screen::SetDpi(96);
  EXPECT_EQ(Screen::dpi(), 96.f);
  // A value of 0 stands for no report and brings back the fallback of 160.
  Screen::SetDpi(0);
  EXPECT_EQ(Screen::dpi(), 160.f);
  Screen::Reset();
}

// A joystick area over the left half of the screen with a 200 px base.
class JoystickTest : public InputTest {
 protected:
  void SetUp() override {
    auto* canvas = GameObject::CreateWith<RectTransform>("Hud");
    canvas->AddComponent<Canvas>();
    auto* area = GameObject::CreateWith<RectTransform>("Joystick", &canvas->transform());
    auto& art = static_cast<RectTransform&>(area->transform());
    // Anchors from (0, 0) to (0.5, 1) with a zero size delta make the area stretch with the left
    // half of its parent.
    art.SetAnchors({0, 0}, {0.5f, 1});
    art.SetSizeDelta({0, 0});
    area->AddComponent<Image>()->color = Color::clear();
    stick = area->AddComponent<FloatingJoystick>();
    auto* bg = GameObject::CreateWith<RectTransform>("Background", &area->transform());
    static_cast<RectTransform&>(bg->transform()).SetSizeDelta({200, 200});
    auto* knob = GameObject::CreateWith<RectTransform>("Handle", &bg->transform());
    static_cast<RectTransform&>(knob->transform()).SetSizeDelta({80, 80});
    stick->background = &static_cast<RectTransform&>(bg->transform());
    stick->handle = &static_cast<RectTransform&>(knob->transform());
    // Both parts are assigned before this first step; afterwards the base is hidden until a press.
    world.Step();
  }
  FloatingJoystick* stick = nullptr;
};

TEST_F(JoystickTest, KeysSteerWhileNoPointerHoldsIt) {
  Input::SetKey(KeyCode::W, true);
  EXPECT_EQ(stick->Direction(), Vector2(0, 1));
  Input::SetKey(KeyCode::RightArrow, true);
  // Up and right together are scaled to length one, so each part is 1/√2, about 0.7071.
  EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-4f);
  // A finger takes over: the keys are ignored until it lifts.
  EventSystem::PointerDown(0, {300, 300});
  EventSystem::PointerMove(0, {300, 250});
  world.Step();
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(stick->Horizontal(), 0.f, 1e-5f);
  // The finger moved 50 px down and the base has a radius of 100 px, which gives -0.5. Horizontal
  // stays 0 although RightArrow is still down.
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-5f);
  EventSystem::PointerUp(0, {300, 250});
  world.Step();
  EXPECT_FALSE(stick->held());
  // W and RightArrow were never released, so they steer again as soon as the finger lifts.
  EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-4f);
  stick->keyboardFallback = false;
  EXPECT_EQ(stick->Direction(), Vector2(0));
}

TEST_F(JoystickTest, BaseAppearsAtThePressAndDeflectionIsClampedToOne) {
  EXPECT_FALSE(stick->background->gameObject().activeSelf());
  EventSystem::PointerDown(3, {200, 400});
  world.Step();
  ASSERT_TRUE(stick->background->gameObject().activeSelf());
  EXPECT_EQ(Vector2(stick->background->position()), Vector2(200, 400));
  EXPECT_EQ(stick->Direction(), Vector2(0));
  EventSystem::PointerMove(3, {600, 400});  // 400 px right: past the rim
  world.Step();
  EXPECT_NEAR(stick->Horizontal(), 1.f, 1e-5f);
  // The knob stops at the rim, 200 + 100 = 300, while the finger is at 600; the raw deflection of
  // 400 / 100 = 4 is cut to 1.
  EXPECT_EQ(Vector2(stick->handle->position()), Vector2(300, 400));
  EventSystem::PointerUp(3, {600, 400});
  world.Step();
  EXPECT_EQ(stick->Direction(), Vector2(0));
  EXPECT_FALSE(stick->background->gameObject().activeSelf());
}

}  // namespace
