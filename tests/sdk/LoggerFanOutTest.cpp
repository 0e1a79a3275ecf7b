/*
 * Checks how logging calls travel from OrvaneLogger to the back ends, and what the Firebase and
 * Adjust back ends then write. The fan-out cases use RecordingLogger, which notes each call in a
 * journal shared by its instances, so order across back ends can be compared. The back-end cases
 * call their logger directly and read the records back from the service's log file, one JSON
 * object per line. The fixture restarts the attribution service for each case, so records do not
 * carry over.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "SdkTestSupport.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "sdk/OrvaneLogger.h"
#include "sdk/adjust/AdjustLogger.h"
#include "sdk/firebase/FirebaseLogger.h"

namespace {

using Orvane::Pairs;

// The ordered JSON type keeps keys as they stand in the file, so a test can also check their
// order.
std::vector<nlohmann::ordered_json> Records(const std::string& path) {
  std::vector<nlohmann::ordered_json> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) out.push_back(nlohmann::ordered_json::parse(l));
  return out;
}

// Notes each call with how many fan-out log lines had been written before it.
class RecordingLogger : public engine::Component, public ILogger {
 public:
  RecordingLogger(std::string name, std::vector<std::string>* journal, engine::LogCapture* capture)
      : name_(std::move(name)), journal_(journal), capture_(capture) {}
  void Log(const std::string& e, const std::optional<Pairs>& p) override {
    // The line count at the time of the call shows whether the fan-out wrote its own line before
    // or after handing the event on.
    journal_->push_back(name_ + " Log " + e + " " + (p ? Orvane::PairsToJson(*p) : "null") + " after " +
                        std::to_string(Lines()));
  }
  void LogAdRevenue(const std::string& s, double r, const std::string& c, const std::optional<Pairs>&) override {
    journal_->push_back(name_ + " Revenue " + s + " " + std::to_string(r) + " " + c + " after " +
                        std::to_string(Lines()));
  }
  void LogIAP(const std::string& id, double, const std::string&, const std::string& receipt,
              const std::optional<Pairs>&) override {
    journal_->push_back(name_ + " IAP " + id + " " + receipt + " after " + std::to_string(Lines()));
  }

 private:
  size_t Lines() const {
    size_t n = 0;
    // Counts only lines that begin with the fan-out's prefix, so other log output does not shift
    // the numbers.
    for (const auto& l : capture_->Lines()) n += l.text.rfind("OrvaneLogger:", 0) == 0;
    return n;
  }
  std::string name_;
  std::vector<std::string>* journal_;
  engine::LogCapture* capture_;
};

class LoggerFanOutTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    engine::AttributionService::Reset();
    // Starting the service writes a record of its own, which Tracked() filters out again.
    engine::AttributionService::Start({"adjtok", engine::AttributionEnvironment::Production,
                                       engine::AttributionLogLevel::Suppress});
  }
  void TearDown() override {
    engine::AttributionService::Reset();
    SdkTest::TearDown();
  }
  // Attribution records after the start record.
  static std::vector<nlohmann::ordered_json> Tracked() {
    auto all = Records(engine::AttributionService::LogPath());
    std::vector<nlohmann::ordered_json> out;
    for (auto& r : all)
      if (r["record"] != "start") out.push_back(r);
    return out;
  }
};

TEST_F(LoggerFanOutTest, EveryCallReachesTheBackEndsOfItsObjectInComponentOrder) {
  engine::LogCapture capture;
  std::vector<std::string> journal;
  auto* go = engine::GameObject::Create("Loggers");
  go->SetActive(false);  // all components in place before the fan-out is created
  go->AddComponent<RecordingLogger>("A", &journal, &capture);
  auto* fanOut = go->AddComponent<OrvaneLogger>();
  go->AddComponent<RecordingLogger>("B", &journal, &capture);
  go->SetActive(true);
  ASSERT_EQ(OrvaneLogger::Instance(), fanOut);
  // Finds A and B although they were added on either side of the fan-out, and does not count the
  // fan-out itself.
  ASSERT_EQ(fanOut->loggers.size(), 2u);

  fanOut->Log("level_up", Pairs{"level", 3});
  fanOut->Log("open", std::nullopt);
  fanOut->LogAdRevenue("max", 0.5, "USD", std::nullopt);
  fanOut->LogIAP("gem", 1.0, "EUR", "rcpt", std::nullopt);
  // The count rises to 1 and then 2 because Log writes its line before calling the back ends. It
  // stays at 2 afterwards, since revenue and purchases write no such line. std::to_string prints
  // six decimals, hence 0.500000.
  EXPECT_EQ(journal, (std::vector<std::string>{
                         R"(A Log level_up ["level",3] after 1)",
                         R"(B Log level_up ["level",3] after 1)",
                         "A Log open null after 2",
                         "B Log open null after 2",
                         "A Revenue max 0.500000 USD after 2",
                         "B Revenue max 0.500000 USD after 2",
                         "A IAP gem rcpt after 2",
                         "B IAP gem rcpt after 2",
                     }));
  EXPECT_TRUE(capture.Contains(R"(OrvaneLogger: eventName=level_up, params=["level",3])", engine::LogLevel::Info));
  EXPECT_TRUE(capture.Contains("OrvaneLogger: eventName=open, params=null", engine::LogLevel::Info));
}

TEST_F(LoggerFanOutTest, OutlivesSceneLoadsAndSkipsBackEndsThatWentWithTheirScene) {
  engine::SceneManager::ClearScenes();
  engine::SceneManager::AddScene("First", [] {});
  engine::SceneManager::AddScene("Second", [] {});
  engine::SceneManager::LoadScene("First");
  world.Step();
  engine::LogCapture capture;
  std::vector<std::string> journal;
  auto* fanOut = engine::GameObject::Create("Loggers")->AddComponent<OrvaneLogger>();
  auto* sceneLogger = engine::GameObject::Create("SceneLogger")->AddComponent<RecordingLogger>("S", &journal, &capture);
  // This back end sits on another object, so it has to be added by hand, and it belongs to the
  // scene that is about to be unloaded.
  fanOut->AddLogger(sceneLogger);
  fanOut->AddLogger(nullptr);
  EXPECT_EQ(fanOut->loggers.size(), 1u) << "an absent logger is not added";
  engine::SceneManager::LoadScene("Second");
  world.Step(2);
  // A fatal check, because the pointer is dereferenced below.
  ASSERT_NE(OrvaneLogger::Instance(), nullptr);
  EXPECT_EQ(OrvaneLogger::Instance(), fanOut);
  // The list may still refer to the destroyed logger at this point, so the call must get past it
  // and still write its own line.
  OrvaneLogger::Instance()->Log("after_load", Pairs{"k", "v"});
  EXPECT_TRUE(journal.empty()) << "the destroyed back end is skipped";
  EXPECT_TRUE(capture.Contains("OrvaneLogger: eventName=after_load"));
}

TEST_F(LoggerFanOutTest, FirebaseLoggerTypesParametersByValue) {
  auto* firebase = engine::GameObject::Create("Firebase")->AddComponent<FirebaseLogger>();
  struct Case {
    std::optional<Pairs> pairs;
    nlohmann::ordered_json params;
  };
  // Each row pairs an input with the parameters expected in the record. A list of odd length loses
  // all its parameters, even the complete pair in {"a", 1, "b"}, but the event is still sent. A
  // bool becomes the text "True", and 1 << 40 shows that integers wider than 32 bits survive.
  const Case cases[] = {
      {Pairs{"score", 10, "mode", "easy"}, {{"score", 10}, {"mode", "easy"}}},
      {Pairs{"big", int64_t{1} << 40, "f", 1.5f, "d", 0.25, "on", true},
       {{"big", int64_t{1} << 40}, {"f", 1.5}, {"d", 0.25}, {"on", "True"}}},
      {Pairs{"one"}, nlohmann::ordered_json::object()},
      {Pairs{"a", 1, "b"}, nlohmann::ordered_json::object()},
      {Pairs{}, nlohmann::ordered_json::object()},
      {std::nullopt, nlohmann::ordered_json::object()},
  };
  for (const auto& c : cases) firebase->Log("evt", c.pairs);
  firebase->LogAdRevenue("max", 1, "USD", Pairs{"a", 1});
  firebase->LogIAP("gem", 1, "USD", "r", std::nullopt);
  auto lines = Records(engine::AnalyticsService::LogPath());
  // Fatal on a mismatch, because the loop below matches records to cases by index.
  ASSERT_EQ(lines.size(), std::size(cases)) << "revenue and purchase send nothing";
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["event"], "evt");
    EXPECT_EQ(lines[i]["params"], cases[i].params) << i;
  }
  // Integer parameters stay integers, floating ones floating.
  EXPECT_TRUE(lines[0]["params"]["score"].is_number_integer());
  EXPECT_TRUE(lines[1]["params"]["f"].is_number_float());
}

TEST_F(LoggerFanOutTest, AdjustLoggerTracksTokenEventsRevenueAndPurchases) {
  auto* adjust = engine::GameObject::Create("Adjust")->AddComponent<AdjustLogger>();
  EXPECT_EQ(AdjustLogger::Instance(), adjust);
  // Only events with a token here are tracked, and purchases look theirs up under IN_APP_PURCHASE.
  adjust->eventToTokens = {{"level_up", "tok1"}, {AdjustLogger::IN_APP_PURCHASE, "tokIap"}};

  adjust->Log("not_mapped", Pairs{"level", 3});
  adjust->Log("level_up", Pairs{"level", 3});
  adjust->Log("level_up", Pairs{"level"});
  // Three elements do not form pairs, so the revenue is tracked without parameters; the next call
  // has a complete pair for comparison.
  adjust->LogAdRevenue("applovin_max_sdk", 0.0125, "USD", Pairs{"net", "x", "odd"});
  adjust->LogAdRevenue("applovin_max_sdk", 0.5, "USD", Pairs{"net", "x"});
  adjust->LogIAP("gem", 1.99, "EUR", "receipt", Pairs{"k", "v"});
  // With its token gone, the second purchase must leave no record.
  adjust->eventToTokens.erase(AdjustLogger::IN_APP_PURCHASE);
  adjust->LogIAP("gem", 1.99, "EUR", "receipt", std::nullopt);

  auto r = Tracked();
  // Seven calls leave five records: the unmapped event and the purchase without a token are
  // missing.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0]["record"], "event");
  EXPECT_EQ(r[0]["token"], "tok1");
  // Callback parameters are texts, so the number 3 arrives as "3".
  EXPECT_EQ(r[0]["callbackParameters"], (nlohmann::ordered_json{{"level", "3"}}));
  EXPECT_FALSE(r[0].contains("revenue"));
  EXPECT_EQ(r[1]["token"], "tok1");
  // For an event, an odd list gives an empty object, whereas the ad revenue record below has no
  // such key at all.
  EXPECT_EQ(r[1]["callbackParameters"], nlohmann::ordered_json::object());
  EXPECT_EQ(r[2]["record"], "ad_revenue");
  EXPECT_EQ(r[2]["source"], "applovin_max_sdk");
  EXPECT_EQ(r[2]["revenue"], 0.0125);
  EXPECT_FALSE(r[2].contains("callbackParameters"));
  EXPECT_EQ(r[3]["callbackParameters"], (nlohmann::ordered_json{{"net", "x"}}));
  EXPECT_EQ(r[4]["token"], "tokIap");
  // Comparing the dumped text also fixes the order: product_id is put in front of the caller's own
  // pairs.
  EXPECT_EQ(r[4]["callbackParameters"].dump(), R"({"product_id":"gem","k":"v"})");
  EXPECT_EQ(r[4]["revenue"], 1.99);
  EXPECT_EQ(r[4]["currency"], "EUR");
}

}  // namespace
