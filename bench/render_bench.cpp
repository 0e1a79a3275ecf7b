// Frame time of a full map's worth of drawing in an offscreen GL window at 1280x720:
// 8 characters, 60 pets, 8 rooms, world labels and a full HUD.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace {

using namespace engine;

// The cast is unchecked, so it holds only for objects made with CreateWith<RectTransform>.
RectTransform& R(GameObject* go) { return static_cast<RectTransform&>(go->transform()); }

// Both anchors are the same point, so the widget keeps the given size and `pos` is its offset from
// that point of the parent. The coin box, with anchor {0, 1} and pos {160, -50}, sits 160 right of
// and 50 below the HUD's top left corner.
GameObject* Widget(Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color c) {
  auto* go = GameObject::CreateWith<RectTransform>("W", parent);
  R(go).SetAnchors(anchor, anchor);
  R(go).SetSizeDelta(size);
  R(go).SetAnchoredPosition(pos);
  go->AddComponent<Image>()->color = c;
  return go;
}

// Anchors from {0, 0} to {1, 1} with a zero size delta stretch the text over the whole parent, so
// it takes its box from the widget it is put on.
void Label(Transform* parent, const char* text, int size) {
  auto* go = GameObject::CreateWith<RectTransform>("T", parent);
  R(go).SetAnchors({0, 0}, {1, 1});
  R(go).SetSizeDelta({0, 0});
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = Color::white();
}

// Fixture calls this once the renderer has its window. The loop counts set the workload, so a
// change to them makes new timings incomparable with earlier ones.
void BuildMap() {
  auto* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 22, -26});
  cam->transform().LookAt({0, 0, 2});
  CreatePrimitive(PrimitiveType::Plane)->transform().SetLocalScale({6, 1, 6});
  for (int r = 0; r < 8; ++r) {  // rooms: floor, three walls, a door
    // Four columns 10 apart from x = -15 to 15, with rooms 0 to 3 at z = 10 and 4 to 7 at z = -6.
    // Room 5 lands at (-5, 0, -6).
    Vector3 c(float(r % 4) * 10.f - 15.f, 0, r < 4 ? 10.f : -6.f);
    auto* room = GameObject::Create("Room");
    room->transform().SetPosition(c);
    auto* floor = CreatePrimitive(PrimitiveType::Cube, "Floor", &room->transform());
    floor->transform().SetLocalScale({8, 0.1f, 8});
    floor->GetComponent<MeshRenderer>()->color = Color(0.8f, 0.75f, 0.6f);
    for (int w = 0; w < 3; ++w) {
      auto* wall = CreatePrimitive(PrimitiveType::Cube, "Wall", &room->transform());
      // Wall 0 closes the room at z = 4 and runs along x; walls 1 and 2 stand at x = -4 and 4 and
      // run along z. The side at z = -4 is left for the door.
      wall->transform().SetLocalPosition(w == 0 ? Vector3(0, 1, 4) : Vector3(w == 1 ? -4.f : 4.f, 1, 0));
      wall->transform().SetLocalScale(w == 0 ? Vector3(8, 2, 0.3f) : Vector3(0.3f, 2, 8));
    }
    auto* door = CreatePrimitive(PrimitiveType::Cube, "Door", &room->transform());
    door->transform().SetLocalPosition({0, 1, -4});
    door->transform().SetLocalScale({3, 2, 0.2f});
    door->GetComponent<MeshRenderer>()->color = Color(0.9f, 0.3f, 0.3f);
  }
  for (int i = 0; i < 8; ++i) {  // characters with a world label each
    auto* ch = GameObject::Create("Character");
    // x runs from -14 to 14 in steps of 4.
    ch->transform().SetPosition({float(i) * 4.f - 14.f, 0, 2});
    ch->AddComponent<Animator>()->SetFloat("MoveSpeed", 10);
    CreatePrimitive(PrimitiveType::Capsule, "Body", &ch->transform())->transform().SetLocalPosition({0, 1, 0});
    CreatePrimitive(PrimitiveType::Sphere, "Head", &ch->transform())->transform().SetLocalPosition({0, 2.3f, 0});
    auto* label = GameObject::CreateWith<RectTransform>("Label", &ch->transform());
    R(label).SetSizeDelta({200, 50});
    label->transform().SetLocalPosition({0, 3.2f, 0});
    // Canvas units are far larger than world units: at 0.01 the 200 by 50 label covers 2 by 0.5 in
    // the world.
    label->transform().SetLocalScale(Vector3(0.01f));
    label->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    Label(&label->transform(), "Player 1", 36);
  }
  for (int i = 0; i < 60; ++i) {  // pets, some outlined
    auto* pet = GameObject::Create("Pet");
    // Four rows of 15. The integer division has to happen before the cast to float, or the rows
    // would smear into a slope. Pet 37 is in column 7 of row 2, at x = 0, z = 1.
    pet->transform().SetPosition({float(i % 15) * 2.f - 14.f, 0, float(i / 15) * 2.f - 3.f});
    // Even pets get 0 and odd ones 1, so the animators run with both values in one frame.
    pet->AddComponent<Animator>()->SetFloat("MoveSpeed", float(i % 2));
    auto* body = CreatePrimitive(PrimitiveType::Sphere, "Body", &pet->transform());
    body->transform().SetLocalPosition({0, 0.5f, 0});
    // Each pet gets its own colour; at i = 59 red reaches 0.89 and blue falls to 0.31, both still
    // inside 0 to 1.
    body->GetComponent<MeshRenderer>()->color = Color(0.3f + 0.01f * i, 0.6f, 0.9f - 0.01f * i);
    auto* ear = CreatePrimitive(PrimitiveType::Cube, "Ear", &pet->transform());
    ear->transform().SetLocalPosition({0, 1, 0});
    ear->transform().SetLocalScale(Vector3(0.3f));
    // Pets 0, 20 and 40, so three outlines in all.
    if (i % 20 == 0) pet->AddComponent<Outline>()->OutlineColor = Color(0, 1, 0, 1);
  }
  auto* hud = GameObject::CreateWith<RectTransform>("HUD");
  // The render mode keeps its default here, unlike the WorldSpace canvases of the character
  // labels.
  hud->AddComponent<Canvas>();
  auto* coin = Widget(&hud->transform(), {0, 1}, {160, -50}, {260, 70}, Color(0, 0, 0, 0.4f));
  Label(&coin->transform(), "12.5K", 40);
  for (int i = 0; i < 3; ++i) {
    // y goes -60, -170, -280: a step of 110 leaves a gap of 10 between buttons 100 high.
    auto* b = Widget(&hud->transform(), {1, 1}, {-70, -60.f - i * 110.f}, {100, 100}, Color(0.2f, 0.6f, 0.9f));
    b->AddComponent<Button>();
    Label(&b->transform(), "SET", 24);
  }
  auto* bar = Widget(&hud->transform(), {0.5f, 0}, {0, 70}, {700, 110}, Color(0, 0, 0, 0.3f));
  // The six buttons of 100 with five gaps of 10 take 650 of the bar's 700.
  bar->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
  for (int i = 0; i < 6; ++i) {
    auto* b = Widget(&bar->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100}, Color(0.95f, 0.7f, 0.2f));
    b->AddComponent<Button>();
    Label(&b->transform(), "Bat", 22);
  }
  for (int i = 0; i < 4; ++i) {
    // One column at x = -260, with y from 200 to 470; the step of 90 leaves 10 between buttons 80
    // high.
    auto* b = Widget(&hud->transform(), {1, 0}, {-260.f + i * 0.f, 200.f + i * 90.f}, {240, 80}, Color(0.3f, 0.8f, 0.4f));
    b->AddComponent<Button>();
    Label(&b->transform(), "BUY 1.2K", 28);
    auto* fill = Widget(&b->transform(), {0.5f, 0.5f}, {0, -30}, {220, 10}, Color::white());
    auto* img = fill->GetComponent<Image>();
    img->type = ImageType::Filled;
    img->SetFillAmount(0.6f);
  }
  auto* stick = Widget(&hud->transform(), {0, 0}, {200, 200}, {220, 220}, Color(1, 1, 1, 0.25f));
  stick->GetComponent<Image>()->sprite = "Knob";
  auto* knob = Widget(&stick->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90}, Color(1, 1, 1, 0.6f));
  knob->GetComponent<Image>()->sprite = "Knob";
  auto* radial = Widget(&hud->transform(), {0.5f, 1}, {0, -80}, {90, 90}, Color(1, 0.4f, 0.2f));
  radial->GetComponent<Image>()->type = ImageType::Filled;
  radial->GetComponent<Image>()->fillMethod = FillMethod::Radial360;
  radial->GetComponent<Image>()->SetFillAmount(0.7f);
}

// Holds the engine and window for one benchmark run. A failed set-up leaves `window` null with the
// reason in `error`, and no map is built, so a user must test `window` before anything else.
struct Fixture {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Window> window;
  std::string error;
  Fixture() {
    // The last argument 0 keeps a value already in the environment, so a run can be pointed at
    // another driver from outside. SDL reads it when video starts, so it has to be set before the
    // window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EngineOptions o;
    o.headless = false;
    engine = std::make_unique<Engine>(o);
    window = Window::Open({1280, 720, false, "bench"}, &error);
    // A failed attach also drops the window, so one null test covers both failures.
    if (!window || !engine->GetModule<Renderer>().AttachWindow(window.get(), &error)) {
      window.reset();
      return;
    }
    engine->GetModule<UiModule>();
    engine->GetModule<Renderer>().SetFinishEachFrame(true);
    BuildMap();
    // These frames run before the timed loop, which keeps work done only in the first frames out
    // of the result.
    engine->Frames(3);
  }
  // The renderer lets go of the window while both still exist, then the window goes, then the
  // engine. Without a window nothing was attached, so there is nothing to detach.
  ~Fixture() {
    if (window) engine->GetModule<Renderer>().DetachWindow();
    window.reset();
    engine.reset();
  }
};

void BM_WindowedFrame_FullMap(benchmark::State& state) {
  Fixture f;
  if (!f.window) {
    // The library requires that the timing loop is not entered after this call, hence the return.
    state.SkipWithError(("no GL window: " + f.error).c_str());
    return;
  }
  double drawMs = 0;
  for (auto _ : state) {
    // The step is a fixed 1/60 s however long the frame really takes, so game time advances
    // equally in each iteration.
    f.engine->Frame(1.0 / 60.0);
    f.window->Present();
    drawMs += f.engine->GetModule<Renderer>().lastFrameMs();
  }
  // The mean of the renderer's own figure per frame. The benchmark's main time is wider: it covers
  // the whole Frame call and Present.
  state.counters["draw_ms"] = benchmark::Counter(drawMs / double(state.iterations()));
}
BENCHMARK(BM_WindowedFrame_FullMap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
