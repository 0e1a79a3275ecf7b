/*
 * Logs events and reads the log file back as text, one line per event, then checks that the
 * dependency check gives whatever status or exception the test has scripted.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/AnalyticsService.h"
#include "support/TestWorld.h"

namespace {

// A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class AnalyticsServiceTest : public testing_support::WorldTest {
 protected:
  // Clears the scripted status and the throwing switch, which are static and outlive a test.
  void TearDown() override { engine::AnalyticsService::Reset(); }
};

TEST_F(AnalyticsServiceTest, AnalyticsEventsAreAppendedWithTheirParameters) {
  engine::AnalyticsService::LogEvent("ad_show_rewarded", {{"success", int64_t{1}}, {"where", std::string("x")}});
  engine::AnalyticsService::LogEvent("login");
  auto lines = Lines(engine::AnalyticsService::LogPath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("event":"ad_show_rewarded")"), std::string::npos);
  EXPECT_NE(lines[0].find(R"("params":{"success":1,"where":"x"})"), std::string::npos);
  // An event without parameters still writes an empty object.
  EXPECT_NE(lines[1].find(R"("params":{})"), std::string::npos);
}

TEST_F(AnalyticsServiceTest, DependencyCheckReportsTheScriptedStatus) {
  EXPECT_EQ(engine::AnalyticsService::CheckAndFixDependenciesAsync().Result(), engine::DependencyStatus::Available);
  engine::AnalyticsService::SetDependencyStatus(engine::DependencyStatus::UnavailableUpdating);
  EXPECT_EQ(engine::AnalyticsService::CheckAndFixDependenciesAsync().Result(),
            engine::DependencyStatus::UnavailableUpdating);
  engine::AnalyticsService::SetCheckThrows(true);
  // The exception leaves the call itself; no Result() is needed to see it.
  EXPECT_THROW(engine::AnalyticsService::CheckAndFixDependenciesAsync(), std::runtime_error);
}

}  // namespace
