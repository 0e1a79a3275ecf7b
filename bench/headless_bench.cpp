// The headless simulation of a whole map, set up as the shipped `--headless` binary runs it
// (virtual screen, the renderer's GUI pass, the UI module): splash, home, the first map's card,
// then frames of play at 60 per second with the road, the rooms and every character running.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "ScaledMap.h"
#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiModule.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/logic/GameScenes.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/character/bot/BotAI.h"
#include "game/logic/character/bot/BotControl.h"
#include "game/logic/character/bot/BotTrigger.h"

namespace {

struct MapWorld {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;

  explicit MapWorld(const std::string& assets = PETHEIST_SOURCE_ASSETS) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "petheist-bench-XXXXXX").string();
    if (char* d = mkdtemp(tmpl.data())) dir = d;
    engine::Application::SetPersistentDataPath(dir);
    engine::Application::SetAssetsPath(assets);
    engine::Application::SetHeadless(true);
    engine::Debug::SetLevel("off");
    engine = std::make_unique<engine::Engine>();  // simulated clock, seed 1
    engine::Screen::Reset();
    engine->GetModule<engine::Renderer>();
    engine->GetModule<engine::UiModule>();
    GameScenes::Register();
    engine::SceneManager::LoadScene(0);
    engine->Frame(0);
    // As the binary's --map: the card is tapped right after the first frame that shows it.
    bool tapped = false;
    for (int i = 0; i < 60 * 30 && !tapped; ++i) {
      engine->Frame(1.0 / 60.0);
      tapped = GameScenes::TapMapCard(0);
    }
    engine->Frames(60 * 20);  // the road fills up, ads come and go
  }
  ~MapWorld() {
    engine.reset();
    engine::PlayerPrefs::Close();
    engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void Report(benchmark::State& state, const MapWorld& world) {
  double components = static_cast<double>(world.engine->componentCount());
  state.counters["components"] = components;
  auto& physics = world.engine->GetModule<engine::PhysicsWorld>();
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["triggerPairs"] = static_cast<double>(physics.triggerPairCount());
  state.counters["agents"] = static_cast<double>(world.engine->GetModule<engine::NavWorld>().agentCount());
  // Real-time factor: simulated seconds per second of CPU.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * components * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HeadlessMapFrame(benchmark::State& state) {
  MapWorld world;
  for (auto _ : state) world.engine->Frame(1.0 / 60.0);
  Report(state, world);
}
BENCHMARK(BM_HeadlessMapFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The garden map with its rooms, characters and road repeated 1, 2, 4 and 8 times. Every size
// plays the same minute after the same start: a run of as many frames as fit in a time would play
// the small map further on, where more pets are about, and compare unlike scenes.
void BM_HeadlessMapFrameScaled(benchmark::State& state) {
  bench::ScaledAssets assets(PETHEIST_SOURCE_ASSETS, static_cast<int>(state.range(0)));
  if (assets.path().empty()) {
    state.SkipWithError("could not write the scaled assets");
    return;
  }
  MapWorld world(assets.path());
  for (auto _ : state) world.engine->Frame(1.0 / 60.0);
  Report(state, world);
}
BENCHMARK(BM_HeadlessMapFrameScaled)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// --- in a window ---------------------------------------------------------------------------------
// The same map drawn in an offscreen window under software GL, the GPU's work waited for in each
// frame. The 20 s of play before it run without the window.

void BM_WindowedMapFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  MapWorld world;
  std::string error;
  auto window = engine::Window::Open({int(state.range(0)), int(state.range(1)), false, "bench"}, &error);
  auto& renderer = world.engine->GetModule<engine::Renderer>();
  if (!window || !renderer.AttachWindow(window.get(), &error)) {
    state.SkipWithError(("no GL window: " + error).c_str());
    return;
  }
  renderer.SetFinishEachFrame(true);
  world.engine->Frames(3);
  double drawMs = 0;
  for (auto _ : state) {
    world.engine->Frame(1.0 / 60.0);
    window->Present();
    drawMs += renderer.lastFrameMs();
  }
  state.counters["draw_ms"] = benchmark::Counter(drawMs / double(state.iterations()));
  renderer.DetachWindow();
}
BENCHMARK(BM_WindowedMapFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From an empty process state to the first presented window frame, as the binary starts: the
// engine, the window and its GL state, the audio device, the scene list, the splash built at the
// end of frame 0, and the first frame drawn. Clips are made afresh each time.
void BM_StartToFirstWindowFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string tmpl = (std::filesystem::temp_directory_path() / "petheist-bench-XXXXXX").string();
  std::string dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
  engine::Application::SetPersistentDataPath(dir);
  engine::Application::SetHeadless(false);
  engine::Debug::SetLevel("off");
  for (auto _ : state) {
    state.PauseTiming();
    engine::AudioClip::ClearCache();
    state.ResumeTiming();
    engine::EngineOptions o;
    o.simulatedClock = false;
    o.headless = false;
    auto e = std::make_unique<engine::Engine>(o);
    engine::Screen::Reset();
    auto& renderer = e->GetModule<engine::Renderer>();
    e->GetModule<engine::UiModule>();
    std::string error;
    auto window = engine::Window::Open({1280, 720, false, "bench"}, &error);
    if (!window || !renderer.AttachWindow(window.get(), &error)) {
      state.SkipWithError(("no GL window: " + error).c_str());
      break;
    }
    renderer.SetFinishEachFrame(true);
    e->GetModule<engine::AudioModule>().OpenDevice();
    GameScenes::Register();
    engine::SceneManager::LoadScene(0);
    e->Frame(0);
    e->Frame(1.0 / 60.0);
    window->Present();
    state.PauseTiming();
    renderer.DetachWindow();
    window.reset();
    e.reset();
    engine::PlayerPrefs::Close();
    state.ResumeTiming();
  }
  engine::Application::SetHeadless(true);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartToFirstWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- what playing rivals cost ------------------------------------------------------------------
// Each pair starts from the same map after its 20 s of play, then runs 20 s of frames with the
// rivals held (mind, mover and contact trigger off, paths dropped, as the e2e fixture holds them)
// or playing; a longer run would compare maps whose rooms have filled differently.

void HoldBots(engine::Engine& e) {
  for (auto* c : e.FindAllActive<BotAI>()) c->SetEnabled(false);
  for (auto* c : e.FindAllActive<BotControl>()) c->SetEnabled(false);
  for (auto* c : e.FindAllActive<BotTrigger>()) c->SetEnabled(false);
  for (auto* b : e.FindAllActive<Bot>()) {
    if (auto* agent = b->agent.get()) agent->ResetPath();
  }
}

std::unique_ptr<MapWorld> BotsWorld(bool playing) {
  auto world = std::make_unique<MapWorld>();
  if (!playing) HoldBots(*world->engine);
  return world;
}

void BM_MapFrameBots(benchmark::State& state) {
  auto world = BotsWorld(state.range(0) != 0);
  for (auto _ : state) world->engine->Frame(1.0 / 60.0);
  Report(state, *world);
}
BENCHMARK(BM_MapFrameBots)->ArgName("playing")->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The navigation crowd's update, run once per physics step (5 steps in 6 frames).
void BM_BotsCrowdStep(benchmark::State& state) {
  auto world = BotsWorld(state.range(0) != 0);
  auto& nav = world->engine->GetModule<engine::NavWorld>();
  for (auto _ : state) nav.PreFixedStep(0.02f);
  state.counters["agents"] = static_cast<double>(nav.agentCount());
}
BENCHMARK(BM_BotsCrowdStep)->ArgName("playing")->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The mover telling every rival's agent where its body went: once per physics step per moving bot.
void BM_BotsAgentMoves(benchmark::State& state) {
  auto world = BotsWorld(true);
  std::vector<engine::NavMeshAgent*> agents;
  for (auto* b : world->engine->FindAllActive<Bot>()) agents.push_back(b->agent.get());
  for (auto _ : state) {
    for (auto* a : agents) a->SetNextPosition(a->nextPosition());
  }
  state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_BotsAgentMoves)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The navigation part of one decision: a wander point sampled on the mesh and the new path.
void BM_BotDecisionNavigation(benchmark::State& state) {
  auto world = BotsWorld(true);
  std::vector<Bot*> bots = world->engine->FindAllActive<Bot>();
  size_t i = 0;
  for (auto _ : state) {
    Bot* b = bots[i++ % bots.size()];
    BotAI* ai = b->GetComponent<BotAI>();
    engine::Vector3 p = ai->GetRandomPointOnNavMesh(b->transform().position(), ai->maxRadius, ai->minRadius);
    b->agent->SetDestination(p);
  }
}
BENCHMARK(BM_BotDecisionNavigation)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
