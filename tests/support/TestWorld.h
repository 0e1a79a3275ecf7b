#pragma once
// A headless world for tests: simulated clock, seeded random, a fresh data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"

namespace testing_support {

class TestWorld {
 public:
  explicit TestWorld(uint64_t seed = 1);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::Engine& engine() { return *engine_; }
  // Frames of 1/60 s.
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  const std::string& dataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};

// Path of the game binary (PETHEIST_BIN overrides the build tree's).
std::string PetheistBinary();

// Runs a shell command line: its exit code (-1 when it did not exit normally) and what it wrote
// to standard output.
struct CommandResult {
  int code = -1;
  std::string out;
};
CommandResult RunCommand(const std::string& command);

// Fixture with a world per test.
class WorldTest : public ::testing::Test {
 protected:
  TestWorld world;
};

}  // namespace testing_support
