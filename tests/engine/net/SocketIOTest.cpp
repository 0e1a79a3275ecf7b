#include "engine/net/SocketIO.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <set>

#include "NetTestSupport.h"
#include "support/TestWorld.h"

using engine::SocketArgs;
using engine::SocketEventType;
using engine::SocketManager;
using engine::SocketOptions;
using json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// The python-socketio server of tests/engine/net/sio_server.py, run by Debian's interpreter.
class SioServer {
 public:
  explicit SioServer(int port = 0, double pingInterval = 0.2, double pingTimeout = 0.2,
                     std::vector<std::string> tls = {})
      : process_(Args(port, pingInterval, pingTimeout, tls)) {
    std::string line = process_.ReadLine(8s);
    if (line.rfind("READY ", 0) != 0) throw std::runtime_error("socket.io server did not start: " + line);
    port_ = std::stoi(line.substr(6));
  }
  int port() const { return port_; }
  std::string uri() const { return "http://127.0.0.1:" + std::to_string(port_) + "/socket.io/"; }
  nettest::ChildProcess& process() { return process_; }

 private:
  static std::vector<std::string> Args(int port, double interval, double timeout, const std::vector<std::string>& tls) {
    std::vector<std::string> a{"/usr/bin/python3", PETHEIST_TESTS_DIR "/engine/net/sio_server.py",
                               std::to_string(port), std::to_string(interval), std::to_string(timeout)};
    a.insert(a.end(), tls.begin(), tls.end());
    return a;
  }
  nettest::ChildProcess process_;
  int port_ = 0;
};

// Records every notification and event in arrival order.
struct Recorder {
  std::vector<std::string> log;
  std::vector<std::pair<std::string, SocketArgs>> events;
  bool allOnMain = true;

  void Attach(SocketManager& m) {
    m.On(SocketEventType::Connect, [this](const SocketArgs&) { Add("connect"); });
    m.On(SocketEventType::Disconnect, [this](const SocketArgs& a) { Add("disconnect:" + a.at(0).get<std::string>()); });
    m.On(SocketEventType::Error, [this](const SocketArgs& a) { Add("error:" + a.at(0).get<std::string>()); });
    m.On(SocketEventType::Reconnect, [this](const SocketArgs& a) { Add("reconnect:" + std::to_string(a.at(0).get<int>())); });
    for (const char* e : {"welcome", "echo_reply", "multi_reply"}) {
      m.On(e, [this, e](const SocketArgs& a) {
        allOnMain = allOnMain && engine::MainThread::IsMainThread();
        events.emplace_back(e, a);
      });
    }
  }
  void Add(std::string s) {
    allOnMain = allOnMain && engine::MainThread::IsMainThread();
    log.push_back(std::move(s));
  }
  size_t Count(const std::string& prefix) const {
    return std::count_if(log.begin(), log.end(), [&](auto& s) { return s.rfind(prefix, 0) == 0; });
  }
  const SocketArgs* Last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->first == name) return &it->second;
    return nullptr;
  }
};

class SocketIO : public testing_support::WorldTest {
 protected:
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 4s) {
    return nettest::WaitUntil(done, timeout, [&] { world.Step(); });
  }
  static SocketOptions FastOptions() {
    SocketOptions o;
    o.reconnectionDelay = 0.1;
    o.reconnectionDelayMax = 0.3;
    o.timeout = 2s;
    o.backoffSeed = 7;
    return o;
  }
};

class CountingEncoder : public engine::DefaultSocketJsonEncoder {
 public:
  SocketArgs Decode(const std::string& json) override {
    ++decoded;
    return DefaultSocketJsonEncoder::Decode(json);
  }
  std::string Encode(const SocketArgs& items) override {
    ++encoded;
    return DefaultSocketJsonEncoder::Encode(items);
  }
  int encoded = 0, decoded = 0;
};

TEST_F(SocketIO, ConnectsWithQueryEmitsReceivesAndAnswersPings) {
  SioServer server;
  SocketOptions options = FastOptions();
  options.query->Set("token", "a b&c=d");
  SocketManager m(server.uri(), options);
  auto encoder = std::make_shared<CountingEncoder>();
  m.SetEncoder(encoder);
  Recorder rec;
  rec.Attach(m);
  m.Open();
  ASSERT_TRUE(Until([&] { return m.IsConnected(); })) << testing::PrintToString(rec.log);
  EXPECT_EQ(rec.log, std::vector<std::string>{"connect"});
  ASSERT_FALSE(m.Id().empty());

  m.Emit("hello", json::object());
  ASSERT_TRUE(Until([&] { return rec.Last("welcome"); }));
  const json& welcome = rec.Last("welcome")->at(0);
  EXPECT_EQ(welcome["sid"], m.Id());  // the namespace sid is the socket's id
  EXPECT_EQ(welcome["query"]["token"], "a b&c=d");
  EXPECT_EQ(welcome["query"]["EIO"], "4");
  EXPECT_EQ(welcome["query"]["transport"], "websocket");

  // Several handlers per event; one detached by its id.
  int second = 0, third = 0;
  int secondId = m.On("echo_reply", [&](const SocketArgs&) { ++second; });
  m.On("echo_reply", [&](const SocketArgs&) { ++third; });
  json payload = {{"sessionTime", 1.5}, {"launchCount", 3}, {"sessionId", nullptr}, {"actions", {1, 2}}};
  m.Emit("echo", payload);
  ASSERT_TRUE(Until([&] { return rec.Last("echo_reply"); }));
  EXPECT_EQ(*rec.Last("echo_reply"), SocketArgs{payload});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 1);
  m.Off(secondId);
  m.Emit("multi", SocketArgs{});
  ASSERT_TRUE(Until([&] { return rec.Last("multi_reply"); }));
  EXPECT_EQ(*rec.Last("multi_reply"), (SocketArgs{1, "two", json{{"three", 3}}}));
  m.Emit("echo", json("again"));
  ASSERT_TRUE(Until([&] { return third == 2; }));
  EXPECT_EQ(second, 1);
  EXPECT_GE(encoder->encoded, 4);
  EXPECT_GE(encoder->decoded, 4);

  // The server pings every 0.2 s and drops a client that stays silent for 0.4 s.
  std::string id = m.Id();
  auto end = std::chrono::steady_clock::now() + 1500ms;
  while (std::chrono::steady_clock::now() < end) {
    world.Step();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(m.IsConnected());
  EXPECT_EQ(m.Id(), id);
  EXPECT_EQ(rec.log, std::vector<std::string>{"connect"});
  EXPECT_TRUE(rec.allOnMain);
}

TEST_F(SocketIO, NoticesASilentServerAndReconnectsWhenItComesBack) {
  auto server = std::make_unique<SioServer>();
  int port = server->port();
  SocketOptions options = FastOptions();
  SocketManager m(server->uri(), options);
  Recorder rec;
  rec.Attach(m);
  // As the SDK does: the query carries the last socket id into the next handshake.
  m.On(SocketEventType::Connect, [&](const SocketArgs&) {
    m.query().Remove("session");
    m.query().Set("session", m.Id());
  });
  m.Open();
  ASSERT_TRUE(Until([&] { return m.IsConnected(); }));
  std::string firstId = m.Id();

  server->process().Signal(SIGSTOP);  // alive but silent: only the ping watchdog can tell
  ASSERT_TRUE(Until([&] { return rec.Count("disconnect:") == 1; }, 3s)) << testing::PrintToString(rec.log);
  EXPECT_EQ(rec.log.back(), "disconnect:ping timeout");
  EXPECT_FALSE(m.IsConnected());
  EXPECT_EQ(m.Id(), "");

  m.Emit("echo", json("sent while away"));  // kept for the next connection
  server.reset();
  server = std::make_unique<SioServer>(port);
  ASSERT_TRUE(Until([&] { return rec.Count("reconnect:") == 1; }, 6s)) << testing::PrintToString(rec.log);
  EXPECT_TRUE(m.IsConnected());
  EXPECT_NE(m.Id(), firstId);
  // connect comes again, then reconnect with the attempt count; failed attempts show as errors.
  ASSERT_GE(rec.log.size(), 4u);
  EXPECT_EQ(rec.log[rec.log.size() - 2], "connect");
  int attempts = std::stoi(rec.log.back().substr(10));
  EXPECT_GE(attempts, 1);
  EXPECT_EQ(rec.Count("error:"), static_cast<size_t>(attempts - 1));

  ASSERT_TRUE(Until([&] { return rec.Last("echo_reply"); }));
  EXPECT_EQ(rec.Last("echo_reply")->at(0), "sent while away");
  m.Emit("hello", json::object());
  ASSERT_TRUE(Until([&] { return rec.Last("welcome"); }));
  EXPECT_EQ(rec.Last("welcome")->at(0)["query"]["session"], firstId);
  EXPECT_EQ(rec.Last("welcome")->at(0)["sid"], m.Id());
}

TEST_F(SocketIO, BuffersABoundedNumberOfEmitsAndCloseDoesNotReconnect) {
  SioServer server;
  SocketOptions options = FastOptions();
  options.maxBufferedPackets = 2;
  SocketManager m(server.uri(), options);
  Recorder rec;
  rec.Attach(m);
  for (int i = 1; i <= 3; ++i) m.Emit("echo", json(i));
  m.Open();
  ASSERT_TRUE(Until([&] { return rec.events.size() == 2; }));
  EXPECT_EQ(rec.events[0].second, SocketArgs{2});  // the oldest went first
  EXPECT_EQ(rec.events[1].second, SocketArgs{3});

  m.Close();
  ASSERT_TRUE(Until([&] { return !m.IsConnected(); }));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"connect", "disconnect:io client disconnect"}));
  auto end = std::chrono::steady_clock::now() + 600ms;  // well past the reconnection delay
  while (std::chrono::steady_clock::now() < end) world.Step();
  EXPECT_EQ(rec.Count("connect"), 1u);

  m.Open();  // an explicit open after Close connects again
  ASSERT_TRUE(Until([&] { return m.IsConnected(); }));
  EXPECT_EQ(rec.Count("reconnect:"), 0u);
}

TEST_F(SocketIO, ServerDisconnectAndRefusalEndTheConnection) {
  SioServer server;
  {
    SocketManager m(server.uri(), FastOptions());
    Recorder rec;
    rec.Attach(m);
    m.Open();
    ASSERT_TRUE(Until([&] { return m.IsConnected(); }));
    m.Emit("kick", SocketArgs{});
    ASSERT_TRUE(Until([&] { return !m.IsConnected(); }));
    auto end = std::chrono::steady_clock::now() + 600ms;
    while (std::chrono::steady_clock::now() < end) world.Step();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"connect", "disconnect:io server disconnect"}));
  }
  {
    SocketOptions options = FastOptions();
    options.query->Set("reject", "1");
    SocketManager m(server.uri(), options);
    Recorder rec;
    rec.Attach(m);
    m.Open();
    ASSERT_TRUE(Until([&] { return !rec.log.empty(); }));
    auto end = std::chrono::steady_clock::now() + 600ms;
    while (std::chrono::steady_clock::now() < end) world.Step();
    ASSERT_EQ(rec.log.size(), 1u) << testing::PrintToString(rec.log);
    EXPECT_EQ(rec.log[0].rfind("error:", 0), 0u);
    EXPECT_FALSE(m.IsConnected());
  }
}

TEST_F(SocketIO, UnreachableServerGivesErrorsUntilTheAttemptsRunOut) {
  SocketOptions options = FastOptions();
  options.reconnectionAttempts = 2;
  SocketManager m("http://127.0.0.1:1/socket.io/", options);
  Recorder rec;
  rec.Attach(m);
  m.On(SocketEventType::Error, [](const SocketArgs&) {});
  m.Off(SocketEventType::Error);  // detaching by kind removes every error handler
  int errors = 0;
  m.On(SocketEventType::Error, [&](const SocketArgs& a) {
    ++errors;
    rec.Add("error:" + a.at(0).get<std::string>());
  });
  m.Open();
  ASSERT_TRUE(Until([&] { return rec.Count("error:reconnect failed") == 1; }, 4s)) << testing::PrintToString(rec.log);
  EXPECT_EQ(errors, 4);  // the first attempt, two reconnections, then giving up
  EXPECT_FALSE(m.IsConnected());
  EXPECT_EQ(rec.Count("connect"), 0u);
}

TEST_F(SocketIO, TlsConnectionIsVerifiedAgainstTheInjectedCa) {
  nettest::TempDir dir;
  nettest::Certificates certs = nettest::MakeCertificates(dir);
  SioServer good(0, 0.2, 0.2, {certs.serverPem, certs.serverKey});
  SioServer wrongHost(0, 0.2, 0.2, {certs.wrongHostPem, certs.wrongHostKey});
  struct Case {
    const char* name;
    int port;
    std::string caFile;
    bool connects;
  } cases[] = {
      {"trusted CA", good.port(), certs.caPem, true},
      {"system bundle", good.port(), "", false},
      {"certificate of another host", wrongHost.port(), certs.caPem, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SocketOptions options = FastOptions();
    options.caFile = c.caFile;
    options.reconnection = false;
    SocketManager m("https://127.0.0.1:" + std::to_string(c.port) + "/socket.io/", options);
    Recorder rec;
    rec.Attach(m);
    m.Open();
    ASSERT_TRUE(Until([&] { return !rec.log.empty(); }));
    if (!c.connects) {
      EXPECT_EQ(rec.log[0].rfind("error:", 0), 0u) << rec.log[0];
      EXPECT_FALSE(m.IsConnected());
      continue;
    }
    EXPECT_EQ(rec.log[0], "connect");
    m.Emit("echo", json("over tls"));
    ASSERT_TRUE(Until([&] { return rec.Last("echo_reply"); }));
    EXPECT_EQ(rec.Last("echo_reply")->at(0), "over tls");
  }
}

// Frames on the simulated clock hold back while a connection opens and after an emit.
TEST_F(SocketIO, HeadlessFramesWaitForTheOpeningAndForTheReplyOfAnEmit) {
  SioServer server;
  for (int run = 0; run < 3; ++run) {
    SocketManager m(server.uri(), FastOptions());
    Recorder rec;
    rec.Attach(m);
    m.Open();
    world.Step(2);  // the open item reaches the driver within the first frame's wait
    EXPECT_TRUE(m.IsConnected()) << "run " << run << ": connected by the second frame";
    m.Emit("echo", json{{"n", run}});
    world.Step();
    ASSERT_NE(rec.Last("echo_reply"), nullptr) << "run " << run << ": the reply lands in the next frame";
    EXPECT_EQ(rec.Last("echo_reply")->at(0)["n"], run);
    m.Emit("multi", SocketArgs{});
    world.Step();
    EXPECT_NE(rec.Last("multi_reply"), nullptr) << "run " << run;
  }
  // An emit nobody answers holds the next frame back for a bounded time only.
  SocketManager m(server.uri(), FastOptions());
  m.Open();
  world.Step(2);
  ASSERT_TRUE(m.IsConnected());
  m.Emit("no_such_event", json::object());
  auto before = std::chrono::steady_clock::now();
  world.Step();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
  EXPECT_TRUE(m.IsConnected());
}

TEST(SocketBackoff, GrowsFromOneSecondToFiveWithJitterFromItsOwnGenerator) {
  engine::SocketBackoff plain(1.0, 5.0, 0.0, engine::SystemRandom(1));
  std::vector<double> delays;
  for (int i = 0; i < 5; ++i) delays.push_back(plain.NextDelay());
  EXPECT_EQ(delays, (std::vector<double>{1, 2, 4, 5, 5}));
  EXPECT_EQ(plain.attempts(), 5);
  plain.Reset();
  EXPECT_EQ(plain.NextDelay(), 1.0);

  engine::Random::InitState(3);
  uint64_t drawsBefore = engine::Random::draws();
  engine::SocketBackoff jittered(1.0, 5.0, 0.5, engine::SystemRandom(42));
  std::set<double> distinct;
  for (int i = 0; i < 40; ++i) {
    double base = std::pow(2.0, jittered.attempts());  // seconds before jitter and cap
    double d = jittered.NextDelay();
    EXPECT_GE(d, std::min(0.5 * base, 5.0)) << i;
    EXPECT_LE(d, std::min(1.5 * base, 5.0)) << i;
    distinct.insert(d);
    if (i % 4 == 3) jittered.Reset();
  }
  EXPECT_GT(distinct.size(), 5u);  // really jittered
  EXPECT_EQ(engine::Random::draws(), drawsBefore);  // the game's generator is untouched
}

TEST(SocketHandshake, BuildsTheWebSocketUrlWithEscapedQuery) {
  struct Case {
    std::string uri;
    std::vector<std::pair<std::string, std::string>> query;
    std::string url;
  } cases[] = {
      {"http://h:8888/socket.io/", {}, "ws://h:8888/socket.io/?EIO=4&transport=websocket"},
      {"https://h:8888", {{"session", "ab/c+d e"}}, "wss://h:8888/socket.io/?EIO=4&transport=websocket&session=ab%2Fc%2Bd%20e"},
      {"ws://h/custom", {{"k", "v"}, {"a", ""}}, "ws://h/custom/?EIO=4&transport=websocket&k=v&a="},
  };
  for (const auto& c : cases) EXPECT_EQ(SocketManager::HandshakeUrl(c.uri, c.query).value_or("?"), c.url) << c.uri;
  EXPECT_FALSE(SocketManager::HandshakeUrl("ftp://h/", {}));
  EXPECT_FALSE(SocketManager::HandshakeUrl("http:///x", {}));
}

}  // namespace

TEST(EngineOpen, PingTimesOutOfRangeKeepTheirDefaultsAndBadFieldsAreRefused) {
  using engine::EngineOpenPacket;
  using ms = std::chrono::milliseconds;
  struct Case {
    const char* json;
    ms interval, timeout;
  } cases[] = {
      {R"({"sid":"a","pingInterval":300,"pingTimeout":200})", ms(300), ms(200)},
      {R"({"sid":"a"})", ms(25000), ms(20000)},
      // Once converted as given: 1e300 is undefined as an int, huge values overflow the clock.
      {R"({"sid":"a","pingInterval":1e300,"pingTimeout":-5})", ms(25000), ms(20000)},
      {R"({"sid":"a","pingInterval":9223372036854775807,"pingTimeout":0})", ms(25000), ms(20000)},
      {R"({"sid":"a","pingInterval":600000,"pingTimeout":1})", ms(600000), ms(1)},
  };
  for (const auto& c : cases) {
    EngineOpenPacket open = EngineOpenPacket::Parse(c.json);
    EXPECT_EQ(open.sid, "a") << c.json;
    EXPECT_EQ(open.pingInterval, c.interval) << c.json;
    EXPECT_EQ(open.pingTimeout, c.timeout) << c.json;
  }
  for (const char* bad : {"[]", "{", R"({"sid":5})", R"({"pingInterval":"soon"})"})
    EXPECT_THROW(EngineOpenPacket::Parse(bad), std::exception) << bad;
}

TEST(SocketPacketHeader, TypeNamespaceAndAckIdAreSplitOffTheData) {
  struct Case {
    std::string packet;
    char type;
    std::string nsp, data;
  } cases[] = {
      {R"(2["chat","hi"])", '2', "/", R"(["chat","hi"])"},
      {R"(2/admin,["chat"])", '2', "/admin", R"(["chat"])"},
      {R"(213["ack",1])", '2', "/", R"(["ack",1])"},  // ack id 13
      {R"(2/admin,7["x"])", '2', "/admin", R"(["x"])"},
      {R"(0{"sid":"abc"})", '0', "/", R"({"sid":"abc"})"},
      {"1", '1', "/", ""},
      {"2/admin", '2', "/admin", ""},  // namespace without its comma
      {"", 0, "/", ""},
  };
  for (const auto& c : cases) {
    engine::SocketPacket p = engine::SocketPacket::Parse(c.packet);
    EXPECT_EQ(p.type, c.type) << c.packet;
    EXPECT_EQ(p.nsp, c.nsp) << c.packet;
    EXPECT_EQ(p.data, c.data) << c.packet;
  }
}
