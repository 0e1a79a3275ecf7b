/*
 * Exercises a press-and-hold button, a progress bar, a label that turns towards the camera and a
 * tween that replays on enabling, all on simulated time. The button and progress bar have fixtures
 * that build their hierarchy before each test; the camera and tween tests build their objects
 * inline. Most button tests call the pointer handlers directly and one goes through EventSystem,
 * so handler logic and event delivery are checked apart. Tests then advance the world and compare
 * colours, scales, flags and logged callbacks. Exact expectations depend on the starting values
 * set in the fixtures, so a change there must be carried into the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/common/AutoPlayTween.h"
#include "game/common/MyProgressBar.h"
#include "game/common/UIFaceCamera.h"
#include "game/common/UIMyButton.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::WorldTest;

// The cast is unchecked, so pass only objects made with CreateWith<RectTransform>.
RectTransform& RT(GameObject* go) { return static_cast<RectTransform&>(go->transform()); }

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A round HUD button at the screen centre: image on itself, a label child, an icon child and an
// icon grandchild (which the button must not tint).
class MyButtonTest : public WorldTest {
 protected:
  void SetUp() override {
    canvas = GameObject::CreateWith<RectTransform>("Hud");
    canvas->AddComponent<Canvas>();
    // The whole hierarchy is built inside the callback, with UIMyButton added last, so the images,
    // text, Button and their colours are already in place for it to collect as normal colours.
    root = Instantiate([this](Transform* parent) {
      auto* go = GameObject::CreateWith<RectTransform>("Btn", parent);
      RT(go).SetSizeDelta({160, 160});
      // Read here, during SetUp, so a derived fixture must choose its scale in its constructor;
      // setting it in a test body would be too late.
      go->transform().SetLocalScale(Vector3(designScale));
      bg = go->AddComponent<Image>();
      bg->color = Color(1, 0.5f, 0, 0.8f);
      uiButton = go->AddComponent<Button>();
      auto* label = GameObject::CreateWith<RectTransform>("Label", &go->transform());
      text = label->AddComponent<Text>();
      text->color = Color(0, 0, 1, 1);
      auto* iconGo = GameObject::CreateWith<RectTransform>("Icon", &go->transform());
      icon = iconGo->AddComponent<Image>();
      icon->color = Color(0, 1, 0, 0.5f);
      auto* deep = GameObject::CreateWith<RectTransform>("Deep", &iconGo->transform());
      deepImage = deep->AddComponent<Image>();
      deepImage->color = Color(1, 1, 1, 0.9f);
      button = go->AddComponent<UIMyButton>();
      return go;
    }, &canvas->transform());
    button->AddPointerListener([this] { log.push_back("down"); }, [this] { log.push_back("up"); },
                               [this] { log.push_back("press"); });
  }

 public:
  // These wrappers are public because tests store them as &MyButtonTest::Enter and so on. Each
  // TEST_F body belongs to a derived class, and C++ does not let a derived class form a pointer to
  // a protected member named through its base.
  void Enter() { button->OnPointerEnter(data); }
  void Exit() { button->OnPointerExit(data); }
  void Down() { button->OnPointerDown(data); }
  void Up() { button->OnPointerUp(data); }

 protected:
  float designScale = 1.f;
  GameObject* canvas = nullptr;
  GameObject* root = nullptr;
  Image* bg = nullptr;
  Button* uiButton = nullptr;
  Text* text = nullptr;
  Image* icon = nullptr;
  Image* deepImage = nullptr;
  UIMyButton* button = nullptr;
  PointerEventData data;
  // Listener calls in the order they arrived. Nothing empties it between steps, so a test that
  // reuses the button must clear it.
  std::vector<std::string> log;
};

// The button's own image comes first and the direct child's image second. The grandchild is left
// out, which is why tinting does not reach it.
TEST_F(MyButtonTest, TakesItsOwnImageAndDirectChildrenOnly) {
  ASSERT_EQ(button->images.size(), 2u);
  EXPECT_EQ(button->images[0].get(), bg);
  EXPECT_EQ(button->images[1].get(), icon);
  ASSERT_EQ(button->texts.size(), 1u);
  EXPECT_EQ(button->texts[0].get(), text);
  EXPECT_EQ(button->GetNormalColor(&icon->transform()), Color(0, 1, 0, 0.5f));
  // The grandchild's real colour has alpha 0.9, so getting plain white shows a fallback answer
  // rather than a recorded colour.
  EXPECT_EQ(button->GetNormalColor(&deepImage->transform()), Color::white()) << "not recorded";
  EXPECT_EQ(button->button.get(), uiButton);
}

// GetKeyDown consumes a press: it answers true at most once, and only within the window. The 199
// and 200 ms rows pin the edge from both sides.
TEST_F(MyButtonTest, TapTableOnTheSimulatedClock) {
  struct Row {
    double pollAfterMs;
    bool firstPoll;
  };
  // The window is strict: a poll exactly 200 ms after the press is too late.
  const Row rows[] = {{0, true}, {50, true}, {199, true}, {200, false}, {250, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "poll after " << r.pollAfterMs << " ms");
    Down();
    // Frame takes seconds, so 199 becomes 0.199. The zero row skips the call and polls in the same
    // frame as the press.
    if (r.pollAfterMs > 0) world.engine().Frame(r.pollAfterMs / 1000.0);
    EXPECT_EQ(button->GetKeyDown(), r.firstPoll);
    EXPECT_FALSE(button->GetKeyDown()) << "the press is spent by the first poll";
    Up();
  }
  EXPECT_FALSE(button->GetKeyDown()) << "no press pending";
}

// Enter acts as a press and exit as a release, so a touch that sends enter, down, up and exit logs
// each listener twice. The table checks the state left after the last step of each row.
TEST_F(MyButtonTest, PressReleaseAndHoverRows) {
  struct Row {
    const char* name;
    std::vector<void (MyButtonTest::*)()> steps;
    std::vector<std::string> listeners;
    bool press;
    bool up;
    float scale;
  };
  const std::vector<Row> rows = {
      {"hover in presses", {&MyButtonTest::Enter}, {"down"}, true, false, 1.2f},
      {"hover in then out releases", {&MyButtonTest::Enter, &MyButtonTest::Exit}, {"down", "up"}, false, true, 1.f},
      {"exit without a press still releases", {&MyButtonTest::Exit}, {"up"}, false, true, 1.f},
      {"release without a press", {&MyButtonTest::Up}, {"up"}, false, true, 1.f},
      {"touch press on the button: enter, down, up, exit",
       {&MyButtonTest::Enter, &MyButtonTest::Down, &MyButtonTest::Up, &MyButtonTest::Exit},
       {"down", "down", "up", "up"},
       false,
       true,
       1.f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    log.clear();
    // All rows share one button, and the first row leaves it pressed. Clearing the flags, log and
    // scale makes each result come from that row's steps alone.
    button->up = button->down = button->press = false;
    root->transform().SetLocalScale(Vector3(1));
    for (auto step : r.steps) (this->*step)();
    EXPECT_EQ(log, r.listeners);
    EXPECT_EQ(button->GetKeyPress(), r.press);
    // The field is read directly because GetKeyUp would consume the release, which the checks
    // after the loop still need from the last row.
    EXPECT_EQ(button->up, r.up);
    ExpectNear(root->transform().localScale(), Vector3(r.scale));
  }
  EXPECT_TRUE(button->GetKeyUp());
  EXPECT_FALSE(button->GetKeyUp()) << "a release is reported once";
}

// While the Button is not interactable, up, exit and down are all dropped. The earlier press is
// neither cancelled nor completed: it stays held at scale 1.2 until a release arrives after
// interaction is allowed again.
TEST_F(MyButtonTest, NotInteractableIgnoresReleaseUntilALaterOneIsAccepted) {
  Down();
  ASSERT_TRUE(button->GetKeyPress());
  uiButton->SetInteractable(false);
  Up();
  Exit();
  EXPECT_TRUE(button->GetKeyPress());
  ExpectNear(root->transform().localScale(), Vector3(1.2f));
  EXPECT_EQ(log, std::vector<std::string>{"down"});
  Down();  // ignored too
  EXPECT_EQ(log.size(), 1u);
  uiButton->SetInteractable(true);
  // No new press is needed first; this release ends the one made before the button was blocked.
  Up();
  EXPECT_FALSE(button->GetKeyPress());
  ExpectNear(root->transform().localScale(), Vector3(1));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

// The constructor runs before SetUp, so the button is already built at 0.8 when UIMyButton is
// added.
class ScaledButtonTest : public MyButtonTest {
 protected:
  ScaledButtonTest() { designScale = 0.8f; }
};

TEST_F(ScaledButtonTest, GrowsFromDesignScaleAndReleasesToUnitScale) {
  // The second round matters: a press gives 0.8 * 1.2 = 0.96 again although the release left the
  // scale at 1. Growing from the current scale would give 1.2 instead.
  for (int i = 0; i < 2; ++i) {
    Down();
    ExpectNear(root->transform().localScale(), Vector3(0.96f));
    Up();
    ExpectNear(root->transform().localScale(), Vector3(1));
  }
}

TEST_F(MyButtonTest, FadeSelectAndEnableTintsComeFromNormalColours) {
  // These must equal the alphas given in SetUp. Tints are ratios of them: unselected, the
  // background is 0.8 * 0.48 = 0.384.
  const float bgA = 0.8f, textA = 1.f, iconA = 0.5f;
  auto expectAlphas = [&](float ratio, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(bg->color.a, bgA * ratio);
    EXPECT_FLOAT_EQ(text->color.a, textA * ratio);
    EXPECT_FLOAT_EQ(icon->color.a, iconA * ratio);
    EXPECT_EQ(icon->color.g, 1.f) << "colour channels are kept";
    EXPECT_FLOAT_EQ(deepImage->color.a, 0.9f) << "grandchild untouched";
  };
  // Fade off: press leaves the colours, the release re-applies the selection tint.
  button->SetSelect(false);
  expectAlphas(0.48f, "unselected");
  // Writing the field changes no colour by itself; the new selection shows only when the release
  // re-applies the tint.
  button->enableSelect = true;
  Down();
  expectAlphas(0.48f, "fade off: press changes nothing");
  Up();
  expectAlphas(1.f, "release re-applies selection");

  button->useFade = true;
  // With fade on, this ratio is used for the pressed look as well as for the disabled one, so the
  // background goes to 0.8 * 0.5 = 0.4 while held.
  button->disableAlphaRatio = 0.5f;
  Down();
  expectAlphas(0.5f, "fade on: pressed");
  Up();
  expectAlphas(1.f, "fade on: released");

  // The latest write decides; tints do not multiply.
  button->SetSelect(false);
  // Multiplied tints would give 0.48 * 0.5 = 0.24. The expected 0.5 shows that each tint starts
  // again from the normal colour.
  button->SetEnable(false);
  expectAlphas(0.5f, "disabled after unselected");
  EXPECT_FALSE(uiButton->interactable());
  EXPECT_FALSE(button->isEnable);
  // Enabling restores the full normal colours even though the last SetSelect call was false; the
  // unselected tint does not come back.
  button->SetEnable(true);
  expectAlphas(1.f, "enabled");
}

TEST_F(MyButtonTest, ThroughTheEventPathAMousePressCountsAndAHoverDoesNot) {
  // Hovering the mouse presses nothing: the engine delivers enter/exit only while pressed.
  EventSystem::PointerMove(EventSystem::kMouseId, {640, 360});
  world.Step();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(button->GetKeyPress());

  // The point is the screen centre, where the button sits. One step is enough for the press to
  // arrive and is well inside the 200 ms tap window.
  EventSystem::PointerDown(EventSystem::kMouseId, {640, 360});
  world.Step();
  EXPECT_TRUE(button->GetKeyPress());
  EXPECT_TRUE(button->GetKeyDown());
  ExpectNear(root->transform().localScale(), Vector3(1.2f));
  EventSystem::PointerUp(EventSystem::kMouseId, {640, 360});
  world.Step();
  EXPECT_FALSE(button->GetKeyPress());
  EXPECT_TRUE(button->GetKeyUp());
  ExpectNear(root->transform().localScale(), Vector3(1));
  EXPECT_FALSE(log.empty());
  // Only the two ends of the log are compared, because enter and down both log "down" and exit and
  // up both log "up", so entries can repeat.
  EXPECT_EQ(log.front(), "down");
  EXPECT_EQ(log.back(), "up");
}

// --- progress bar -------------------------------------------------------------------------

class ProgressBarTest : public WorldTest {
 protected:
  // Three distinct colours, none of them the white given to the fill, so a colour check tells
  // which state painted it.
  const Color normal{0, 1, 0, 1}, increase{1, 1, 0, 1}, decrease{1, 0, 0, 1};
  void SetUp() override {
    Instantiate([this](Transform* parent) {
      auto* go = GameObject::CreateWith<RectTransform>("HpBar", parent);
      slider = go->AddComponent<Slider>();
      // Deliberately neither full nor empty: the first test finds 1 here before any frame has run,
      // so the bar itself must have filled the slider.
      slider->SetValue(0.3f);
      auto* fillGo = GameObject::CreateWith<RectTransform>("Fill", &go->transform());
      fill = fillGo->AddComponent<Image>();
      fill->color = Color::white();
      bar = go->AddComponent<MyProgressBar>();
      // The references and colours are assigned inside the callback because the bar already writes
      // to the slider and fill by the time SetUp is done.
      bar->slider = slider;
      bar->imgFill = fill;
      bar->normalColor = normal;
      bar->increaseColor = increase;
      bar->decreaseColor = decrease;
      return go;
    });
  }
  void StepSeconds(double s) { world.StepSeconds(s); }
  Slider* slider = nullptr;
  Image* fill = nullptr;
  MyProgressBar* bar = nullptr;
};

// Drops and rises differ in the slider but both flash the fill, which reaches its flash colour at
// 0.1 s and is back to normal 0.25 s later.
TEST_F(ProgressBarTest, DropsAtOnceRisesWithATweenAndFlashes) {
  EXPECT_EQ(slider->value(), 1.f) << "full when created";
  EXPECT_EQ(fill->color, normal);

  bar->SetProgress(50, 100);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "a drop shows at once";
  StepSeconds(0.1);
  EXPECT_EQ(fill->color, decrease);
  StepSeconds(0.25);
  EXPECT_EQ(fill->color, normal);

  bar->SetProgress(80, 100);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "a rise does not jump";
  world.Step(3);  // 0.05 s of the 0.1 s rise
  // Only bounds are checked halfway, so the test holds without assuming the easing curve; a linear
  // rise would be at 0.65.
  EXPECT_GT(slider->value(), 0.5f);
  EXPECT_LT(slider->value(), 0.8f);
  world.Step(3);  // 0.1 s: the rise and the flash are both at their end
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  EXPECT_EQ(fill->color, increase);
  StepSeconds(0.25);
  EXPECT_EQ(fill->color, normal);

  // Colour and value alone could not show that a repeated fraction starts nothing, so the
  // scheduler's tween count is compared before and after.
  size_t tweens = world.engine().scheduler().activeTweens();
  bar->SetProgress(80, 100);
  EXPECT_EQ(world.engine().scheduler().activeTweens(), tweens) << "the same fraction shows nothing";
  EXPECT_FLOAT_EQ(bar->currentFillAmount, 0.8f);
}

TEST_F(ProgressBarTest, NotANumberShowsNothingAndSetFullKeepsTheLastFraction) {
  bar->SetProgress(40, 100);
  StepSeconds(0.5);
  // 0 / 0 gives NaN. It is stored as the current fraction, but the slider stays at 0.4 and no
  // flash starts.
  bar->SetProgress(0, 0);
  EXPECT_TRUE(std::isnan(bar->currentFillAmount));
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  StepSeconds(0.05);
  EXPECT_EQ(fill->color, normal);

  bar->SetProgress(40, 100);
  bar->SetFull();
  EXPECT_EQ(slider->value(), 1.f);
  EXPECT_FLOAT_EQ(bar->currentFillAmount, 0.4f);
  // SetFull moves the slider without touching the stored fraction, so 40 / 100 still counts as
  // unchanged and the bar stays full. A drop to 0.4 would show at once, so no step is needed
  // before checking.
  bar->SetProgress(40, 100);
  EXPECT_EQ(slider->value(), 1.f) << "same fraction as before SetFull: nothing shown";
}

// --- face camera -------------------------------------------------------------------------

Vector3 Forward(const Transform& t) { return t.forward(); }

// The label's forward points away from the camera, along label minus camera: (0, 2, 5) - (5, 2, 5)
// normalises to (-1, 0, 0).
TEST_F(WorldTest, FaceCameraTakesTheFirstMainCameraAndKeepsItWhileItLives) {
  auto* label = GameObject::Create("Label");
  label->transform().SetPosition({0, 2, 5});
  auto* face = label->AddComponent<UIFaceCamera>();
  world.Step(2);
  ExpectNear(Forward(label->transform()), {0, 0, 1});  // untouched without a camera
  EXPECT_FALSE(face->targetCamera);

  auto* camA = GameObject::Create("CamA");
  camA->tag = "MainCamera";
  auto* a = camA->AddComponent<Camera>();
  camA->transform().SetPosition({5, 2, 5});  // to the label's right
  world.Step();
  EXPECT_EQ(face->targetCamera.get(), a);
  ExpectNear(Forward(label->transform()), {-1, 0, 0});  // 90 degrees off: snaps

  auto* camB = GameObject::Create("CamB");
  camB->tag = "MainCamera";
  camB->AddComponent<Camera>();
  camB->transform().SetPosition({0, 2, -5});
  // Disabling is not destroying. The label keeps facing this camera although it is no longer the
  // main one, and looks for another only once its object is gone.
  a->SetEnabled(false);  // B is the main camera now
  ASSERT_NE(Camera::main(), a);
  world.Step();
  ExpectNear(Forward(label->transform()), {-1, 0, 0});

  Destroy(camA);
  world.Step(2);
  // Now camera B is used: (0, 2, 5) - (0, 2, -5) points along +Z.
  ExpectNear(Forward(label->transform()), {0, 0, 1});
}

TEST_F(WorldTest, FaceCameraEasesSmallTurnsAndIgnoresAZeroLookVector) {
  auto* camGo = GameObject::Create("Cam");
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>();
  auto* label = GameObject::Create("Label");
  label->transform().SetPosition({0, 0, 10});
  label->AddComponent<UIFaceCamera>();
  // The camera is at the origin and the label straight ahead on Z, so the target rotation is
  // identity and the angle to it is exactly what remains to turn.
  label->transform().SetRotation(math::Euler(0, 10, 0));
  world.Step();
  // One frame eases by deltaTime * 10 = 1/6 of the remaining angle.
  EXPECT_NEAR(math::Angle(label->transform().rotation(), math::Identity()), 10.f * 5.f / 6.f, 0.05f);
  world.StepSeconds(2);
  EXPECT_NEAR(math::Angle(label->transform().rotation(), math::Identity()), 0.f, 0.1f);

  // Label minus camera is now the zero vector, which gives no direction to look along, so the 45
  // degree rotation must survive the step.
  label->transform().SetPosition({0, 0, 0});  // on the camera
  label->transform().SetRotation(math::Euler(0, 45, 0));
  world.Step();
  EXPECT_NEAR(math::Angle(label->transform().rotation(), math::Euler(0, 45, 0)), 0.f, 1e-3f);
}

TEST_F(WorldTest, FaceCameraTurnsAgainWhenTheCameraOrAnAncestorMovesAfterSettling) {
  auto* camGo = GameObject::Create("Cam");
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>();
  auto* holder = GameObject::Create("Holder");
  auto* label = GameObject::Create("Label", &holder->transform());
  label->transform().SetPosition({0, 0, 10});
  label->AddComponent<UIFaceCamera>();
  world.StepSeconds(1);
  // Recomputed from the current positions at each call, so it stays the right target after either
  // object moves.
  auto facing = [&] { return math::LookRotation(label->transform().position() - camGo->transform().position(), math::Up()); };
  EXPECT_NEAR(math::Angle(label->transform().rotation(), facing()), 0.f, 1e-3f);

  camGo->transform().SetPosition({2, 0, 0});  // about 11 degrees: eased
  world.Step();
  // The turn is atan(2 / 10), about 11.3 degrees, and one frame removes a sixth of it, leaving
  // about 9.4. The bounds reject both no movement and a snap.
  float left = math::Angle(label->transform().rotation(), facing());
  EXPECT_GT(left, 5.f);
  EXPECT_LT(left, 11.f);
  world.StepSeconds(2);
  EXPECT_NEAR(math::Angle(label->transform().rotation(), facing()), 0.f, 0.1f);

  // Only the parent moves, so the label's local position is unchanged and the turn must follow
  // from its world position. The direction becomes (-22, 0, 10), about 54 degrees from the
  // previous one.
  holder->transform().SetPosition({-20, 0, 0});  // far off: snaps
  world.Step();
  EXPECT_NEAR(math::Angle(label->transform().rotation(), facing()), 0.f, 1e-3f);
}

// --- auto play ---------------------------------------------------------------------------

TEST_F(WorldTest, AutoPlayTweenRestartsFromTheStartAtEveryEnabling) {
  auto* go = GameObject::Create("Pulse");
  auto* anim = go->AddComponent<TweenAnimation>();
  anim->type = TweenAnimation::Type::Scale;
  anim->endValue = Vector3(2);
  anim->duration = 1;
  anim->ease = Ease::Linear;
  go->AddComponent<AutoPlayTween>();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    world.StepSeconds(0.5);
    EXPECT_NEAR(go->transform().localScale().x, 1.5f, 0.02f);
    go->SetActive(false);
    world.StepSeconds(0.2);
    go->SetActive(true);
    // Checked before any frame runs, so enabling itself must put the scale back to 1; a tween that
    // resumed would still be near 1.5.
    EXPECT_EQ(go->transform().localScale(), Vector3(1)) << "back at the start, not where it stood";
  }
}

TEST_F(WorldTest, AutoPlayTweenWithoutATweenDoesNothing) {
  auto* go = GameObject::Create("Plain");
  // A scale other than 1 would reveal a component that resets the object although there is no
  // tween to play.
  go->transform().SetLocalScale(Vector3(3));
  go->AddComponent<AutoPlayTween>();
  go->SetActive(false);
  go->SetActive(true);
  world.Step(5);
  EXPECT_EQ(go->transform().localScale(), Vector3(3));
}

}  // namespace
