// The program on the SDK's test scene announces a session to the configured socket server, and a
// second run with the same data folder sends back the token the first one was granted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SessionPeer.h"
#include "support/TestWorld.h"

namespace {

TEST(SessionRun, TestSceneAnnouncesTheSessionAndTheNextRunSendsTheGrantedToken) {
  sdktest::SessionPeer peer;
  // The process id keeps test processes running side by side out of each other's folders.
  auto dir = std::filesystem::temp_directory_path() / ("petheist-session-" + std::to_string(::getpid()));
  // A token left over from an earlier run would break the null check on the first announcement.
  std::filesystem::remove_all(dir);
  std::string cmd = "PETHEIST_SOCKET_URL=" + peer.url() + " '" + testing_support::PetheistBinary() +
                    "' --headless --scene OrvaneTest --seconds 20 --data-dir '" + dir.string() + "' > /dev/null 2>&1";
  for (int run = 1; run <= 2; ++run) {
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // The peer's thread records events in its own time, so the program's exit does not mean the
    // event is listed yet. Run 1 waits for one event in total and run 2 for two.
    ASSERT_TRUE(nettest::WaitUntil([&] { return peer.Events("init_session").size() == size_t(run); },
                                   std::chrono::seconds(8)))
        << "run " << run;
  }
  auto init = peer.Events("init_session");
  EXPECT_TRUE(init[0].value()["accessToken"].is_null());
  EXPECT_EQ(init[0].value()["launchCount"], 1);
  EXPECT_EQ(init[1].value()["accessToken"], "token-1");
  EXPECT_EQ(init[1].value()["launchCount"], 2);
  EXPECT_EQ(init[1].value()["platform"], 4);
  std::filesystem::remove_all(dir);
}

TEST(SessionRun, SameRunWithAnAnsweringPeerGivesTheSameSummary) {
  sdktest::SessionPeer peer;
  auto base = std::filesystem::temp_directory_path() / ("petheist-session-sum-" + std::to_string(::getpid()));
  std::vector<std::string> summaries;
  for (int run = 0; run < 2; ++run) {
    // Separate folders make both runs start without saved data. In a shared one the second run
    // would find what the first had stored.
    auto dir = base / std::to_string(run);
    auto out = base / ("summary" + std::to_string(run));
    std::filesystem::create_directories(dir);
    std::string cmd = "PETHEIST_SOCKET_URL=" + peer.url() + " '" + testing_support::PetheistBinary() +
                      "' --headless --scene OrvaneTest --seconds 5 --seed 3 --data-dir '" + dir.string() + "' > '" +
                      out.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out);
    std::string line;
    // Just the first line of the output is compared.
    std::getline(in, line);
    summaries.push_back(line);
  }
  // Two runs that print nothing would also compare equal, so an empty line has to fail by itself.
  EXPECT_FALSE(summaries[0].empty());
  EXPECT_EQ(summaries[0], summaries[1]);
  std::filesystem::remove_all(base);
}

}  // namespace
