/*
 * Runs the built program as a child process and checks what a calling script would see: the exit
 * code, the JSON summary on standard output and the messages on standard error. RunBinary captures
 * the output and RunForErrors the messages. Each run is a new process, so nothing carries over in
 * memory from one to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace {

using Result = testing_support::CommandResult;

Result RunBinary(const std::string& args) {
  // Standard error is dropped because a log line mixed into the output would break the JSON parse.
  return testing_support::RunCommand(testing_support::PetheistBinary() + " " + args + " 2>/dev/null");
}

// Exit code and stderr of a run.
Result RunForErrors(const std::string& args) {
  // The shell applies redirections from left to right: standard error first joins the captured
  // output, then standard output alone is thrown away. In the other order both would be lost.
  return testing_support::RunCommand(testing_support::PetheistBinary() + " " + args + " 2>&1 >/dev/null");
}

}  // namespace

TEST(Headless, BadNumbersAndUnplayableMapsAreUsageErrorsNamingTheOption) {
  // Some cases sit one past a limit: 2147483648 is 2^31, one more than a 32-bit int holds, and
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number holds.
  struct Case {
    const char* args;
    const char* option;
  } cases[] = {
      {"--seconds 4e7", "--seconds"},  // once ran 600 frames and exited 0
      {"--seconds nan", "--seconds"},
      {"--seconds inf", "--seconds"},
      {"--seconds 1e10", "--seconds"},
      {"--seconds -1", "--seconds"},
      {"--seconds 2x", "--seconds"},
      {"--frames -1", "--frames"},
      {"--frames 2147483648", "--frames"},
      {"--frames 1.5", "--frames"},
      {"--seed -1", "--seed"},  // once read as 2^64 - 1
      {"--seed 18446744073709551616", "--seed"},
      {"--seed 0x10", "--seed"},
      {"--map -2", "--map"},
      {"--map 99", "--map"},  // no such map
      {"--map 2", "--map"},   // coming soon
  };
  for (const auto& c : cases) {
    Result r = RunForErrors(std::string("--headless --frames 1 ") + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.option), std::string::npos) << c.args << ": " << r.out;
  }
  // The ends of the ranges are accepted.
  for (const char* good : {"--seconds 0", "--seconds 0.05", "--seed 18446744073709551615", "--seed 0", "--map 0 --seconds 12"}) {
    Result r = RunBinary(std::string("--headless ") + good);
    EXPECT_EQ(r.code, 0) << good;
  }
  // At 60 frames a second 0.05 s is 0.05 * 60 = 3 frames, so a rounding that loses a frame would
  // show as 2.
  Result three = RunBinary("--headless --seconds 0.05");
  ASSERT_EQ(three.code, 0);
  EXPECT_EQ(nlohmann::json::parse(three.out)["frames"], 3);
}

TEST(Headless, SameSeedGivesSameSummaryHash) {
  Result a = RunBinary("--headless --frames 600 --seed 1");
  Result b = RunBinary("--headless --frames 600 --seed 1");
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(b.code, 0);
  auto ja = nlohmann::json::parse(a.out);
  auto jb = nlohmann::json::parse(b.out);
  // These checks keep two runs from passing merely because both did nothing and agree.
  EXPECT_EQ(ja["frames"], 600);
  EXPECT_FALSE(ja["scene"].get<std::string>().empty());
  EXPECT_EQ(ja["hash"].get<std::string>().size(), 16u);
  EXPECT_EQ(ja["hash"], jb["hash"]);
}

TEST(Headless, CommandLineContract) {
  Result v = RunBinary("--version");
  EXPECT_EQ(v.code, 0);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // output begins with this text.
  EXPECT_EQ(v.out.rfind("petheist ", 0), 0u);
  Result bad = RunBinary("--no-such-option");
  EXPECT_EQ(bad.code, 2);
  EXPECT_TRUE(bad.out.empty());  // usage errors go to stderr
  Result help = RunBinary("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

// The seed is the same, so the long run repeats the first 12 s of the short one (720 frames) and
// goes on to 36000. A higher botPets is then growth within one game, not a difference between two.
TEST(Headless, RivalsFillTheirRoomsOverTenMinutesOfTheGardenMap) {
  Result start = RunBinary("--headless --map 0 --seconds 12 --seed 1");
  Result later = RunBinary("--headless --map 0 --seconds 600 --seed 1");
  ASSERT_EQ(start.code, 0);
  ASSERT_EQ(later.code, 0);
  auto js = nlohmann::json::parse(start.out);
  auto jl = nlohmann::json::parse(later.out);
  // A key that is absent reads as null, and get<int>() on null throws. Checking the type first
  // gives a failure that shows the summary.
  ASSERT_TRUE(js["botPets"].is_number() && jl["botPets"].is_number()) << later.out;
  ASSERT_TRUE(jl["carriedPets"].is_number());
  EXPECT_GT(jl["botPets"].get<int>(), js["botPets"].get<int>()) << start.out << "\n" << later.out;
}
