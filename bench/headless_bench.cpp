// The headless simulation of a whole map: splash, home, the first map's card, then frames of
// play at 60 per second with the road, the rooms and every character running.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "game/logic/GameScenes.h"
#include "game/logic/home/ItemMiniGame.h"

namespace {

struct MapWorld {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;

  MapWorld() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "petheist-bench-XXXXXX").string();
    if (char* d = mkdtemp(tmpl.data())) dir = d;
    engine::Application::SetPersistentDataPath(dir);
    engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
    engine::Debug::SetLevel("off");
    engine = std::make_unique<engine::Engine>();
    GameScenes::Register();
    engine::SceneManager::LoadScene(0);
    engine->Frame(0);
    engine->Frames(610);  // the splash's ten seconds
    GameScenes::TapMapCard(0);
    engine->Frames(60 * 20);  // the road fills up, ads come and go
  }
  ~MapWorld() {
    engine.reset();
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_HeadlessMapFrame(benchmark::State& state) {
  MapWorld world;
  for (auto _ : state) world.engine->Frame(1.0 / 60.0);
  state.counters["components"] = static_cast<double>(world.engine->componentCount());
  // Real-time factor: simulated seconds per second of CPU.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessMapFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
