/*
 * Drives the UI event system with scripted pointer input on a 1280x720 screen and checks what
 * widgets receive, by event log, click count or direct raycast. HudTest builds one button with a
 * label child for its tests; the tests on plain WorldTest build their own scene. Input goes in
 * through the static EventSystem calls, a world step follows, and the recorder on the hit widget
 * appends to a log that is compared as a whole, so the order of events matters as much as their
 * presence. Positions are in pixels with y up.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiModule.h"

namespace ui_test {
namespace {

using testing_support::WorldTest;
using Log = std::vector<std::string>;

// Touch-like input uses pointer 0 by default; a step that stands for the mouse has to name
// EventSystem::kMouseId itself.
struct Step {
  enum Kind { Down, Move, Up } kind;
  Vector2 at;
  int pointer = 0;
};

// The expected log is the complete one: an extra event fails the case just as a missing one does.
struct TableCase {
  const char* name;
  std::vector<Step> steps;
  Log expected;
};

// A HUD button at (640, 360) of 200x80 with a label child covering its left half.
class HudTest : public WorldTest {
 protected:
  // The button spans x 540 to 740 and y 320 to 400. The label's centre is 50 left of the button's,
  // so it spans x 540 to 640 and lies on top there as a child. The recorder sits on the button's
  // object, not on the label, so events that hit the label show up in the log only if they reach
  // the parent.
  void SetUp() override {
    canvas = MakeCanvas("Hud");
    auto* img = MakeImage("Btn", &canvas->transform(), {640, 360}, {200, 80});
    button = img->gameObject().AddComponent<Button>();
    rec = img->gameObject().AddComponent<PressRecorder>();
    auto* label = GameObject::CreateWith<RectTransform>("Label", &img->transform());
    RT(label).SetSizeDelta({100, 80});
    RT(label).SetAnchoredPosition({-50, 0});
    labelText = label->AddComponent<Text>();
    labelText->text = "Buy";
    button->onClick.AddListener([this] { ++clicks; });
  }
  // A frame passes after every input, so no two steps of a case share one.
  void Run(const std::vector<Step>& steps) {
    for (auto& s : steps) {
      if (s.kind == Step::Down) EventSystem::PointerDown(s.pointer, s.at);
      if (s.kind == Step::Move) EventSystem::PointerMove(s.pointer, s.at);
      if (s.kind == Step::Up) EventSystem::PointerUp(s.pointer, s.at);
      world.Step();
    }
  }
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  PressRecorder* rec = nullptr;
  Text* labelText = nullptr;
  int clicks = 0;
};

// kIn is right of the label's edge at x 640 and hits the button's own image; kLabel is inside the
// label; kOut is outside both.
constexpr Vector2 kIn{700, 360}, kLabel{580, 360}, kOut{100, 100};

TEST_F(HudTest, PointerTable) {
  // The release goes to the widget that took the press, even when the pointer has left it, but a
  // click needs the release over that widget too. A pointer pressed elsewhere and dragged in gives
  // enter and exit, never down or click. For pointer 0, exit follows the release, since a lifted
  // finger no longer hovers.
  const std::vector<TableCase> cases = {
      {"hover without press does nothing", {{Step::Move, kIn, EventSystem::kMouseId}, {Step::Move, {710, 370}, EventSystem::kMouseId}}, {}},
      {"press, drag out, release", {{Step::Down, kIn}, {Step::Move, kOut}, {Step::Up, kOut}}, {"Btn:enter", "Btn:down", "Btn:exit", "Btn:up"}},
      {"press inside, release inside", {{Step::Down, kIn}, {Step::Up, kIn}}, {"Btn:enter", "Btn:down", "Btn:up", "Btn:click", "Btn:exit"}},
      {"press on the child label presses the button", {{Step::Down, kLabel}, {Step::Up, kLabel}}, {"Btn:enter", "Btn:down", "Btn:up", "Btn:click", "Btn:exit"}},
      {"press outside, drag in, release inside", {{Step::Down, kOut}, {Step::Move, kIn}, {Step::Up, kIn}}, {"Btn:enter", "Btn:exit"}},
      {"release without press", {{Step::Up, kIn}}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture and its button live through the whole table, so the log and the counter must
    // start empty for each case.
    rec->log->clear();
    clicks = 0;
    Run(c.steps);
    EXPECT_EQ(*rec->log, c.expected);
    // The click count is derived from the expected log, which ties the onClick listeners to the
    // click event: one call for each "Btn:click" and none without it.
    int expectedClicks = std::count(c.expected.begin(), c.expected.end(), "Btn:click");
    EXPECT_EQ(clicks, expectedClicks);
  }
}

TEST_F(HudTest, LabelWithRaycastTargetOffIsTransparentToItsOwnArea) {
  // Off, the label area is still the button's image below it.
  labelText->raycastTarget = false;
  // The raycast returns the topmost graphic itself, here the button's image and below the label
  // object; finding the parent that handles the press is a separate step.
  EXPECT_EQ(EventSystem::RaycastTop(kLabel), &button->gameObject());
  labelText->raycastTarget = true;
  EXPECT_EQ(EventSystem::RaycastTop(kLabel), &labelText->gameObject());
  // The canvas has no graphic of its own, so a point beside the button hits nothing.
  EXPECT_EQ(EventSystem::RaycastTop(kOut), nullptr);
}

TEST_F(HudTest, PopupBlocksTheHudThroughItsBackdrop) {
  auto* popupCanvas = MakeCanvas("PopupCanvas", 5);
  auto* backdrop = MakeImage("Backdrop", &popupCanvas->transform(), {640, 360}, {1280, 720});
  // A half-transparent backdrop must block like an opaque one.
  backdrop->color = Color(0, 0, 0, 0.5f);
  // Widget positions count from the parent's centre. The backdrop is centred on the screen, so
  // (900, 500) is still a true screen position.
  auto* closeImg = MakeImage("Close", &backdrop->transform(), {900, 500}, {60, 60});
  auto* close = closeImg->gameObject().AddComponent<Button>();
  int closed = 0;
  close->onClick.AddListener([&] { ++closed; });
  Run({{Step::Down, kIn}, {Step::Up, kIn}});
  EXPECT_EQ(clicks, 0);
  // An empty log shows that the HUD button did not even get an enter, which a click count of 0
  // alone would not show.
  EXPECT_TRUE(rec->log->empty());
  Run({{Step::Down, {900, 500}}, {Step::Up, {900, 500}}});
  EXPECT_EQ(closed, 1);
  // Once inactive, the popup must let the same press through.
  popupCanvas->SetActive(false);
  Run({{Step::Down, kIn}, {Step::Up, kIn}});
  EXPECT_EQ(clicks, 1);
}

TEST_F(HudTest, CanvasGroupStopsHitsOnlyWithBlocksRaycastsOff) {
  struct Case {
    float alpha;
    bool blocks;
    bool buttonClicked;
  };
  // Alpha has no say in either direction: a fully opaque toast with blocksRaycasts off lets the
  // press through, and an invisible one with it on stops the press.
  const Case cases[] = {{0.f, false, true}, {1.f, false, true}, {0.f, true, false}, {0.3f, true, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " blocks " << c.blocks);
    auto* toastCanvas = MakeCanvas("Toast", 3);
    auto* toast = MakeImage("ToastBg", &toastCanvas->transform(), {640, 360}, {400, 100});
    auto* group = toast->gameObject().AddComponent<CanvasGroup>();
    group->alpha = c.alpha;
    group->blocksRaycasts = c.blocks;
    clicks = 0;
    Run({{Step::Down, kIn}, {Step::Up, kIn}});
    EXPECT_EQ(clicks == 1, c.buttonClicked);
    // Removed at once so that the next case has only its own toast above the button.
    world.engine().DestroyImmediate(toastCanvas);
  }
}

TEST_F(HudTest, LaterSiblingAndHigherSortOrderAreOnTop) {
  auto* over = MakeImage("Over", &canvas->transform(), kIn, {50, 50});
  EXPECT_EQ(EventSystem::RaycastTop(kIn), &over->gameObject());
  // First among its siblings means drawn first, so the button now covers it.
  over->transform().SetAsFirstSibling();
  EXPECT_EQ(EventSystem::RaycastTop(kIn), &button->gameObject());
  // A canvas of lower sort order stays below even when created later.
  auto* under = MakeCanvas("Under", -1);
  MakeImage("UnderImg", &under->transform(), {640, 360}, {1280, 720});
  EXPECT_EQ(EventSystem::RaycastTop(kIn), &button->gameObject());
  // All hits come back from top to bottom. The label is missing because kIn lies to its right.
  auto hits = EventSystem::RaycastAll(kIn);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0]->name, "Btn");
  EXPECT_EQ(hits[1]->name, "Over");
  EXPECT_EQ(hits[2]->name, "UnderImg");
}

TEST_F(HudTest, WidgetMovingUnderAStillPointerGetsExitAndEnter) {
  EventSystem::PointerDown(0, kIn);
  world.Step();
  // The button now spans x 140 to 340, away from the pointer at 700. No pointer event is sent: the
  // frame alone has to notice the change and send the exit.
  RT(&button->gameObject()).SetAnchoredPosition({-400, 0});
  world.Step();
  EXPECT_EQ(*rec->log, (Log{"Btn:enter", "Btn:down", "Btn:exit"}));
  RT(&button->gameObject()).SetAnchoredPosition({0, 0});
  world.Step();
  EXPECT_EQ(rec->log->back(), "Btn:enter");
  // The press outlives the exit, so a release after the button has come back still clicks.
  EventSystem::PointerUp(0, kIn);
  world.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(HudTest, SeveralPointersPressIndependently) {
  auto* other = MakeImage("Other", &canvas->transform(), {200, 600}, {100, 100});
  auto* otherRec = other->gameObject().AddComponent<PressRecorder>();
  EventSystem::PointerDown(1, kIn);
  EventSystem::PointerDown(2, {200, 600});
  world.Step();
  EXPECT_EQ(EventSystem::pressedPointerCount(), 2);
  EventSystem::PointerUp(2, {200, 600});
  world.Step();
  EXPECT_EQ(*otherRec->log, (Log{"Other:enter", "Other:down", "Other:up", "Other:click", "Other:exit"}));
  // Lifting pointer 2 must leave pointer 1's press alone: no up or exit on the button yet.
  EXPECT_EQ(*rec->log, (Log{"Btn:enter", "Btn:down"}));
  EventSystem::PointerUp(1, kIn);
  world.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(HudTest, NonInteractableButtonEatsThePressWithoutClicking) {
  button->SetInteractable(false);
  Run({{Step::Down, kIn}, {Step::Up, kIn}});
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  // The group sits on the canvas, so it reaches the button from an ancestor while the button's own
  // flag is on.
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Run({{Step::Down, kIn}, {Step::Up, kIn}});
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  Run({{Step::Down, kIn}, {Step::Up, kIn}});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WorldTest, DragDeltasArePixelsWithYUpAndBeginAfterTheThreshold) {
  auto* canvas = MakeCanvas("Hud");
  auto* area = MakeImage("Look", &canvas->transform(), {640, 360}, {1280, 720});
  auto* rec = area->gameObject().AddComponent<Recorder>();
  EventSystem::PointerDown(0, {600, 300});
  EventSystem::PointerMove(0, {604, 300});  // under the threshold
  world.Step();
  EXPECT_EQ(*rec->log, (Log{"Look:enter", "Look:down"}));
  // The delta is (16, 30), counted from the last move at (604, 300) and not from the press at
  // (600, 300). The move below the threshold therefore adds nothing to any drag event.
  EventSystem::PointerMove(0, {620, 330});
  world.Step();
  EventSystem::PointerMove(0, {630, 320});
  world.Step();
  EventSystem::PointerUp(0, {630, 320});
  world.Step();
  // The first move past the threshold gives both begindrag and drag. A drag does not cancel the
  // click when the release is over the same widget, and enddrag comes after the click.
  EXPECT_EQ(*rec->log, (Log{"Look:enter", "Look:down", "Look:begindrag", "Look:drag", "Look:drag", "Look:up",
                            "Look:click", "Look:enddrag", "Look:exit"}));
  ASSERT_EQ(rec->dragDeltas.size(), 2u);
  EXPECT_EQ(rec->dragDeltas[0], Vector2(16, 30));
  EXPECT_EQ(rec->dragDeltas[1], Vector2(10, -10));
}

TEST_F(WorldTest, WorldCanvasIsHitThroughTheMainCamera) {
  auto* camGo = GameObject::Create("Cam");
  // The tag is what makes this the main camera.
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>();
  auto* wc = MakeCanvas("WorldLabel");
  wc->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  RT(wc).SetSizeDelta({200, 100});
  wc->transform().SetPosition({0, 0, 10});
  wc->transform().SetLocalScale(Vector3(0.01f));
  auto* img = wc->AddComponent<Image>();
  EXPECT_EQ(EventSystem::RaycastTop({640, 360}), &img->gameObject());
  // 200 px * 0.01 = 2 world units wide: 1 unit right of centre at depth 10 is outside.
  Vector3 edge = camGo->GetComponent<Camera>()->WorldToScreenPoint({1.2f, 0, 10});
  EXPECT_EQ(EventSystem::RaycastTop({edge.x, edge.y}), nullptr);
  // On the camera's axis behind it, the centre would still project to the middle of the screen, so
  // depth has to be tested as well.
  wc->transform().SetPosition({0, 0, -10});  // behind the camera
  EXPECT_EQ(EventSystem::RaycastTop({640, 360}), nullptr);
}

}  // namespace
}  // namespace ui_test
