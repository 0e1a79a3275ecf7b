/*
 * Checks how OrvaneConfig loads its JSON record, keeps it in s_config and falls back to defaults
 * when the asset is missing. The tests reset s_config before calling Find, because a record
 * already held there would hide what the asset lookup does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SdkTestSupport.h"

namespace {

using Orvane::OrvaneConfig;

class OrvaneConfigTest : public sdktest::SdkTest {
 protected:
  void TearDown() override {
    // The assets path is shared by the whole process, so later tests would otherwise look in this
    // test's temporary folder.
    engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
    SdkTest::TearDown();
  }
};

TEST_F(OrvaneConfigTest, ShippedRecordConfiguresTheStandIns) {
  OrvaneConfig::s_config.reset();
  OrvaneConfig* c = OrvaneConfig::Find();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->appToken.empty());
  EXPECT_NE(c->appToken, "gadu") << "the debug token would log every request";
  EXPECT_FALSE(c->adjustAppToken.empty()) << "an empty token stops the start-up";
  for (const auto* id : {&c->maxBanner, &c->maxInterstitial, &c->maxRewarded, &c->maxMREC, &c->maxAppOpen})
    EXPECT_FALSE(id->empty());
  EXPECT_TRUE(c->eventLogHost.empty()) << "offline by default";
  EXPECT_FALSE(c->freeAds);
  // Both calls must give the same object, not a copy.
  EXPECT_EQ(&OrvaneConfig::CONFIG(), c);
}

TEST_F(OrvaneConfigTest, MissingRecordGivesOneErrorADefaultForReadersAndIsLookedForAgain) {
  namespace fs = std::filesystem;
  const std::string assets = world.dataDir() + "/assets";
  fs::create_directories(assets + "/resources/OrvaneSdk");
  engine::Application::SetAssetsPath(assets);
  OrvaneConfig::s_config.reset();

  engine::LogCapture log;
  // Every round looks the record up and misses again, but the three rounds together log a single
  // error.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(OrvaneConfig::Find(), nullptr);
    OrvaneConfig& fallback = OrvaneConfig::CONFIG();
    EXPECT_FALSE(fallback.freeAds);
    EXPECT_TRUE(fallback.maxInterstitial.empty());
    EXPECT_TRUE(fallback.adjustAppToken.empty());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

  // The temporary stream closes at the end of this statement, so the text is on disk before Find.
  // No reset is needed, as a miss is not remembered.
  std::ofstream(assets + "/resources/OrvaneSdk/Orvane.OrvaneConfig.json")
      << R"({"appToken":"late","freeAds":true,"maxRewarded":"r1"})";
  ASSERT_NE(OrvaneConfig::Find(), nullptr);
  EXPECT_EQ(OrvaneConfig::CONFIG().appToken, "late");
  EXPECT_TRUE(OrvaneConfig::CONFIG().freeAds);
  EXPECT_EQ(OrvaneConfig::CONFIG().maxRewarded, "r1");
  EXPECT_TRUE(OrvaneConfig::CONFIG().maxBanner.empty()) << "members missing from the asset keep defaults";
}

}  // namespace
