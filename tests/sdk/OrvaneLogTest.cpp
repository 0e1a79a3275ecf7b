/*
 * Checks the event-log client from the text of a single value up to whole exchanges with a local
 * test server, whose script picks each reply. Init asks for a session. Events logged before the
 * session id arrives wait in pendingRequests and leave in order after it, while later events are
 * sent directly and join the queue only on failure. Stepping the world drives the requests and the
 * retry timers, so tests count requests after a given time. A test that starts the client again
 * first destroys its game object and steps the world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <regex>

#include "EventLogFixture.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/text/NumberText.h"

namespace {

using Orvane::PairValue;
using Orvane::Pairs;
using Orvane::ParamMap;
using sdktest::ServerReply;

// Builds the query text the way an event does. The marker keeps a missing query apart from an
// empty one, which plain text could not.
std::string Query(const Pairs& pairs) {
  auto map = ParamMap::FromPairs(pairs);
  return OrvaneLog::BuildParams(&map).value_or("<absent>");
}

TEST(OrvaneLogEncoding, QueryTextByExactValueType) {
  // Numbers, booleans and lists carry a type tag, lower case for one value and upper case for a
  // list, while a plain string has none. List items are joined with semicolons.
  EXPECT_EQ(Query({"count", 3, "name", "a b", "on", true, "ids", std::vector<int32_t>{1, 2}}),
            "count=_i3&name=a+b&on=_bTrue&ids=_I1;2");
  // The exact C++ type picks the tag, so 0.1f gives _f0.1 and 0.1 gives _d0.1. A semicolon inside
  // a list item is escaped, turning a;b into a%3bb, so that it cannot be taken for the separator
  // between items. Escapes use lower-case hex digits and a space becomes a plus.
  const std::pair<PairValue, std::string> cases[] = {
      {int32_t{-7}, "_i-7"},
      {int64_t{1} << 40, "_l1099511627776"},
      {0.1f, "_f0.1"},
      {100.0f / 60.0f, "_f1.6666666"},
      {0.1, "_d0.1"},
      {false, "_bFalse"},
      {std::vector<float>{1.5f, 2}, "_F1.5;2"},
      {std::vector<bool>{true, false}, "_BTrue;False"},
      {std::vector<int64_t>{5, -6}, "_L5;-6"},
      {std::vector<double>{0.25, 3}, "_D0.25;3"},
      {std::vector<std::string>{"a;b", "x y", "/"}, "_Sa%3bb;x+y;%2f"},
      {std::string("a&b=c?d/e"), "a%26b%3dc%3fd%2fe"},
      {std::string("é"), "%c3%a9"},
      {std::string(""), ""},
      {uint32_t{7}, "7"},                       // other widths: plain text, no prefix
      {PairValue::Plain{"OPEN_ADS"}, "OPEN_ADS"},  // enumeration names
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(OrvaneLog::ConvertValue(value), text) << text;
}

TEST(OrvaneLogEncoding, NumbersFollowTheCulture) {
  engine::NumberFormat comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  engine::Culture::SetCurrent(comma);
  EXPECT_EQ(OrvaneLog::ConvertValue(1.5f), "_f1,5");
  // Only the decimal sign follows the culture. The semicolon between items stays, so a decimal
  // comma cannot split a number in two.
  EXPECT_EQ(OrvaneLog::ConvertValue(std::vector<double>{0.5, 2}), "_D0,5;2");
  // No group separators are written, although this culture has one.
  EXPECT_EQ(OrvaneLog::ConvertValue(1234567), "_i1234567");
  // The culture is global, so it is put back before other tests format numbers.
  engine::Culture::Reset();
}

TEST(OrvaneLogEncoding, RepeatedKeyKeepsFirstPlaceAndLastValue) {
  // The second a overwrites the value 1 with 3 but keeps its place ahead of b.
  EXPECT_EQ(Query({"a", 1, "b", 2, "a", 3}), "a=_i3&b=_i2");
  EXPECT_EQ(Query({}), "<absent>");
  // A key without a value after it is dropped, and the pairs before it stay.
  EXPECT_EQ(Query({"a", 1, "dangling"}), "a=_i1");
  // Null parameters leave out the question mark as well.
  EXPECT_EQ(OrvaneLog::BuildUrl("https://h:8181/log/v1", "log/t/c/e", nullptr), "https://h:8181/log/v1/log/t/c/e");
}

class OrvaneLogTest : public sdktest::EventLogTest {};

TEST_F(OrvaneLogTest, SessionIsRequestedFirstAndPreSessionEventsFollowInOrder) {
  Orvane::AppUtils::versionTextOverride.emplace("1.7");
  OrvaneLog::Init();
  OrvaneLog& log = *OrvaneLog::Current();
  OrvaneLog::Log("log_evt", {"n", 1});
  OrvaneLog::Log("log_evt", {"n", 2});
  // No frame has run yet, so there is no session id and both events have to wait, each with no
  // attempt counted.
  ASSERT_EQ(log.pendingRequests.size(), 2u);
  EXPECT_EQ(log.pendingRequests[0].retryCount, 0);
  world.Step(8);
  ASSERT_EQ(log.sessionId, "s1");
  const std::string cid = *log.clientId;
  EXPECT_TRUE(std::regex_match(cid, std::regex("[a-z0-9]{24}"))) << cid;
  EXPECT_EQ(engine::PlayerPrefs::GetString(OrvaneLog::CLIENT_ID), cid);
  // The session request must come first, since the events depend on its reply. Version text 1.7 is
  // sent as the integer 7.
  EXPECT_EQ(server->Targets(), (std::vector<std::string>{
                                   "/log/v1/session_start/apptok/" + cid + "?version=_i7&platform=_i4",
                                   "/log/v1/log/apptok/" + cid + "/log_evt?n=_i1",
                                   "/log/v1/log/apptok/" + cid + "/log_evt?n=_i2",
                               }));
  EXPECT_TRUE(log.pendingRequests.empty());

  // With the session, an event goes at once.
  OrvaneLog::Log("log_ads", {"k", "v"});
  world.Step(2);
  EXPECT_EQ(server->Targets().back(), "/log/v1/log/apptok/" + cid + "/log_ads?k=v");
}

// An accepted id has exactly 24 characters from a-z and 0-9. The stored values break this with
// path characters, upper case, 23 characters, 25 characters and a dash.
TEST_F(OrvaneLogTest, AStoredClientIdNotOfTheGeneratedFormIsReplacedWithOneWarning) {
  // A tampered id once reshaped the request path.
  for (const char* stored : {"abc/../../../admin?drop=1#", "ABCDEFGHIJKLMNOPQRSTUVWX", "abcdefghijklmnopqrstuvw",
                             "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvw-"}) {
    engine::PlayerPrefs::SetString(OrvaneLog::CLIENT_ID, stored);
    engine::LogCapture log;
    StartLog();
    const std::string cid = *OrvaneLog::Current()->clientId;
    EXPECT_TRUE(std::regex_match(cid, std::regex("[a-z0-9]{24}"))) << stored << " -> " << cid;
    EXPECT_EQ(engine::PlayerPrefs::GetString(OrvaneLog::CLIENT_ID), cid);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << stored;
    // The request must already carry the new id, not just the stored preference.
    EXPECT_EQ(server->Targets().back().rfind("/log/v1/session_start/apptok/" + cid + "?", 0), 0u)
        << server->Targets().back();
    // The object is gone before the next StartLog, so the next stored value is read by a new
    // client.
    engine::Destroy(&OrvaneLog::Current()->gameObject());
    world.Step();
  }
  engine::PlayerPrefs::SetString(OrvaneLog::CLIENT_ID, "abcdefghijklmnopqrstuvw0");
  StartLog();
  EXPECT_EQ(*OrvaneLog::Current()->clientId, "abcdefghijklmnopqrstuvw0") << "a well-formed id is kept";
}

TEST_F(OrvaneLogTest, ClientIdStaysTheSameForTheInstallation) {
  StartLog();
  std::string first = *OrvaneLog::Current()->clientId;
  // The second client shares nothing with the first but the stored preference, so an equal id must
  // have come from there.
  engine::Destroy(&OrvaneLog::Current()->gameObject());
  world.Step();
  StartLog();
  EXPECT_EQ(*OrvaneLog::Current()->clientId, first);
}

TEST_F(OrvaneLogTest, RedirectMovesEveryLaterRequestIncludingQueuedOnes) {
  // Status 1 with a baseUrl sends the client to another base, where the session is asked for
  // again. Status 0 with a sessionId opens it.
  server->SetScript([this](const std::string& t) -> ServerReply {
    if (t.rfind("/log/v1/session_start/", 0) == 0)
      return {200, R"({"status":1,"baseUrl":")" + server->base("/v2") + R"("})"};
    if (t.rfind("/v2/session_start/", 0) == 0) return {200, R"({"status":0,"sessionId":"s2"})"};
    return {};
  });
  OrvaneLog::Init();
  OrvaneLog::Log("log_evt", {"q", 1});  // queued before the redirect
  world.Step(8);
  OrvaneLog& log = *OrvaneLog::Current();
  EXPECT_EQ(log.sessionId, "s2");
  EXPECT_EQ(log.baseUrl, server->base("/v2"));
  auto targets = server->Targets();
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[1].rfind("/v2/session_start/", 0), 0u);
  // The event was queued under the old base but goes to the new one, so its address is built when
  // it is sent, not when it is logged.
  EXPECT_EQ(targets[2], "/v2/log/apptok/" + *log.clientId + "/log_evt?q=_i1");
}

TEST_F(OrvaneLogTest, RedirectToPlainHttpOrEndlessRedirectsCountAsFailures) {
  struct Case {
    std::string target;
    size_t sessionRequestsBeforeRetry;
  };
  // A refused target ends the attempt after 1 request. The redirect to itself costs the first
  // request plus five followed ones, 6 in all.
  const Case cases[] = {
      {"http://127.0.0.1:1/log/v1", 1},
      {"", 1},
      {"self", 6},  // redirected to itself: followed five times in a row, then a failed attempt
  };
  for (const auto& c : cases) {
    server = std::make_unique<sdktest::EventLogServer>();
    // The new server has its own address, so the base is set again before Init.
    UseBase(server->base());
    std::string to = c.target == "self" ? server->base() : c.target;
    server->SetScript([to](const std::string&) -> ServerReply {
      return {200, R"({"status":1,"baseUrl":")" + to + R"("})"};
    });
    OrvaneLog::Init();
    world.Step(20);
    OrvaneLog& log = *OrvaneLog::Current();
    EXPECT_FALSE(log.sessionId) << c.target;
    EXPECT_EQ(server->Count("/log/v1/session_start/"), c.sessionRequestsBeforeRetry) << c.target;
    EXPECT_EQ(log.baseUrl, server->base()) << "never moved to an unsafe base";
    // The extra half second carries the clock past the retry time rather than just up to it.
    world.StepSeconds(OrvaneLog::SESSION_START_RETRY_TIME + 0.5);
    // Only an increase is checked, because the self-redirecting case sends several requests for
    // each attempt.
    EXPECT_GT(server->Count("/log/v1/session_start/"), c.sessionRequestsBeforeRetry) << "tried again later";
    engine::Destroy(&log.gameObject());
    world.Step();
  }
}

TEST_F(OrvaneLogTest, DisableReplyStopsEveryLaterEventAndKeepsTheQueue) {
  // Status 2 tells the client to stop logging.
  server->SetScript([](const std::string&) -> ServerReply { return {200, R"({"status":2})"}; });
  engine::LogCapture capture;
  OrvaneLog::Init();
  OrvaneLog::Log("log_evt", {"q", 1});
  world.Step(5);
  OrvaneLog& log = *OrvaneLog::Current();
  EXPECT_TRUE(log.disableLog);
  EXPECT_TRUE(capture.Contains("Orvane log disabled", engine::LogLevel::Info));
  OrvaneLog::Log("log_evt", {"q", 2});
  // Even a direct call to work through the queue must send nothing once logging is off.
  log.ProcessPending();
  // 40 s is longer than the 30 s session retry, so this also shows that the session is not asked
  // for again.
  world.StepSeconds(40);
  EXPECT_EQ(server->Targets().size(), 1u) << "only the session request left the client";
  // The first event is still queued and the second was dropped instead of joining it.
  EXPECT_EQ(log.pendingRequests.size(), 1u);
}

TEST_F(OrvaneLogTest, DisableReplyToAnEventOrAQueuedSendSwitchesLoggingOff) {
  // The reply can arrive on two paths: for an event sent from the queue, or for one sent directly
  // once the session is open. Both must switch logging off.
  for (bool queued : {false, true}) {
    server = std::make_unique<sdktest::EventLogServer>();
    UseBase(server->base());
    server->SetScript([](const std::string& t) -> ServerReply {
      if (t.find("/session_start/") != std::string::npos) return {200, R"({"status":0,"sessionId":"s"})"};
      return {200, R"({"status":2})"};
    });
    OrvaneLog::Init();
    if (queued) OrvaneLog::Log("log_evt", {"q", 1});
    world.Step(3);
    if (!queued) {
      OrvaneLog::Log("log_evt", {"q", 1});
      world.Step(3);
    }
    OrvaneLog& log = *OrvaneLog::Current();
    EXPECT_TRUE(log.disableLog) << queued;
    OrvaneLog::Log("log_evt", {"q", 2});
    world.Step(3);
    // Only the event that drew the reply was sent, and the one logged after it never left.
    EXPECT_EQ(server->Count(EventPrefix("log_evt")), 1u) << queued;
    engine::Destroy(&log.gameObject());
    world.Step();
  }
}

TEST_F(OrvaneLogTest, QueuedEventGetsSixAttemptsFiveSecondsApartThenTheNextGoesAtOnce) {
  server->SetScript([](const std::string& t) -> ServerReply {
    if (t.find("/session_start/") != std::string::npos) return {200, R"({"status":0,"sessionId":"s"})"};
    // Only the event named fail is refused, so the one behind it shows how long the queue is held
    // up.
    if (t.find("fail") != std::string::npos) return {500, "{}"};
    return {};
  });
  OrvaneLog::Init();
  OrvaneLog::Log("fail", {});
  OrvaneLog::Log("ok", {});
  world.Step(3);
  OrvaneLog& log = *OrvaneLog::Current();
  EXPECT_EQ(server->Count(EventPrefix("fail")), 1u);
  // The first attempt was made during the frames above. Each round waits 4.5 s and sees nothing
  // new, then 0.6 s more, which passes the 5 s wait and brings one more attempt, up to six.
  for (int attempt = 2; attempt <= 6; ++attempt) {
    world.StepSeconds(4.5);
    EXPECT_EQ(server->Count(EventPrefix("fail")), size_t(attempt - 1)) << "waits 5 s";
    world.StepSeconds(0.6);
    EXPECT_EQ(server->Count(EventPrefix("fail")), size_t(attempt));
  }
  // When the sixth attempt fails the entry is dropped, and the next one does not have to wait
  // another 5 s.
  EXPECT_EQ(server->Count(EventPrefix("ok")), 1u) << "sent right after the drop";
  // 20 s would leave room for several more attempts, so a count still at 6 proves the entry is
  // gone.
  world.StepSeconds(20);
  EXPECT_EQ(server->Count(EventPrefix("fail")), 6u);
  EXPECT_TRUE(log.pendingRequests.empty());
}

TEST_F(OrvaneLogTest, FailedDirectSendIsTriedFiveMoreTimes) {
  server->SetScript([](const std::string& t) -> ServerReply {
    if (t.find("/session_start/") != std::string::npos) return {200, R"({"status":0,"sessionId":"s"})"};
    return {503, ""};
  });
  StartLog();
  OrvaneLog::Log("log_evt", {"d", 1});
  // The direct send counts as the first attempt and the queue makes the other five. At 5 s apart
  // they need about 25 s, so 60 s leaves room for a seventh to show up.
  world.StepSeconds(60);
  EXPECT_EQ(server->Count(EventPrefix("log_evt")), 6u);
  EXPECT_TRUE(OrvaneLog::Current()->pendingRequests.empty());
}

TEST_F(OrvaneLogTest, RepliesThatDoNotParseCountAsNoReply) {
  // A 200 with an HTML body to a direct send: queued with count 1, six attempts in all.
  server->SetScript([](const std::string& t) -> ServerReply {
    if (t.find("/session_start/") != std::string::npos) return {200, R"({"status":0,"sessionId":"s"})"};
    return {200, "<html><body>gateway</body></html>"};
  });
  StartLog();
  OrvaneLog::Log("direct", {"d", 1});
  world.StepSeconds(60);
  EXPECT_EQ(server->Count(EventPrefix("direct")), 6u);
  EXPECT_TRUE(OrvaneLog::Current()->pendingRequests.empty());
  engine::Destroy(&OrvaneLog::Current()->gameObject());
  world.Step();

  // An empty 200 to a queued send: the entry is tried again 5 s later, and a good reply ends it.
  server = std::make_unique<sdktest::EventLogServer>();
  UseBase(server->base());
  // Atomic because the server may run the script on a thread other than the test's.
  std::atomic<int> queuedSends{0};
  server->SetScript([&queuedSends](const std::string& t) -> ServerReply {
    if (t.find("/session_start/") != std::string::npos) return {200, R"({"status":0,"sessionId":"s"})"};
    // Only the first send gets the empty body, and each later one gets the default good reply.
    return ++queuedSends == 1 ? ServerReply{200, ""} : ServerReply{};
  });
  OrvaneLog::Init();
  OrvaneLog::Log("queued", {"q", 1});
  world.Step(3);
  OrvaneLog& log = *OrvaneLog::Current();
  EXPECT_EQ(server->Count(EventPrefix("queued")), 1u);
  ASSERT_EQ(log.pendingRequests.size(), 1u) << "put back at the head";
  // The failed send counts as one attempt, so the entry keeps its place but has fewer tries left.
  EXPECT_EQ(log.pendingRequests[0].retryCount, 1);
  world.StepSeconds(5.5);
  EXPECT_EQ(server->Count(EventPrefix("queued")), 2u);
  EXPECT_TRUE(log.pendingRequests.empty());
  // A further 30 s would bring out a resend if the accepted entry were still held somewhere.
  world.StepSeconds(30);
  EXPECT_EQ(server->Count(EventPrefix("queued")), 2u);
}

TEST_F(OrvaneLogTest, UnansweredSessionIsRetriedEveryThirtySeconds) {
  server->SetScript([](const std::string&) -> ServerReply { return {500, ""}; });
  OrvaneLog::Init();
  world.Step(3);
  EXPECT_EQ(server->Count("/log/v1/session_start/"), 1u);
  // 29 s after the failure is still inside the 30 s wait. The next 1.5 s pass it and bring the
  // second request.
  world.StepSeconds(29);
  EXPECT_EQ(server->Count("/log/v1/session_start/"), 1u);
  world.StepSeconds(1.5);
  EXPECT_EQ(server->Count("/log/v1/session_start/"), 2u);
  // Status 0 without a session id, and unknown statuses, are not a session either.
  for (const char* body : {R"({"status":0})", R"({"status":7,"sessionId":"x"})", "not json"}) {
    // The replies are a status 0 without an id, an unknown status with an id, and text that is not
    // JSON. An id alone is therefore not enough, and neither is status 0 alone.
    server->SetScript([body](const std::string&) -> ServerReply { return {200, body}; });
    // Requests from earlier rounds stay in the count, so each round compares with its own starting
    // value.
    size_t before = server->Count("/log/v1/session_start/");
    world.StepSeconds(30.5);
    EXPECT_EQ(server->Count("/log/v1/session_start/"), before + 1) << body;
    EXPECT_FALSE(OrvaneLog::Current()->sessionId) << body;
  }
}

TEST_F(OrvaneLogTest, ADeeplyNestedSessionReplyIsAFailureNotACrash) {
  // 100k levels in the reply once overflowed the stack while it was read.
  const std::string deep = "{\"status\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The brackets balance, so the reply is not cut short: its depth alone has to make the reading
  // fail.
  server->SetScript([deep](const std::string&) -> ServerReply { return {200, deep}; });
  OrvaneLog::Init();
  world.Step(3);
  EXPECT_EQ(server->Count("/log/v1/session_start/"), 1u);
  EXPECT_FALSE(OrvaneLog::Current()->sessionId);
  server->SetScript([](const std::string&) -> ServerReply { return {200, R"({"status":0,"sessionId":"s"})"}; });
  // The failed read leaves the normal 30 s retry running, and a good reply then opens the session.
  world.StepSeconds(30.5);
  EXPECT_EQ(OrvaneLog::Current()->sessionId, "s");
}

TEST_F(OrvaneLogTest, SlowServerTimesOutAndCountsAsAFailure) {
  // The limit is 200 ms and the reply takes 800 ms. Its body would open a session if it arrived in
  // time, so a missing id can only come from the timeout.
  OrvaneLog::readTimeout = std::chrono::milliseconds(200);
  server->SetScript([](const std::string&) -> ServerReply {
    return {200, R"({"status":0,"sessionId":"late"})", std::chrono::milliseconds(800)};
  });
  OrvaneLog::Init();
  world.Step(3);
  EXPECT_FALSE(OrvaneLog::Current()->sessionId);
  server->SetScript([](const std::string&) -> ServerReply { return {200, R"({"status":0,"sessionId":"s"})"}; });
  world.StepSeconds(31);
  EXPECT_EQ(OrvaneLog::Current()->sessionId, "s");
}

TEST_F(OrvaneLogTest, UntrustedCertificateIsRefused) {
  // This server presents a certificate that the client does not trust, so the connection fails
  // before a request is sent.
  server = std::make_unique<sdktest::EventLogServer>(/*trusted=*/false);
  UseBase(server->base());
  OrvaneLog::Init();
  world.Step(3);
  EXPECT_FALSE(OrvaneLog::Current()->sessionId);
  EXPECT_TRUE(server->Targets().empty()) << "no request got through the handshake";
}

TEST_F(OrvaneLogTest, GetPropertiesAnswersWithoutSessionAndIgnoresEmptyKeys) {
  struct Data {
    int level = 0;
    // Lists the fields that the reply reader fills in, each under its JSON name.
    static constexpr auto Members() { return std::tuple{engine::Field("level", &Data::level)}; }
  };
  server->SetScript([](const std::string&) -> ServerReply { return {500, ""}; });
  StartLog();
  std::optional<Orvane::GetPropertiesResponse<Data>> got;
  int calls = 0;
  OrvaneLog::GetProperties<Data>([&](auto r) { ++calls; got = r; }, {"level"});
  // No frame was stepped, so without a session the answer comes from inside the call itself.
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(got->status, 1);
  EXPECT_EQ(got->message, "Session null. Call Start first");

  server->SetScript([](const std::string& t) -> ServerReply {
    if (t.find("/session_start/") != std::string::npos) return {200, R"({"status":0,"sessionId":"s"})"};
    return {200, R"({"status":0,"clientData":{"level":4}})"};
  });
  // 31 s pass the session retry, which now meets the script that grants a session.
  world.StepSeconds(31);
  ASSERT_TRUE(OrvaneLog::Current()->sessionId);
  OrvaneLog::GetProperties<Data>([&](auto r) { ++calls; got = r; }, {});
  world.Step(3);
  // The count is still the 1 from the call without a session.
  EXPECT_EQ(calls, 1) << "empty keys: never called back";
  OrvaneLog::GetProperties<Data>([&](auto r) { ++calls; got = r; }, {"level", "a b"});
  world.Step(3);
  ASSERT_EQ(calls, 2);
  ASSERT_TRUE(got && got->clientData);
  EXPECT_EQ(got->clientData->level, 4);
  // Only the request with keys and a session reached the server.
  EXPECT_EQ(server->Count("/log/v1/get/apptok/" + *OrvaneLog::Current()->clientId + "?keys="), 1u);
}

// Disabled until engine::Http sends request targets as given: it currently re-escapes them
// (";" -> "%3B", "+" -> "%2B"), so the server reads "a+b" as a literal plus.
TEST_F(OrvaneLogTest, QueryReachesTheServerAsWritten) {
  StartLog();
  OrvaneLog::Log("log_evt", {"name", "a b", "ids", std::vector<int32_t>{1, 2}, "s", std::vector<std::string>{"x;y"}});
  world.Step(3);
  EXPECT_EQ(server->Targets().back(), EventPrefix("log_evt") + "?name=a+b&ids=_I1;2&s=_Sx%3by");
}

TEST_F(OrvaneLogTest, ThrowingReplyHandlerIsCalledOnce) {
  struct Data {
    int level = 0;
    static constexpr auto Members() { return std::tuple{engine::Field("level", &Data::level)}; }
  };
  StartLog();
  int calls = 0;
  engine::LogCapture capture;
  OrvaneLog::GetProperties<Data>(
      [&](auto) {
        // Counted before the throw, so that a second call would be noticed.
        ++calls;
        throw std::runtime_error("handler broke");
      },
      {"level"});
  world.Step(3);
  // A throwing handler must not be taken for a failed request, which would answer the same caller
  // twice.
  EXPECT_EQ(calls, 1);
  // The exception ends up in the log instead of leaving world.Step and stopping the frame.
  EXPECT_TRUE(capture.Contains("handler broke"));
}

TEST_F(OrvaneLogTest, WithoutAHostNothingIsSentOrKept) {
  // The host can come from the environment or from the configuration, so both have to be cleared.
  unsetenv(OrvaneLog::URL_ENV);
  Orvane::OrvaneConfig::CONFIG().eventLogHost = "";
  engine::LogCapture capture;
  OrvaneLog::Init();
  // A hundred events would make a growing queue or a message for each event easy to see.
  for (int i = 0; i < 100; ++i) OrvaneLog::Log("log_evt", {"i", i});
  world.StepSeconds(5);
  EXPECT_TRUE(server->Targets().empty());
  EXPECT_TRUE(OrvaneLog::Current()->pendingRequests.empty());
  size_t infoLines = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching lines.
  for (const auto& l : capture.Lines()) infoLines += l.text.find("no event-log host") != std::string::npos;
  EXPECT_EQ(infoLines, 1u);
}

TEST_F(OrvaneLogTest, HostSettingGivesTheHttpsBaseAndPlainHttpOverrideIsRefused) {
  // The environment setting goes ahead of the configured host, so it is removed to let the host be
  // used.
  unsetenv(OrvaneLog::URL_ENV);
  Orvane::OrvaneConfig::CONFIG().eventLogHost = "log.example.net";
  // A bare host name gets the https scheme, port 8181 and the /log/v1 path.
  EXPECT_EQ(OrvaneLog::ConfiguredBaseUrl(), "https://log.example.net:8181/log/v1");
  // A slash or question mark would change the path of the finished address, so the result is empty
  // rather than a partly used host.
  Orvane::OrvaneConfig::CONFIG().eventLogHost = "evil.example/x?";
  EXPECT_EQ(OrvaneLog::ConfiguredBaseUrl(), "");
  UseBase("http://127.0.0.1:9/log/v1");
  EXPECT_EQ(OrvaneLog::ConfiguredBaseUrl(), "");
  // The closing slash is removed, since BuildUrl puts its own between the base and the path.
  UseBase("https://127.0.0.1:9/log/v1/");
  EXPECT_EQ(OrvaneLog::ConfiguredBaseUrl(), "https://127.0.0.1:9/log/v1");
}

}  // namespace
