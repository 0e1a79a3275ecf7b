/*
 * Builds widget trees in a test world and checks where they land and how they respond to pointers,
 * tweens and overlay drawing. A typical test creates a canvas and its children, calls world.Step()
 * so that layout, input and animation take effect, then reads corners, centres or values.
 * Positions grow upwards from the bottom left, and the expected numbers assume a 1280x720 screen
 * unless the test sets another size. The screen size is shared state, so tests that change it
 * reset it at the end.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTweens.h"

namespace ui_test {
namespace {

using testing_support::WorldTest;

TEST_F(WorldTest, AnchorsFollowTheScreenAndKeepTheAnchoredPosition) {
  auto* canvas = MakeCanvas("Hud");
  // Top-right corner badge, 20 px in from both edges, pivot at its own top right.
  auto* badge = GameObject::CreateWith<RectTransform>("Badge", &canvas->transform());
  RT(badge).SetSizeDelta({100, 50});
  RT(badge).SetAnchors({1, 1}, {1, 1});
  RT(badge).SetPivot({1, 1});
  // Anchor and pivot share the top-right corner, so the offset places that corner directly: (1280
  // - 20, 720 - 20) is (1260, 700), and the 100x50 size puts the opposite corner at (1160, 650).
  RT(badge).SetAnchoredPosition({-20, -20});
  // A bar stretched across the bottom.
  auto* bar = GameObject::CreateWith<RectTransform>("Bar", &canvas->transform());
  RT(bar).SetAnchors({0, 0}, {1, 0});
  RT(bar).SetPivot({0.5f, 0});
  // Where anchors are apart, the delta is added to the span between them: 1280 - 40 gives a width
  // of 1240, from x 20 to 1260. Vertically the anchors coincide, so 60 is the height itself.
  RT(bar).SetSizeDelta({-40, 60});
  RT(bar).SetAnchoredPosition({0, 10});
  world.Step();
  // Index 0 receives the bottom-left corner and index 2 the top-right one.
  Vector3 c[4];
  RT(badge).GetWorldCorners(c);
  EXPECT_EQ(c[2], Vector3(1260, 700, 0));
  EXPECT_EQ(c[0], Vector3(1160, 650, 0));
  RT(bar).GetWorldCorners(c);
  EXPECT_EQ(c[0], Vector3(20, 10, 0));
  EXPECT_EQ(c[2], Vector3(1260, 70, 0));

  // Other screens: the canvas is laid out in units of the 1280x720 screen, scaled by the smaller
  // ratio (0.625 at 800x600, whose canvas is 1280x960 units; 1.5 at 1920x1080).
  auto near = [](Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-3f; };
  Screen::SetSize(800, 600);
  world.Step();
  RT(badge).GetWorldCorners(c);
  // In canvas units the corner is (1280 - 20, 960 - 20); times 0.625 that is (787.5, 587.5).
  EXPECT_PRED2(near, c[2], Vector3(787.5f, 587.5f, 0));
  EXPECT_PRED2(near, c[0], Vector3(725, 556.25f, 0));
  EXPECT_EQ(RT(badge).anchoredPosition(), Vector2(-20, -20));
  // The size is in canvas units, and the canvas stays 1280 units wide on both screens, so only the
  // world corners change.
  EXPECT_EQ(RT(bar).size(), Vector2(1240, 60));
  RT(bar).GetWorldCorners(c);
  EXPECT_PRED2(near, c[0], Vector3(12.5f, 6.25f, 0));
  EXPECT_PRED2(near, c[2], Vector3(787.5f, 43.75f, 0));

  Screen::SetSize(1920, 1080);
  world.Step();
  RT(badge).GetWorldCorners(c);
  EXPECT_PRED2(near, c[2], Vector3(1890, 1050, 0));
  EXPECT_PRED2(near, c[0], Vector3(1740, 975, 0));
  EXPECT_EQ(RT(bar).size(), Vector2(1240, 60));
  Screen::Reset();
}

TEST_F(WorldTest, ZOfAWidgetPositionIsKeptAsWritten) {
  auto* canvas = MakeCanvas("Hud");
  auto* w = MakeWidget("W", &canvas->transform(), {100, 100}, {10, 10});
  // Layout runs in the Step after each write, so reading z back afterwards shows that it leaves
  // depth alone.
  RT(w).SetAnchoredPosition3D({5, 6, -7});
  world.Step();
  EXPECT_EQ(RT(w).anchoredPosition3D(), Vector3(5, 6, -7));
  w->transform().SetPosition({300, 200, 42});  // as placing a button over a screen point does
  world.Step();
  EXPECT_EQ(w->transform().position(), Vector3(300, 200, 42));
}

TEST_F(WorldTest, VerticalLayoutStacksChildrenFromTheTop) {
  auto* canvas = MakeCanvas("Hud");
  auto* list = MakeWidget("List", &canvas->transform(), {640, 360}, {300, 400});  // top edge at y 560
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  // The third entry is the top padding: the first row starts at 560 - 20 = 540, and its centre is
  // 25 lower, at 515.
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  group->childAlignment = TextAnchor::UpperCenter;
  std::vector<GameObject*> rows;
  for (float h : {50.f, 30.f, 40.f}) rows.push_back(MakeWidget("Row", &list->transform(), {0, 0}, {200, h}));
  auto* hidden = MakeWidget("Hidden", &list->transform(), {0, 0}, {200, 999});
  // An inactive child must take neither height nor a gap; counting it would push the preferred
  // height far past 150.
  hidden->SetActive(false);
  world.Step();
  EXPECT_EQ(Centre(rows[0]), Vector2(640, 560 - 20 - 25));
  EXPECT_EQ(Centre(rows[1]), Vector2(640, 560 - 20 - 50 - 5 - 15));
  EXPECT_EQ(Centre(rows[2]), Vector2(640, 560 - 20 - 50 - 5 - 30 - 5 - 20));
  // The width is the 200 of the rows plus 10 on either side. The height is 20 of padding, 120 of
  // rows and two gaps of 5.
  EXPECT_EQ(group->PreferredSize(), Vector2(220, 20 + 50 + 30 + 40 + 10));
}

TEST_F(WorldTest, HorizontalLayoutAndGridPlaceInChildOrder) {
  auto* canvas = MakeCanvas("Hud");
  auto* bar = MakeWidget("Bar", &canvas->transform(), {640, 100}, {500, 100});  // left edge x 390
  auto* h = bar->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = TextAnchor::MiddleLeft;
  auto* a = MakeWidget("A", &bar->transform(), {0, 0}, {80, 40});
  auto* b = MakeWidget("B", &bar->transform(), {0, 0}, {60, 60});
  auto* grid = MakeWidget("Grid", &canvas->transform(), {640, 500}, {340, 300});  // top left (470, 650)
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {20, 10};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(MakeWidget("Cell", &grid->transform(), {0, 0}, {5, 5}));
  world.Step();
  EXPECT_EQ(Centre(a), Vector2(390 + 40, 100));
  EXPECT_EQ(Centre(b), Vector2(390 + 80 + 10 + 30, 100));
  // The last column needs no gap after it, so one gap is added to the width before dividing. Plain
  // 340 / 120 would give only 2.
  EXPECT_EQ(g->ColumnCount(), 3);  // (340 + 20) / 120
  EXPECT_EQ(Centre(cells[0]), Vector2(470 + 50, 650 - 40));
  EXPECT_EQ(Centre(cells[2]), Vector2(470 + 240 + 50, 650 - 40));
  // The fourth cell wraps to the second row, one cell height plus one gap (80 + 10) further down.
  EXPECT_EQ(Centre(cells[3]), Vector2(470 + 50, 650 - 90 - 40));
  // The grid imposes its cell size over the 5x5 the children were created with.
  EXPECT_EQ(RT(cells[3]).size(), Vector2(100, 80));
}

TEST_F(WorldTest, ScrollViewDragMovesContentWithinLimitsAndCancelsTheButtonPress) {
  auto* canvas = MakeCanvas("Hud");
  // The view covers y 260 to 460, while the items continue below it. A point at y 200 therefore
  // lies on an item that only the mask keeps from being hit.
  auto* view = MakeImage("View", &canvas->transform(), {640, 360}, {300, 200});
  view->gameObject().AddComponent<RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  auto* content = GameObject::CreateWith<RectTransform>("Content", &view->transform());
  // Stretched across the view and pinned to its top edge by anchor and pivot, the content has an
  // anchored y equal to the distance scrolled.
  RT(content).SetAnchors({0, 1}, {1, 1});
  RT(content).SetPivot({0.5f, 1});
  RT(content).SetSizeDelta({0, 0});
  content->AddComponent<VerticalLayoutGroup>();
  content->AddComponent<ContentSizeFitter>();
  scroll->content = &RT(content);
  std::vector<Button*> items;
  int clicks = 0;
  for (int i = 0; i < 5; ++i) {
    auto* item = MakeImage("Item", content ? &content->transform() : nullptr, {0, 0}, {300, 100});
    items.push_back(item->gameObject().AddComponent<Button>());
    items.back()->onClick.AddListener([&] { ++clicks; });
  }
  world.Step();
  // The fitter takes its height from the layout group: five items of 100 make 500, which leaves
  // 300 to scroll in a view of 200.
  EXPECT_EQ(RT(content).size().y, 500);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
  // Items below the viewport are clipped away from hits.
  EXPECT_EQ(EventSystem::RaycastTop({640, 200}), nullptr);

  // The press lands on the first item, but moving 120 pixels turns it into a drag, so the release
  // must not click.
  EventSystem::PointerDown(0, {640, 400});
  world.Step();
  EventSystem::PointerMove(0, {640, 520});
  world.Step();
  EventSystem::PointerUp(0, {640, 520});
  world.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(RT(content).anchoredPosition().y, 120);
  // Far past the end: clamped so the last item sits at the viewport's bottom.
  EventSystem::PointerDown(0, {640, 300});
  // Unclamped, this 1000-pixel move would take the content from 120 to 1120; it has to stop at 500
  // - 200 = 300.
  EventSystem::PointerMove(0, {640, 1300});
  EventSystem::PointerUp(0, {640, 1300});
  world.Step();
  EXPECT_EQ(RT(content).anchoredPosition().y, 300);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
  // The content moves within the call itself; no Step comes before the check.
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_EQ(RT(content).anchoredPosition().y, 0);
  // A tap without movement still clicks the item.
  EventSystem::PointerDown(0, {640, 420});
  // No Step separates press and release, so a tap that fits within one frame has to count as well.
  EventSystem::PointerUp(0, {640, 420});
  world.Step();
  EXPECT_EQ(clicks, 1);
}

// On a screen canvas scaled to the window the content moves as far on screen as the finger.
TEST_F(WorldTest, ScrollViewContentFollowsTheFingerOnAScaledScreen) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::SetSize(w, h);
    auto* canvas = MakeCanvas("Hud");
    auto* view = MakeImage("View", &canvas->transform(), {640, 360}, {300, 200});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    auto* content = GameObject::CreateWith<RectTransform>("Content", &view->transform());
    RT(content).SetAnchors({0, 1}, {1, 1});
    RT(content).SetPivot({0.5f, 1});
    RT(content).SetSizeDelta({0, 600});
    scroll->content = &RT(content);
    world.Step();
    const float before = Centre(content).y;
    const Vector2 press(w * 0.5f, h * 0.5f);
    EventSystem::PointerDown(0, press);
    world.Step();
    for (int i = 1; i <= 6; ++i) {
      // The moves add up to 90 pixels, which is 60 canvas units at scale 1.5 and 144 at 0.625.
      // Both are below the 400 units by which the content exceeds the view, so clamping cannot
      // mask a wrong scale.
      EventSystem::PointerMove(0, press + Vector2(0, 15.f * i));
      world.Step();
    }
    EventSystem::PointerUp(0, press + Vector2(0, 90));
    world.Step();
    EXPECT_NEAR(Centre(content).y - before, 90.f, 0.5f) << "pixels on screen";
    // The next pass builds its own canvas, so this one has to be gone at once or its view would
    // still be there to take the press.
    world.engine().DestroyImmediate(canvas);
  }
  Screen::Reset();
}

TEST_F(WorldTest, SliderClampsSnapsAndFollowsThePointer) {
  auto* canvas = MakeCanvas("Hud");
  auto* go = MakeImage("Slider", &canvas->transform(), {640, 360}, {200, 20});
  auto* slider = go->gameObject().AddComponent<Slider>();
  auto* fill = MakeImage("Fill", &go->transform(), {640, 360}, {0, 20});
  slider->fillRect = &RT(&fill->gameObject());
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider->SetValue(0.25f);
  // A quarter of the slider's width of 200, applied without waiting for a Step.
  EXPECT_EQ(RT(&fill->gameObject()).size().x, 50);
  slider->SetValue(3.f);
  EXPECT_EQ(slider->value(), 1.f);
  slider->SetValue(1.f);  // unchanged: no notification
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.f}));
  // Comparisons with NaN are false, so an ordinary range clamp can let it through; the slider has
  // to settle on 0.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->value(), 0.f);
  // The slider runs from x 540 to 740, so x 590 is 50 / 200 of the way.
  EventSystem::PointerDown(0, {590, 360});  // a quarter across
  world.Step();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->SetValue(6.6f);
  EXPECT_EQ(slider->value(), 7.f);
}

TEST_F(WorldTest, WidgetTweensReachTheirEndAndDieWithDOKill) {
  auto* canvas = MakeCanvas("Hud");
  auto* img = MakeImage("Img", &canvas->transform(), {100, 100}, {10, 10});
  auto* group = img->gameObject().AddComponent<CanvasGroup>();
  auto* slider = img->gameObject().AddComponent<Slider>();
  img->type = ImageType::Filled;
  DOFade(*group, 0.f, 0.5f);
  DOFillAmount(*img, 0.f, 0.5f);
  DOValue(*slider, 0.8f, 0.5f);
  DOColor(*img, Color(1, 0, 0, 1), 0.5f);
  world.Step(15);  // 0.25 s
  // Halfway through the default out-quad ease, three quarters of the way down.
  EXPECT_NEAR(group->alpha, 0.25f, 0.02f);
  EXPECT_NEAR(img->fillAmount(), 0.25f, 0.02f);
  // Tweens are killed by target. The fade and the value tween belong to the group and the slider,
  // so they carry on although they share the image's GameObject.
  DOKill(img);  // the image's tweens only
  float frozen = img->fillAmount();
  Color colour = img->color;
  // Another 0.5 s takes the surviving tweens past their 0.5 s duration, so they must sit exactly
  // at their end values.
  world.Step(30);
  EXPECT_EQ(img->fillAmount(), frozen);
  EXPECT_EQ(img->color, colour);
  EXPECT_EQ(group->alpha, 0.f);
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
}

TEST_F(WorldTest, OnGuiLabelsAreRecordedWithTheirStyle) {
  struct Overlay : Component {
    void OnGUI() override {
      GUIStyle s;
      s.fontStyle = FontStyle::Bold;
      s.fontSize = 25;
      s.normal.textColor = Color::red();
      GUI::Label({15, 50, 300, 25}, "http://127.0.0.1:8080", s);
    }
  };
  GameObject::Create("Server")->AddComponent<Overlay>();
  world.Step();
  world.engine().GetModule<UiModule>().OverlayPass(false);
  // An ASSERT, because the lines below index the first label and would read out of range on an
  // empty list.
  ASSERT_EQ(GUI::labels().size(), 1u);
  EXPECT_EQ(GUI::labels()[0].text, "http://127.0.0.1:8080");
  EXPECT_EQ(GUI::labels()[0].style.fontSize, 25);
  EXPECT_EQ(GUI::labels()[0].position.y, 50);
}

}  // namespace
}  // namespace ui_test
