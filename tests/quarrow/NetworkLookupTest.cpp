// The network-time and geolocation lookups against servers the tests start on 127.0.0.1: an
// HTTPS server with a certificate of the test's own CA, and a plain HTTP one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/NetTestSupport.h"
#include "quarrow/Utils.h"
#include "support/TestWorld.h"

using engine::DateTime;
using engine::LogLevel;
using Quarrow::IpAndLocationData;
using Quarrow::Utils;
using nettest::TestServer;

namespace {

// An empty component, needed only because a coroutine has to be started on one.
class Runner : public engine::Component {};

// What the test servers answer, set by each case.
struct Script {
  // httplib calls the handler on a thread of its own while the test changes the answer, so both
  // sides take this lock.
  std::mutex mutex;
  int status = 200;
  // While this is empty the handler sets no Date header.
  std::optional<std::string> date;
  std::string body;
  // Path and query string as received. It stays empty until a request reaches the handler, which
  // lets a test show that nothing was asked.
  std::string target;  // of the last request
};

// Each case fills the script, starts a server, puts its address in an environment variable, runs a
// lookup routine and then reads the static results in Utils. The server has to stay in scope until
// the routine has ended.
class Lookups : public testing_support::WorldTest {
 protected:
  // The certificates are made once for the whole suite. The folder comes first because they are
  // written into it, and it is deleted last.
  static void SetUpTestSuite() {
    dir = new nettest::TempDir();
    certs = new nettest::Certificates(nettest::MakeCertificates(*dir));
  }
  static void TearDownTestSuite() {
    delete certs;
    delete dir;
  }
  void SetUp() override {
    savedZone = engine::Time::TimeZoneStandardName();
    // Names in the Etc area carry the POSIX sign, so the minus means ahead of UTC: 10:00 GMT reads
    // as 17:00 local time.
    engine::Time::SetTimeZone("Etc/GMT-7");  // seven hours ahead of UTC
    // Makes the test CA the trusted one, so its server certificate is accepted and the self-signed
    // one is not.
    engine::Http::SetCaFile(certs->caPem);
    runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    // These results are static and outlive a test, so they are cleared on both sides of each case.
    Utils::internetTimeResult = DateTime::MinValue();
    Utils::ipAndLocationResult.reset();
  }
  void TearDown() override {
    engine::Time::SetTimeZone(savedZone);
    engine::Http::SetCaFile("");
    // The environment belongs to the whole process. A value left behind would send a later test to
    // a server that has already ended.
    unsetenv("PETHEIST_TIME_HOST");
    unsetenv("PETHEIST_LOCATION_HOST");
    Utils::internetTimeResult = DateTime::MinValue();
    Utils::ipAndLocationResult.reset();
  }

  void Answer(httplib::Server& s) {
    // The pattern matches every path, so a wrong path still gets an answer and shows up in
    // script.target instead of as a 404. The handler captures the fixture, which outlives the
    // servers because they are locals of the test bodies.
    s.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(script.mutex);
      script.target = req.target;
      res.status = script.status;
      if (script.date) res.set_header("Date", *script.date);
      res.set_content(script.body, "application/json");
    });
  }
  std::unique_ptr<TestServer> Https(const std::string& pem, const std::string& key) {
    auto s = std::make_unique<httplib::SSLServer>(pem.c_str(), key.c_str());
    // The route is registered before the server is handed over, so it is in place when requests
    // can arrive.
    Answer(*s);
    return std::make_unique<TestServer>(std::move(s));
  }
  std::unique_ptr<TestServer> Http() {
    auto s = std::make_unique<httplib::Server>();
    Answer(*s);
    return std::make_unique<TestServer>(std::move(s));
  }
  void SetDate(std::optional<std::string> date) {
    std::lock_guard lock(script.mutex);
    script.date = std::move(date);
  }
  void SetReply(int status, std::string body) {
    std::lock_guard lock(script.mutex);
    script.status = status;
    script.body = std::move(body);
  }

  // Runs the routine on the runner until it ends.
  void RunToEnd(engine::Routine routine) {
    engine::RoutineHandle h = runner->StartCoroutine(std::move(routine));
    // The routine advances as the world steps. The limit of 600 steps turns a lookup that never
    // ends into a failure instead of a hang.
    for (int i = 0; i < 600 && h.running(); ++i) world.Step();
    // A failed ASSERT returns from this helper only, so the calling test still carries on with its
    // own checks.
    ASSERT_FALSE(h.running());
  }
  std::string Local() const { return Utils::internetTimeResult.ToString("yyyy-MM-dd HH:mm:ss"); }

  static inline nettest::TempDir* dir = nullptr;
  static inline nettest::Certificates* certs = nullptr;
  std::string savedZone;
  Runner* runner = nullptr;
  Script script;
};

TEST_F(Lookups, NetworkTimeTable) {
  auto server = Https(certs->serverPem, certs->serverKey);
  // The URL holds a port known only once the server exists, so the variable is set after it. The
  // final 1 replaces a value already present.
  setenv("PETHEIST_TIME_HOST", server->url("https", "").c_str(), 1);
  // Expected times are seven hours after the header: 20:30:15 on 31 December 2050 becomes 03:30:15
  // on 1 January 2051. In the failing rows the header is absent or is not a strict GMT date with
  // the matching week day.
  struct Case {
    const char* name;
    std::optional<std::string> date;
    const char* local;  // empty: the minimum value and one exception entry
  } cases[] = {
      {"GMT date", "Thu, 01 Jan 2026 10:00:00 GMT", "2026-01-01 17:00:00"},
      {"late evening turns the day", "Sat, 31 Dec 2050 20:30:15 GMT", "2051-01-01 03:30:15"},
      {"no date header", std::nullopt, ""},
      {"UTC in place of GMT", "Thu, 01 Jan 2026 10:00:00 UTC", ""},
      {"wrong week day", "Fri, 01 Jan 2026 10:00:00 GMT", ""},
      {"another form", "2026-01-01T10:00:00Z", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDate(c.date);
    Utils::internetTimeResult = DateTime(2020, 5, 5);  // an earlier result is not kept
    engine::LogCapture capture;
    RunToEnd(Utils::GetTimeFromInternet());
    // An empty expectation starts with its terminating zero, so this test is false for the failing
    // rows.
    if (*c.local) {
      EXPECT_EQ(Local(), c.local);
      EXPECT_EQ(Utils::internetTimeResult.Kind(), engine::DateTimeKind::Local);
      EXPECT_EQ(capture.Count(LogLevel::Exception), 0u);
    } else {
      EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
      EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
      // A bad date is logged as an exception entry, not as an error entry.
      EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    }
  }
}

TEST_F(Lookups, NetworkTimeIsTheMinimumWhileTheLookupRuns) {
  auto server = Https(certs->serverPem, certs->serverKey);
  setenv("PETHEIST_TIME_HOST", server->url("https", "").c_str(), 1);
  SetDate("Thu, 01 Jan 2026 10:00:00 GMT");
  RunToEnd(Utils::GetTimeFromInternet());
  ASSERT_EQ(Local(), "2026-01-01 17:00:00");

  SetDate("Thu, 01 Jan 2026 11:00:00 GMT");
  // RunToEnd is not used here because the check has to fall between the start and the first step.
  // The earlier 17:00 result is already gone at that point, so starting the routine is enough to
  // reset it.
  engine::RoutineHandle h = runner->StartCoroutine(Utils::GetTimeFromInternet());
  EXPECT_TRUE(h.running());
  EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
  for (int i = 0; i < 600 && h.running(); ++i) world.Step();
  EXPECT_EQ(Local(), "2026-01-01 18:00:00");
}

TEST_F(Lookups, NetworkTimeRefusesAnUntrustedPeer) {
  {
    // No trusted CA signed this certificate, so the TLS handshake fails and the valid date is
    // never read. The block ends the server and the capture before the second half begins.
    auto server = Https(certs->selfSignedPem, certs->selfSignedKey);
    SetDate("Thu, 01 Jan 2026 10:00:00 GMT");
    setenv("PETHEIST_TIME_HOST", server->url("https", "").c_str(), 1);
    engine::LogCapture capture;
    RunToEnd(Utils::GetTimeFromInternet());
    EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
    EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
  }
  // A plain http time host is refused before anything is asked.
  auto plain = Http();
  SetDate("Thu, 01 Jan 2026 10:00:00 GMT");
  setenv("PETHEIST_TIME_HOST", plain->url("http", "").c_str(), 1);
  engine::LogCapture capture;
  RunToEnd(Utils::GetTimeFromInternet());
  EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
  EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
  // A refused handshake leaves no target either, so an empty one here covers both halves of the
  // test.
  EXPECT_TRUE(script.target.empty());
}

// The two literals join into one line of JSON. The success test expects exactly this text in the
// log as well.
const char* kSuccess =
    R"({"query":"203.0.113.7","status":"success","countryCode":"VN","regionName":"Hanoi","city":"Hanoi",)"
    R"("timezone":"Asia/Ho_Chi_Minh","offset":25200,"currency":"VND"})";

TEST_F(Lookups, GeolocationSuccessFillsTheRecord) {
  auto server = Http();
  setenv("PETHEIST_LOCATION_HOST", server->url("http", "").c_str(), 1);
  SetReply(200, kSuccess);
  engine::LogCapture capture;
  RunToEnd(Utils::GetIpAndLocation());
  // The whole target is compared, so the order of the fields and the language are part of the
  // expectation.
  EXPECT_EQ(script.target,
            "/json?fields=query,status,countryCode,regionName,city,timezone,offset,currency&lang=en");
  ASSERT_TRUE(Utils::ipAndLocationResult);
  const IpAndLocationData& d = *Utils::ipAndLocationResult;
  EXPECT_EQ(d.query, "203.0.113.7");
  // The reply has no "ip" member; this field is filled with the same value as query.
  EXPECT_EQ(d.ip, "203.0.113.7");
  EXPECT_EQ(d.status, "success");
  EXPECT_EQ(d.countryCode, "VN");
  EXPECT_EQ(d.regionName, "Hanoi");
  EXPECT_EQ(d.city, "Hanoi");
  EXPECT_EQ(d.timezone, "Asia/Ho_Chi_Minh");
  EXPECT_EQ(d.offset, 25200);
  EXPECT_EQ(d.currency, "VND");
  EXPECT_TRUE(capture.Contains(kSuccess, LogLevel::Info));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(Lookups, GeolocationFailuresKeepThePreviousRecord) {
  auto server = Http();
  setenv("PETHEIST_LOCATION_HOST", server->url("http", "").c_str(), 1);
  // The expected error entry is the prefix followed directly by this body, with no space between
  // them.
  const std::string fail = R"({"status":"fail","message":"reserved range","query":"127.0.0.1"})";
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string errorLine;  // the one error entry
  } cases[] = {
      {"status fail", 200, fail, "GetLocation error" + fail},
      {"service unavailable", 503, kSuccess, "HTTP/1.1 503 Service Unavailable"},
      {"not found", 404, "", "HTTP/1.1 404 Not Found"},
      {"too many requests", 429, "{}", "HTTP/1.1 429 Too Many Requests"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a known record, so a lookup that cleared or replaced it would show. The
    // 503 row sends a body that would be valid with status 200, which proves that the status is
    // enough to reject it.
    IpAndLocationData previous;
    previous.query = previous.ip = "198.51.100.1";
    previous.status = "success";
    Utils::ipAndLocationResult = previous;
    SetReply(c.status, c.body);
    engine::LogCapture capture;
    RunToEnd(Utils::GetIpAndLocation());
    ASSERT_TRUE(Utils::ipAndLocationResult);
    EXPECT_EQ(Utils::ipAndLocationResult->ip, "198.51.100.1");
    auto lines = capture.Lines();
    size_t errors = 0;
    for (const auto& l : lines) {
      // Entries at other levels are allowed; only the errors are limited to one, with the exact
      // text.
      if (l.level != LogLevel::Error) continue;
      ++errors;
      EXPECT_EQ(l.text, c.errorLine);
    }
    EXPECT_EQ(errors, 1u);
  }
}

TEST_F(Lookups, GeolocationWithoutAnyPeerIsAnError) {
  // Starting a server and letting it end yields a port that was just released, so the connection
  // should find no listener.
  int port;
  {
    auto gone = Http();
    port = gone->port();
  }
  setenv("PETHEIST_LOCATION_HOST", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
  engine::LogCapture capture;
  RunToEnd(Utils::GetIpAndLocation());
  // SetUp cleared the record and a failed connection must not create one.
  EXPECT_FALSE(Utils::ipAndLocationResult);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(Lookups, GeolocationBodyThatIsNoObjectRaisesOutOfTheRoutine) {
  auto server = Http();
  setenv("PETHEIST_LOCATION_HOST", server->url("http", "").c_str(), 1);
  // The bodies are a JSON array, text that does not parse, and a JSON string. All three must end
  // the routine with the same message and leave the record empty.
  for (const char* body : {"[1, 2]", "not json", "\"text\""}) {
    SCOPED_TRACE(body);
    SetReply(200, body);
    engine::LogCapture capture;
    RunToEnd(Utils::GetIpAndLocation());
    EXPECT_FALSE(Utils::ipAndLocationResult);
    EXPECT_TRUE(capture.Contains("GetLocation reply is not a location record")) << body;
  }
}

// Runs without the fixture, so it clears both variables itself, before reading the defaults and
// again at the end.
TEST(LookupHosts, SettingsAndDefaults) {
  unsetenv("PETHEIST_TIME_HOST");
  unsetenv("PETHEIST_LOCATION_HOST");
  // Searching backwards from position 0 can match only at the start, so a result of 0 means
  // "begins with".
  EXPECT_EQ(Utils::TIME_HOST().rfind("https://", 0), 0u);
  EXPECT_EQ(Utils::LOCATION_HOST().rfind("http://", 0), 0u);
  setenv("PETHEIST_TIME_HOST", "https://time.example/", 1);
  setenv("PETHEIST_LOCATION_HOST", "http://geo.example:8080", 1);
  // The trailing slash of the setting is dropped. The location setting is only a base, to which
  // the path and query are appended.
  EXPECT_EQ(Utils::TIME_HOST(), "https://time.example");
  EXPECT_EQ(Utils::LOCATION_HOST(),
            "http://geo.example:8080/json?fields=query,status,countryCode,regionName,city,timezone,offset,currency&lang=en");
  unsetenv("PETHEIST_TIME_HOST");
  unsetenv("PETHEIST_LOCATION_HOST");
}

}  // namespace
