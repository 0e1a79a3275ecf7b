/*
 * Sets up and tears down the process-wide engine state a test runs in, and runs shell commands for
 * tests. The paths, scenes and templates are static, so two worlds must not overlap.
 */
#include "support/TestWorld.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

TestWorld::TestWorld(uint64_t seed) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "petheist-test-XXXXXX").string();
  // mkdtemp fills in the X's in place; if it fails, dataDir_ stays empty and the destructor
  // removes nothing.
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
  // The engine goes first, while its data folder still exists.
  engine_.reset();
  engine::MainThread::Clear();
  // With an error code, a failed removal doesn't throw from the destructor.
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

std::string PetheistBinary() {
  const char* env = std::getenv("PETHEIST_BIN");
  // An empty PETHEIST_BIN counts as unset.
  return env && *env ? env : PETHEIST_BIN_PATH;
}

CommandResult RunCommand(const std::string& command) {
  CommandResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  // `exit 3` gives 3; a program the shell can't find gives 127.
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

void TestWorld::Step(int frames) { engine_->Frames(frames); }
void TestWorld::StepSeconds(double seconds) { engine_->RunSeconds(seconds); }

}  // namespace testing_support
