/*
 * Tracks events and ad revenue through the static attribution service and reads its log file back
 * to see what was recorded. Start is the gate for all of it: tracking before it leaves no record,
 * while a request for the device id waits for it. Answers to such requests arrive in a later world
 * step, so the tests step the world before they look. The fixture resets the service before and
 * after each test because its state is static.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sys/stat.h>

#include "engine/io/SystemInfo.h"
#include "engine/services/AttributionService.h"
#include "support/TestWorld.h"

namespace {

// Returns an empty list when the file does not exist, which is how a test sees that nothing has
// been written.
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

// The early revenue is dropped and not queued: after Start and a second call the log holds two
// lines, not three.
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
  // The environment is written as a word but the log level as its number, so changing the enum's
  // values would change the log.
  EXPECT_NE(lines[0].find(R"("environment":"production","logLevel":7)"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("revenue":0.0125,"currency":"USD")"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(engine::AttributionService::LogPath().c_str(), &st), 0);
  // The mask keeps the permission bits only; 0600 lets the owner read and write and gives group
  // and others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AttributionServiceTest, EventsCarryTheirCallbackParametersAndRevenue) {
  engine::AttributionEvent early("t0");
  engine::AttributionService::TrackEvent(early);
  engine::AttributionService::Start({"tok", engine::AttributionEnvironment::Sandbox, engine::AttributionLogLevel::Info});
  engine::AttributionEvent event("abc123");
  event.AddCallbackParameter("level", "3");
  event.AddCallbackParameter("mode", "easy");
  event.AddCallbackParameter("level", "4");  // a key added again takes the new value
  engine::AttributionService::TrackEvent(event);
  engine::AttributionEvent paid("iap");
  paid.SetRevenue(1.99, "EUR");
  engine::AttributionService::TrackEvent(paid);
  engine::AttributionAdRevenue revenue{"src", 0.5, "USD", "", "", ""};
  revenue.AddCallbackParameter("k", "v");
  engine::AttributionService::TrackAdRevenue(revenue);
  auto lines = Lines(engine::AttributionService::LogPath());
  // Start, the event, the purchase and the ad revenue make four lines; the event tracked before
  // the start is absent.
  ASSERT_EQ(lines.size(), 4u) << "nothing tracked before the start";
  EXPECT_NE(lines[1].find(R"("record":"event")"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("token":"abc123","callbackParameters":{"level":"4","mode":"easy"})"), std::string::npos)
      << lines[1];
  // Without SetRevenue the revenue fields are left out, not written as zero.
  EXPECT_EQ(lines[1].find("revenue"), std::string::npos);
  EXPECT_NE(lines[2].find(R"("callbackParameters":{},"revenue":1.99,"currency":"EUR")"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find(R"("callbackParameters":{"k":"v"})"), std::string::npos) << lines[3];
}

// Each request is answered exactly once, in a world step and not inside GetAdid or Start, so a
// caller can finish its own work before the callback runs.
TEST_F(AttributionServiceTest, DeviceIdIsAnsweredOnTheMainThreadOnceStarted) {
  std::vector<std::optional<std::string>> answers;
  auto record = [&](std::optional<std::string> id) { answers.push_back(std::move(id)); };
  // Asked before the start: the request is kept and answered in the first step after Start.
  engine::AttributionService::GetAdid(record);
  world.Step(5);
  EXPECT_TRUE(answers.empty()) << "not before the service has started";
  engine::AttributionService::Start({"tok", engine::AttributionEnvironment::Sandbox, engine::AttributionLogLevel::Info});
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  world.Step();
  ASSERT_EQ(answers.size(), 1u);
  engine::AttributionService::GetAdid(record);
  EXPECT_EQ(answers.size(), 1u);
  world.Step();
  ASSERT_EQ(answers.size(), 2u);
  // A machine without a device identifier skips the checks on the id's form; the number of answers
  // is checked either way.
  if (engine::SystemInfo::deviceUniqueIdentifier() != engine::SystemInfo::kUnsupported) {
    ASSERT_TRUE(answers[0]);
    EXPECT_TRUE(std::regex_match(*answers[0], std::regex("[0-9a-f]{32}"))) << *answers[0];
    EXPECT_EQ(answers[1], answers[0]) << "stable for the device";
    EXPECT_NE(*answers[0], engine::SystemInfo::deviceUniqueIdentifier()) << "its own id, not the app's";
  }
  engine::AttributionService::SetAdidAvailable(false);
  engine::AttributionService::GetAdid(record);
  world.Step();
  ASSERT_EQ(answers.size(), 3u);
  // An unavailable id is still answered, with an empty optional, so a caller does not wait for
  // ever.
  EXPECT_FALSE(answers[2]);
}

}  // namespace
