#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace {

struct Result {
  int code;
  std::string out;
};

Result RunBinary(const std::string& args) {
  std::string cmd = testing_support::PetheistBinary() + " " + args + " 2>/dev/null";
  Result r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace

TEST(Headless, SameSeedGivesSameSummaryHash) {
  Result a = RunBinary("--headless --frames 600 --seed 1");
  Result b = RunBinary("--headless --frames 600 --seed 1");
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(b.code, 0);
  auto ja = nlohmann::json::parse(a.out);
  auto jb = nlohmann::json::parse(b.out);
  EXPECT_EQ(ja["frames"], 600);
  EXPECT_FALSE(ja["scene"].get<std::string>().empty());
  EXPECT_EQ(ja["hash"].get<std::string>().size(), 16u);
  EXPECT_EQ(ja["hash"], jb["hash"]);
}

TEST(Headless, CommandLineContract) {
  Result v = RunBinary("--version");
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.out.rfind("petheist ", 0), 0u);
  Result bad = RunBinary("--no-such-option");
  EXPECT_EQ(bad.code, 2);
  EXPECT_TRUE(bad.out.empty());  // usage errors go to stderr
  Result help = RunBinary("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}
