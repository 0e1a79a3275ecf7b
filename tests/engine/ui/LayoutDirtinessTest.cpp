// The layout pass lays out again only the canvases whose inputs changed, and hit tests still see
// every change made between frames.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiModule.h"

namespace ui_test {
namespace {

using testing_support::WorldTest;

uint64_t Passes(GameObject* canvas) { return canvas->GetComponent<Canvas>()->layoutPasses(); }

// A label anchored at its canvas's top-left corner: its place depends on the canvas's size.
Text* CornerLabel(const std::string& name, Transform* canvas) {
  auto* go = GameObject::CreateWith<RectTransform>(name, canvas);
  RT(go).SetAnchors({0, 1}, {0, 1});
  RT(go).SetPivot({0, 1});
  RT(go).SetSizeDelta({100, 20});
  RT(go).SetAnchoredPosition({0, 0});
  auto* t = go->AddComponent<Text>();
  t->text = "0";
  return t;
}

class LayoutDirtinessTest : public WorldTest {
 protected:
  // Three world labels, as the map's rooms have them.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      auto* go = MakeCanvas("Label" + std::to_string(i));
      auto* c = go->GetComponent<Canvas>();
      c->renderMode = RenderMode::WorldSpace;
      RT(go).SetSizeDelta({300, 60});
      go->transform().SetPosition({float(i) * 10, 2, 0});
      canvases.push_back(go);
      labels.push_back(CornerLabel("Text", &go->transform()));
    }
    world.Step(2);
  }
  std::vector<GameObject*> canvases;
  std::vector<Text*> labels;
};

TEST_F(LayoutDirtinessTest, UnchangedCanvasesAreNotLaidOutAgain) {
  std::vector<uint64_t> before;
  for (auto* c : canvases) before.push_back(Passes(c));
  // Moving and turning a label in the world is no layout input.
  canvases[1]->transform().SetPosition({3, 4, 5});
  canvases[2]->transform().SetRotation(math::Euler(0, 30, 0));
  world.Step(5);
  for (size_t i = 0; i < canvases.size(); ++i) EXPECT_EQ(Passes(canvases[i]), before[i]) << i;
}

TEST_F(LayoutDirtinessTest, ChangingOneLabelLaysOutOnlyItsCanvas) {
  std::vector<uint64_t> before;
  for (auto* c : canvases) before.push_back(Passes(c));
  // A longer text, and the label widened for it.
  labels[1]->text = "123456";
  RT(&labels[1]->gameObject()).SetSizeDelta({200, 20});
  world.Step();
  EXPECT_GT(Passes(canvases[1]), before[1]);
  EXPECT_EQ(Passes(canvases[0]), before[0]);
  EXPECT_EQ(Passes(canvases[2]), before[2]);
  // The canvas itself resized: its label follows its top-left corner.
  RT(canvases[2]).SetSizeDelta({400, 100});
  world.Step();
  EXPECT_GT(Passes(canvases[2]), before[2]);
  EXPECT_EQ(RT(&labels[2]->gameObject()).localPosition(), Vector3(-200, 50, 0));
}

TEST_F(LayoutDirtinessTest, StructureChangesMarkTheirCanvas) {
  struct Change {
    const char* what;
    std::function<void()> prepare, apply;
  };
  auto none = [] {};
  const std::vector<Change> changes = {
      {"a widget created under it", none, [this] { CornerLabel("New", &canvases[0]->transform()); }},
      {"a widget activated",
       [this] {
         auto& go = labels[0]->gameObject();
         go.SetActive(false);
         world.Step();
         RT(&go).SetAnchors({1, 0}, {1, 0});  // changed while inactive, and a pass went by
         world.Step();
       },
       [this] { labels[0]->gameObject().SetActive(true); }},
      {"a widget re-parented into it", none,
       [this] { labels[1]->transform().SetParent(&canvases[0]->transform(), false); }},
      {"a layout group added", none, [this] { canvases[0]->AddComponent<VerticalLayoutGroup>(); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.prepare();
    uint64_t before = Passes(canvases[0]);
    c.apply();
    world.Step();
    EXPECT_GT(Passes(canvases[0]), before);
  }
}

TEST_F(WorldTest, HitTestsSeeChangesMadeBetweenFrames) {
  auto* canvas = MakeCanvas("Hud");
  auto* panel = MakeWidget("Panel", &canvas->transform(), {640, 360}, {400, 400});
  // A button at the panel's top-right corner.
  auto* button = GameObject::CreateWith<RectTransform>("Button", &panel->transform());
  RT(button).SetAnchors({1, 1}, {1, 1});
  RT(button).SetPivot({1, 1});
  RT(button).SetSizeDelta({50, 50});
  RT(button).SetAnchoredPosition({0, 0});
  button->AddComponent<Image>();
  // Tapped right after building, before any frame.
  EXPECT_EQ(EventSystem::RaycastTop({830, 550}), button);
  world.Step(3);
  // The panel grows between frames: the button moves with its corner.
  RT(panel).SetSizeDelta({600, 600});
  EXPECT_EQ(EventSystem::RaycastTop({930, 650}), button);
  EXPECT_EQ(Centre(button), Vector2(915, 635));
  world.Step(3);
  // The screen is resized (canvas scale 1.5): the panel stays centred.
  Screen::SetSize(1920, 1080);
  EXPECT_NE(EventSystem::RaycastTop({930, 650}), button);
  EXPECT_EQ(EventSystem::RaycastTop({1400, 980}), button);
  Screen::Reset();
}

TEST_F(WorldTest, LayoutGroupsFollowTheirFieldsAtEveryPass) {
  auto* canvas = MakeCanvas("Hud");
  auto* column = MakeWidget("Column", &canvas->transform(), {640, 360}, {200, 400});
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  auto* a = MakeWidget("A", &column->transform(), {0, 0}, {200, 50});
  auto* b = MakeWidget("B", &column->transform(), {0, 0}, {200, 50});
  world.Step();
  EXPECT_EQ(Centre(b).y - Centre(a).y, -50.f);
  group->spacing = 10;  // a plain field: no one is told
  world.Step();
  EXPECT_EQ(Centre(b).y - Centre(a).y, -60.f);
}

TEST_F(WorldTest, ButtonsSeeCanvasGroupsAddedRemovedAndSwitched) {
  auto* canvas = MakeCanvas("Hud");
  auto* panel = MakeWidget("Panel", &canvas->transform(), {640, 360}, {400, 400});
  auto* go = MakeWidget("Button", &panel->transform(), {640, 360}, {100, 100});
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  world.Step();
  EXPECT_TRUE(button->IsInteractable());
  auto* group = panel->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  group->interactable = true;
  EXPECT_TRUE(button->IsInteractable());
  group->interactable = false;
  group->SetEnabled(false);
  EXPECT_TRUE(button->IsInteractable());
  group->SetEnabled(true);
  world.Step();
  EXPECT_FALSE(button->IsInteractable());
  Destroy(group);
  world.Step();
  EXPECT_TRUE(button->IsInteractable());
  // Moved under a shut group elsewhere.
  auto* other = MakeWidget("Other", &canvas->transform(), {100, 100}, {10, 10});
  other->AddComponent<CanvasGroup>()->interactable = false;
  go->transform().SetParent(&other->transform());
  EXPECT_FALSE(button->IsInteractable());
}

}  // namespace
}  // namespace ui_test
