#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "engine/services/AttributionService.h"
#include "support/TestWorld.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class AttributionServiceTest : public testing_support::WorldTest {
 protected:
  void SetUp() override { engine::AttributionService::Reset(); }
  void TearDown() override { engine::AttributionService::Reset(); }
};

TEST_F(AttributionServiceTest, RecordsStartAndRevenueOnlyAfterStart) {
  engine::AttributionAdRevenue revenue{"applovin_max_sdk", 0.0125, "USD", "net", "unit", "place"};
  engine::AttributionService::TrackAdRevenue(revenue);
  EXPECT_TRUE(Lines(engine::AttributionService::LogPath()).empty());
  engine::AttributionService::Start({"tok", engine::AttributionEnvironment::Production,
                                     engine::AttributionLogLevel::Suppress});
  engine::AttributionService::TrackAdRevenue(revenue);
  auto lines = Lines(engine::AttributionService::LogPath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("record":"start")"), std::string::npos);
  EXPECT_NE(lines[0].find(R"("environment":"production","logLevel":7)"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("revenue":0.0125,"currency":"USD")"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(engine::AttributionService::LogPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
