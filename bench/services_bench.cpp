// Costs of the engine services the game calls on every save and label.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/crypto/Crypto.h"
#include "engine/io/File.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/text/NumberText.h"
#include "sdk/analytic/FirebaseManager.h"

namespace {

struct TempDataFolder {
  std::string path;
  TempDataFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "petheist-bench-XXXXXX").string();
    if (char* d = mkdtemp(tmpl.data())) path = d;
    engine::Application::SetPersistentDataPath(path);
  }
  ~TempDataFolder() {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct Slot {
  int id = 0;
  bool unlock = true;
  bool hasPet = true;
  int petId = 12;
  int petVariant = 1;
  int64_t currentCoin = 480;
  static constexpr auto Members() {
    return std::tuple{engine::Field("id", &Slot::id),       engine::Field("unlock", &Slot::unlock),
                      engine::Field("hasPet", &Slot::hasPet), engine::Field("petId", &Slot::petId),
                      engine::Field("petVariant", &Slot::petVariant), engine::Field("currentCoin", &Slot::currentCoin)};
  }
};
struct Room {
  int id = 2;
  std::vector<Slot> listPetSlot = std::vector<Slot>(6);
  static constexpr auto Members() {
    return std::tuple{engine::Field("id", &Room::id), engine::Field("listPetSlot", &Room::listPetSlot)};
  }
};

// One committed preference write: the cost of every saved coin change (budget 0.2 ms).
void BM_PlayerPrefsSetInt(benchmark::State& state) {
  TempDataFolder folder;
  int v = 0;
  for (auto _ : state) engine::PlayerPrefs::SetInt("coin", ++v);
}
BENCHMARK(BM_PlayerPrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PlayerPrefsSetString(benchmark::State& state) {
  TempDataFolder folder;
  // A different value at every write: an unchanged one costs the store almost nothing.
  std::string value(44, 'x');
  uint64_t n = 0;
  for (auto _ : state) {
    ++n;
    for (size_t i = 0; i < 8; ++i) value[i] = static_cast<char>('a' + (n >> (4 * i)) % 16);
    engine::PlayerPrefs::SetString("anticheat_myRoom", value);
  }
}
BENCHMARK(BM_PlayerPrefsSetString)->Unit(benchmark::kMicrosecond);

void BM_PlayerPrefsGetString(benchmark::State& state) {
  TempDataFolder folder;
  engine::PlayerPrefs::SetString("anticheat_coin", "DR8uQb9gOANYXx/0NzlbYw==");
  for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetString("anticheat_coin"));
}
BENCHMARK(BM_PlayerPrefsGetString)->Unit(benchmark::kMicrosecond);

// An encrypted save value: MD5 key, Triple DES, Base64 (done per call, as the store does).
void BM_EncryptedValue(benchmark::State& state) {
  for (auto _ : state) {
    std::string key = engine::crypto::Md5("pilwort");
    auto enc = engine::crypto::TripleDesEcbEncrypt(key, "123456789");
    benchmark::DoNotOptimize(engine::crypto::Base64Encode(*enc));
  }
}
BENCHMARK(BM_EncryptedValue);

void BM_RoomRecordJson(benchmark::State& state) {
  Room room;
  for (auto _ : state) {
    std::string text = engine::JsonConvert::SerializeObject(room);
    benchmark::DoNotOptimize(engine::JsonConvert::DeserializeObject<Room>(text));
  }
}
BENCHMARK(BM_RoomRecordJson);

// A short-form coin label, formatted every frame by several labels.
void BM_PatternLabel(benchmark::State& state) {
  float v = 1234567.f;
  for (auto _ : state) benchmark::DoNotOptimize(engine::text::FormatPattern(v / 1e6f, "0.##"));
}
BENCHMARK(BM_PatternLabel);

void BM_AtomicFileWrite(benchmark::State& state) {
  TempDataFolder folder;
  std::string bytes(256, 'x');
  std::string path = folder.path + "/D0123456789ABCDE";
  for (auto _ : state) engine::File::WriteAllBytes(path, bytes);
}
BENCHMARK(BM_AtomicFileWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

// The remote configuration load after a fetch of N keys (runs on the main thread at start-up).
void BM_RemoteConfigLoad(benchmark::State& state) {
  TempDataFolder folder;
  engine::RemoteConfigService::Reset();
  {
    std::ofstream out(engine::RemoteConfigService::OverridePath());
    out << R"({"logEnable":"false")";
    for (int64_t i = 0; i < state.range(0); ++i) out << ",\"k" << i << "\":\"" << i << "\"";
    out << "}";
  }
  engine::RemoteConfigService::FetchAndActivateAsync().Wait();
  for (auto _ : state) Orvane::FirebaseManager::LoadRemoteConfig();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::RemoteConfigService::Reset();
}
BENCHMARK(BM_RemoteConfigLoad)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
