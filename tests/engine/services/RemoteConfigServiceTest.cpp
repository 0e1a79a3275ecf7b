/*
 * Drives the config service through its static interface: a test publishes JSON at the override
 * path, waits for FetchAndActivateAsync, then reads values back by key as text. A successful fetch
 * makes the published keys active, and a faulted one leaves earlier values readable. Because the
 * service keeps its state statically, the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/RemoteConfigService.h"
#include "support/TestWorld.h"

namespace {

using engine::RemoteConfigService;

class RemoteConfigServiceTest : public testing_support::WorldTest {
 protected:
  void SetUp() override { RemoteConfigService::Reset(); }
  void TearDown() override { RemoteConfigService::Reset(); }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a fetch can read it. Opening truncates, so a second Publish replaces the first.
  static void Publish(const std::string& json) { std::ofstream(RemoteConfigService::OverridePath()) << json; }
};

TEST_F(RemoteConfigServiceTest, FetchReadsTheAssetsFileUnlessTheDataFolderOverridesIt) {
  ASSERT_TRUE(RemoteConfigService::FetchAndActivateAsync().Result());
  EXPECT_EQ(RemoteConfigService::GetValue("logEnable"), "true");  // assets/remote_config.json
  Publish(R"({"logEnable":"false","upAppVersion":3})");
  ASSERT_TRUE(RemoteConfigService::FetchAndActivateAsync().Result());
  EXPECT_EQ(RemoteConfigService::GetValue("logEnable"), "false");
  EXPECT_EQ(RemoteConfigService::GetValue("upAppVersion"), "3") << "every value is a text";
  EXPECT_EQ(RemoteConfigService::Keys(), (std::vector<std::string>{"logEnable", "upAppVersion"}));
  EXPECT_FALSE(RemoteConfigService::GetValue("blockAdsStr"));
}

TEST_F(RemoteConfigServiceTest, ActivatedValuesOutliveTheRunAndAFailedFetchKeepsThem) {
  Publish(R"({"enableRating":"false"})");
  RemoteConfigService::FetchAndActivateAsync().Wait();
  RemoteConfigService::Reset();  // a new run: nothing in memory
  // With memory cleared and this fetch failing, the value checked below has to survive from the
  // first activation.
  RemoteConfigService::SetFetchFails(true);
  auto fetch = RemoteConfigService::FetchAndActivateAsync();
  fetch.Wait();
  EXPECT_TRUE(fetch.IsFaulted());
  EXPECT_EQ(RemoteConfigService::GetValue("enableRating"), "false");
}

TEST_F(RemoteConfigServiceTest, UnreadablePublishedFileFailsTheFetch) {
  Publish("{not json");
  auto fetch = RemoteConfigService::FetchAndActivateAsync();
  fetch.Wait();
  EXPECT_TRUE(fetch.IsFaulted());
  // No fetch has succeeded in this test, so there are no earlier values to keep.
  EXPECT_TRUE(RemoteConfigService::Keys().empty());
}

TEST_F(RemoteConfigServiceTest, ADeeplyNestedPublishedValueFailsTheFetchAndKeepsTheActiveValues) {
  Publish(R"({"logEnable":"false"})");
  ASSERT_TRUE(RemoteConfigService::FetchAndActivateAsync().Result());
  // The brackets balance, so depth alone makes this value fail.
  Publish("{\"adsConfigStr\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  auto fetch = RemoteConfigService::FetchAndActivateAsync();
  fetch.Wait();
  EXPECT_TRUE(fetch.IsFaulted());
  EXPECT_EQ(RemoteConfigService::GetValue("logEnable"), "false");
  // Within the limit a nested value is kept as its text.
  Publish(R"({"adsConfigStr":{"a":[1,{"b":2}]}})");
  ASSERT_TRUE(RemoteConfigService::FetchAndActivateAsync().Result());
  EXPECT_EQ(RemoteConfigService::GetValue("adsConfigStr"), R"({"a":[1,{"b":2}]})");
}

TEST_F(RemoteConfigServiceTest, InAppDefaultsAnswerKeysTheServiceLacks) {
  // Nothing is fetched here; the default answers by itself.
  RemoteConfigService::SetDefaultsAsync({{"only", "d"}}).Wait();
  EXPECT_EQ(RemoteConfigService::GetValue("only"), "d");
}

}  // namespace
