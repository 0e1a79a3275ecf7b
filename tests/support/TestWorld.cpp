#include "support/TestWorld.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

TestWorld::TestWorld(uint64_t seed) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "petheist-test-XXXXXX").string();
  if (char* d = mkdtemp(tmpl.data())) dataDir_ = d;
  engine::Application::SetPersistentDataPath(dataDir_);
  engine::Application::SetHeadless(true);
  engine::SceneManager::ClearScenes();
  engine::SceneManager::ClearSceneLoadedListeners();
  engine::Templates::Clear();
  engine::EngineOptions o;
  o.seed = seed;
  engine_ = std::make_unique<engine::Engine>(o);
}

TestWorld::~TestWorld() {
  engine_.reset();
  engine::MainThread::Clear();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

std::string PetheistBinary() {
  const char* env = std::getenv("PETHEIST_BIN");
  return env && *env ? env : PETHEIST_BIN_PATH;
}

void TestWorld::Step(int frames) { engine_->Frames(frames); }
void TestWorld::StepSeconds(double seconds) { engine_->RunSeconds(seconds); }

}  // namespace testing_support
