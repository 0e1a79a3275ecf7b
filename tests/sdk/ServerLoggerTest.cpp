/*
 * Runs a session logger against a peer that speaks over a real socket and reports from another
 * process, then compares what the peer received with the logger's local state. The fixture starts
 * the peer and names its address in the environment before a logger is created; each test then
 * adds the component, steps the world until an effect shows, and reads the peer's recorded events.
 * Network results arrive during those steps, so checks wait for a condition, and checks that
 * something did not happen first let a marker event or a number of steps go by. The stored remote
 * record, the attribution service and the SDK statics are shared between tests and reset around
 * each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>

#include "SdkTestSupport.h"
#include "SessionPeer.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/AttributionService.h"
#include "sdk/RemotePref.h"
#include "sdk/ServerLogger.h"

namespace {

using json = nlohmann::ordered_json;
using Orvane::Pairs;
using Orvane::Core::Pref::RemotePref;
using sdktest::SessionPeer;

// A message class of the tests and an object with handlers to register.
struct PingMsg {
  std::string text;
  // The field name is the JSON key of the payload: a pushed {"text": "one"} arrives as a PingMsg
  // whose text is "one".
  static constexpr auto Members() { return std::tuple{engine::Field("text", &PingMsg::text)}; }
  // The event name sits on the message type, so a handler that takes a PingMsg, such as OnPing,
  // needs no event of its own.
  static void Describe(engine::TypeBuilder<PingMsg>& t) { t.Name("PingMsg").Attribute(EventIO("test_ping")); }
};
// Carries no EventIO attribute, so sending it by type finds no event name.
struct NoEventMsg {
  int32_t x = 0;
  static constexpr auto Members() { return std::tuple{engine::Field("x", &NoEventMsg::x)}; }
  // The second name is the one expected in the log line for an unknown event.
  static void Describe(engine::TypeBuilder<NoEventMsg>& t) { t.Name("NoEventMsg", "Tests.NoEventMsg"); }
};
// Handlers of three kinds: by message type, by an event named on the method, and by connection
// state. Each appends to a vector, so a handler attached twice would show as a doubled entry.
class Listener {
 public:
  std::vector<std::string> pings;
  std::vector<std::string> pairs;
  std::vector<ConnectionEvents> states;
  void OnPing(PingMsg m) { pings.push_back(m.text); }
  // Joins both arguments into one string, so a swapped or missing argument changes the result: 7
  // and "x" give "7x".
  void OnPair(int32_t n, std::string s) { pairs.push_back(std::to_string(n) + s); }
  void OnState(ConnectionEvents e) { states.push_back(e); }
  int32_t NotAHandler(PingMsg m) {  // returns a value: never attached
    pings.push_back("not a handler: " + m.text);
    return 0;
  }
  // WithAttribute applies to the method named just before it, so test_pair belongs to OnPair.
  // OnPing gets its event from PingMsg, and OnState is chosen by its ConnectionEvents parameter.
  static void Describe(engine::TypeBuilder<Listener>& t) {
    t.Name("Listener")
        .Method("OnPing", &Listener::OnPing)
        .Method("OnPair", &Listener::OnPair)
        .WithAttribute(EventIO("test_pair"))
        .Method("OnState", &Listener::OnState)
        .Method("NotAHandler", &Listener::NotAHandler);
  }
};

// A scene component with a handler, counting its calls past its own lifetime.
class PingComponent : public engine::Component {
 public:
  // Static, so the count can still be read once the component is destroyed. It also outlives a
  // test, which is why the test sets it to zero first.
  static inline int pings = 0;
  void OnPing(PingMsg) { ++pings; }
  static void Describe(engine::TypeBuilder<PingComponent>& t) {
    t.Name("PingComponent").Method("OnPing", &PingComponent::OnPing);
  }
};

// Owns the peer and the game objects that carry loggers, and supplies the waiting helpers the
// tests are built on.
class ServerLoggerTest : public sdktest::SdkTest {
 protected:
  // The address must be in the environment before a logger connects, because DefaultServerAddress
  // prefers it to the configured host. Dropping the cached RemotePref makes the next Instance()
  // read the store again.
  void SetUp() override {
    SdkTest::SetUp();
    RemotePref::mInstance.reset();
    engine::AttributionService::Reset();
    StartAttribution();
    peer = std::make_unique<SessionPeer>();
    setenv(SocketConnection::URL_ENV, peer->url().c_str(), 1);
  }
  // Loggers go first, with a step after Destroy, while the peer is still there to see them leave.
  // The variable is removed so that a later test does not pick up the address of a peer that is
  // gone, and the base class waits for remaining tasks last.
  void TearDown() override {
    for (auto* go : made) engine::Destroy(go);
    world.Step();
    peer.reset();
    unsetenv(SocketConnection::URL_ENV);
    RemotePref::mInstance.reset();
    engine::AttributionService::Reset();
    SdkTest::TearDown();
  }
  // Kept apart from SetUp so that a test can reset the service and start it later, at a moment of
  // its choosing.
  static void StartAttribution() {
    engine::AttributionService::Start({"adjtok", engine::AttributionEnvironment::Production,
                                       engine::AttributionLogLevel::Suppress});
  }
  // Returns a logger whose Start has run. autoConnect has to be set before the step, since Start
  // is what acts on it; the connection itself is still to be waited for.
  ServerLogger& Make(bool autoConnect = true) {
    auto* go = engine::GameObject::Create("ServerLogger");
    made.push_back(go);
    auto* logger = go->AddComponent<ServerLogger>();
    logger->autoConnect = autoConnect;
    world.Step();  // Start
    return *logger;
  }
  // Polls for up to eight seconds and steps the world while it waits, so that callbacks queued for
  // the main thread can run. The result has to be checked, because a timeout is reported through
  // it.
  bool Until(const std::function<bool()>& done) {
    return nettest::WaitUntil(done, std::chrono::seconds(8), [&] { world.Step(); });
  }
  // Counts what the peer has reported so far. The reports come from another process and can lag
  // behind a reply the logger has already handled, so an expected count is waited for.
  size_t Count(const std::string& event) const { return peer->Events(event).size(); }
  // Waits for a marker event sent after everything else, so what came before has arrived.
  void Settle(ServerLogger& logger) {
    // Taken before sending, so that Settle works again later in the same test, when earlier
    // markers are already counted. On a timeout the assertion leaves this helper, not the calling
    // test.
    size_t before = Count("marker");
    logger.Send("marker", json::object());
    ASSERT_TRUE(Until([&] { return Count("marker") > before; }));
  }
  // Asks the peer to send an event back, which brings the payload in through the logger's normal
  // receiving path.
  void Push(ServerLogger& logger, const std::string& event, json data) {
    logger.Send("peer_push", json{{"event", event}, {"data", std::move(data)}});
  }

  std::unique_ptr<SessionPeer> peer;
  // Objects for TearDown to destroy. A test that destroys its logger itself clears this list, or
  // TearDown would use the pointer again.
  std::vector<engine::GameObject*> made;
};

TEST_F(ServerLoggerTest, ConnectionAnnouncesTheSessionOnceTheDeviceIdIsKnown) {
  // Undoes the start made in SetUp, so the logger connects while the device id is still unknown.
  engine::AttributionService::Reset();  // the attribution service has not started yet
  ServerLogger& logger = Make();
  EXPECT_EQ(ServerLogger::Instance(), &logger);
  ASSERT_TRUE(Until([&] { return logger.IsConnected(); }));
  EXPECT_EQ(RemotePref::Instance().LaunchCount, 1) << "raised and saved at the start";
  // The connection is already up, so these steps would give a premature announcement time to reach
  // the peer.
  world.Step(30);
  EXPECT_EQ(Count("init_session"), 0u) << "not before the device id is known";
  // Capturing starts before the id becomes available, so the log line of the reply cannot be
  // missed.
  engine::LogCapture capture;
  StartAttribution();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  json init = peer->Events("init_session")[0].value();
  std::vector<std::string> members;
  for (auto& [k, v] : init.items()) members.push_back(k);
  // The JSON type keeps insertion order, so this checks the order of the members as well as their
  // names.
  EXPECT_EQ(members, (std::vector<std::string>{"accessToken", "platform", "version", "timeZone", "advertId",
                                               "remoteConfigId", "launchCount", "packageName", "appId",
                                               "properties"}));
  // No token has been granted yet; the second run below sends the one from this reply.
  EXPECT_TRUE(init["accessToken"].is_null());
  EXPECT_EQ(init["platform"], 4);
  EXPECT_EQ(init["version"], 1);
  EXPECT_EQ(init["timeZone"], engine::Time::TimeZoneStandardName());
  EXPECT_EQ(init["launchCount"], 1);
  EXPECT_EQ(init["remoteConfigId"], 0);
  EXPECT_EQ(init["packageName"], engine::Application::identifier());
  EXPECT_EQ(init["appId"], 1);
  EXPECT_TRUE(init["properties"].is_null());
  // The device id may be absent on the machine running the test; if present, it must be 32
  // lowercase hex digits.
  if (!init["advertId"].is_null())
    EXPECT_TRUE(std::regex_match(init["advertId"].get<std::string>(), std::regex("[0-9a-f]{32}")));

  // The reply is stored, the token masked in the log line.
  ASSERT_TRUE(Until([] { return RemotePref::Instance().AccessToken == "token-1"; }));
  ASSERT_TRUE(RemotePref::Instance().UserInfo);
  EXPECT_EQ(RemotePref::Instance().UserInfo->id, "u1");
  EXPECT_EQ(RemotePref::Instance().UserInfo->GetIntProperty("level", 0), 12);
  EXPECT_TRUE(capture.Contains(R"(OnInitSession: {"accessToken":"***","userInfo":{"id":"u1")"));
  EXPECT_FALSE(capture.Contains("token-1"));
  world.Step(30);
  EXPECT_EQ(Count("init_session"), 1u) << "one per connection";

  // A fresh run reads the record back: the granted token, the launch count one higher.
  engine::Destroy(&logger.gameObject());
  // The logger was destroyed by hand, so TearDown must not see its pointer.
  made.clear();
  world.Step();
  // Without this the second logger would reuse the record in memory, and the test would not show
  // that token and launch count were saved.
  RemotePref::mInstance.reset();
  ServerLogger& second = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 2; }));
  json again = peer->Events("init_session")[1].value();
  EXPECT_EQ(again["accessToken"], "token-1");
  EXPECT_EQ(again["launchCount"], 2);
  EXPECT_TRUE(second.IsConnected());
}

// The logger keeps the current socket id in its "session" header, so the next connection can name
// the one before it.
TEST_F(ServerLoggerTest, ReconnectionCarriesThePreviousSocketIdAndAnnouncesOnce) {
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  const std::string first = logger.SocketManager()->Id();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(logger.headers->Get("session"), first);
  EXPECT_EQ(logger.headers->size(), 1u);
  // The header is filled in after connecting, so the first connection has no previous id to carry.
  EXPECT_FALSE(peer->Connects()[0].value().contains("session"));

  // The peer drops the connection on this event; the test calls no Connect, so the logger has to
  // come back by itself.
  logger.Send("peer_drop", json::object());
  // Connected again under a new id (not still seen as connected before the drop's notice ran).
  ASSERT_TRUE(Until([&] {
    return peer->Connects().size() == 2 && logger.IsConnected() && logger.SocketManager()->Id() != first;
  }));
  EXPECT_EQ(peer->Connects()[1].value()["session"], first);
  const std::string second = logger.SocketManager()->Id();
  EXPECT_EQ(logger.headers->Get("session"), second) << "replaced at the new connection";
  EXPECT_EQ(logger.headers->size(), 1u);
  ASSERT_TRUE(Until([&] { return Count("init_session") == 2; }));
  // Lets a second, unwanted announcement arrive before the exact count is checked.
  Settle(logger);
  EXPECT_EQ(Count("init_session"), 2u) << "exactly one for the reconnection";
  // The server's own "reconnect" event announces the session again too.
  Push(logger, "reconnect", json::object());
  ASSERT_TRUE(Until([&] { return Count("init_session") == 3; }));
}

// Focus loss and pause each send a game_session with the same content, and the reply to each one
// updates the session id used by the next report.
TEST_F(ServerLoggerTest, FocusLossAndPauseReportTheSameSession) {
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  logger.AddGameSession({3, 4});
  // Lets session time pass, so that the reported sessionTime is above 1.0.
  world.StepSeconds(1);
  // No step runs between the two calls, so neither the clock nor a reply can change the session,
  // and both reports must be equal with a null sessionId.
  world.engine().SendApplicationFocus(false);
  world.engine().SendApplicationPause(true);
  ASSERT_TRUE(Until([&] { return Count("game_session") == 2; }));
  json a = peer->Events("game_session")[0].value();
  json b = peer->Events("game_session")[1].value();
  EXPECT_EQ(a, b);
  EXPECT_GT(a["sessionTime"].get<double>(), 1.0);
  EXPECT_EQ(a["actions"], json::array({3, 4}));
  EXPECT_EQ(a["launchCount"], 1);
  EXPECT_TRUE(a["sessionId"].is_null());
  // Two reports bring two replies, and the id ends at that of the second. Waiting for it here
  // makes the third report carry "gs-2" for certain.
  ASSERT_TRUE(Until([&] { return logger.sessionId == "gs-2"; })) << "follows each reply";
  world.engine().SendApplicationFocus(false);
  ASSERT_TRUE(Until([&] { return Count("game_session") == 3; }));
  EXPECT_EQ(peer->Events("game_session")[2].value()["sessionId"], "gs-2");
}

// Values travel as strings, and an event whose list of pairs is empty, absent or of odd length is
// not sent at all. Eight calls therefore leave four log events.
TEST_F(ServerLoggerTest, LoggedEventsAsTheServerReceivesThem) {
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  logger.Log("level_up", Pairs{"level", 3});
  logger.Log("odd", Pairs{"a", 1, "b"});
  logger.Log("empty", Pairs{});
  logger.Log("absent", std::nullopt);
  // A repeated key keeps its first place and takes its last value, so k becomes "2.5". The
  // caller's own "event" gives way to the name of the logged event.
  logger.Log("dup", Pairs{"k", 1, "event", "mine", "k", 2.5f});
  logger.LogIAP("gem", 1.5, "USD", "rcpt", std::nullopt);
  // One lone key makes the list odd, which suppresses the whole revenue event, not just the extra.
  logger.LogAdRevenue("max", 0.25, "USD", Pairs{"extra"});
  logger.LogAdRevenue("max", 0.25, "USD", Pairs{"net", "x"});
  // The marker follows the log calls, so an event that should have been left out would be in the
  // list by now.
  Settle(logger);
  std::vector<std::string> logs;
  for (auto& e : peer->Events("log")) logs.push_back(e.json);
  EXPECT_EQ(logs, (std::vector<std::string>{
                      R"({"level": "3", "event": "level_up"})",
                      R"({"k": "2.5", "event": "dup"})",
                      R"({"product_id": "gem", "receipt": "rcpt", "revenue": "1.5", "currency": "USD", "event": "in_app_purchase"})",
                      R"({"source": "max", "revenue": "0.25", "currency": "USD", "net": "x", "event": "ad_revenue"})",
                  }));
}

TEST_F(ServerLoggerTest, RequestsAndPropertiesCarryTheirArguments) {
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  // Unlike Log, an odd list is still sent here: the trailing "dangling" is dropped, and the second
  // "lvl" replaces the first value in place, giving lvl 6.
  logger.UpdateProperty(Pairs{"lvl", 5, "name", "a b", "lvl", 6, "dangling"});
  // An empty list sends nothing, which is why one update_property is expected after two calls.
  logger.UpdateProperty(Pairs{});
  logger.FetchRank(2, std::string("u9"));
  logger.GetRangeBoard(4, 1.5, true, 9.0, false, 10, 20, std::vector<std::string>{"p"});
  Settle(logger);
  ASSERT_EQ(Count("update_property"), 1u);
  // The text is compared as the peer wrote it, so member order, and null for the absent
  // properties, are part of the check.
  EXPECT_EQ(peer->Events("update_property")[0].json, R"({"keyValues": {"lvl": "6", "name": "a b"}, "properties": null})");
  EXPECT_EQ(peer->Events("fetch_rank")[0].json, R"({"leaderBoardId": 2, "userId": "u9"})");
  EXPECT_EQ(peer->Events("range_board")[0].json,
            R"({"leaderBoardId": 4, "startScore": 1.5, "startScoreInclusive": true, "endScore": 9.0, )"
            R"("endScoreInclusive": false, "offset": 10, "count": 20, "properties": ["p"]})");
}

TEST_F(ServerLoggerTest, RegisterAttachesHandlersOnceAndUnRegisterDetachesThem) {
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  Listener listener;
  logger.Register(listener);
  // The repeated registration must have no effect; otherwise the single ping below would be
  // recorded twice.
  logger.Register(listener);
  Push(logger, "test_ping", json{{"text", "one"}});
  // An "args" array makes the peer send several arguments, where Push sends a single "data" value.
  logger.Send("peer_push", json{{"event", "test_pair"}, {"args", json::array({7, "x"})}});
  ASSERT_TRUE(Until([&] { return !listener.pairs.empty(); }));
  Settle(logger);
  // This also shows that NotAHandler stayed detached, since it would have added its own line to
  // pings.
  EXPECT_EQ(listener.pings, std::vector<std::string>{"one"}) << "attached once";
  EXPECT_EQ(listener.pairs, std::vector<std::string>{"7x"}) << "a method's own event takes the arguments in order";

  logger.Send("peer_drop", json::object());
  ASSERT_TRUE(Until([&] { return listener.states.size() >= 2 && logger.IsConnected(); }));
  // The listener was registered on an open connection, and the first state it sees is the drop:
  // registering does not replay the current state.
  EXPECT_EQ(listener.states[0], ConnectionEvents::Disconnected);
  EXPECT_EQ(listener.states.back(), ConnectionEvents::Connected);

  logger.UnRegister(listener);
  // A copy, to compare with after the next drop and reconnection.
  auto states = listener.states;
  Listener witness;  // stays registered: tells when the ping and the reconnection have arrived
  logger.Register(witness);
  Push(logger, "test_ping", json{{"text", "two"}});
  ASSERT_TRUE(Until([&] { return witness.pings.size() == 1; }));
  EXPECT_EQ(listener.pings, std::vector<std::string>{"one"});
  logger.Send("peer_drop", json::object());
  // Two states mean that the witness saw both the loss and the return, so the detached listener
  // had its chance to be called for each.
  ASSERT_TRUE(Until([&] { return witness.states.size() >= 2 && witness.states.back() == ConnectionEvents::Connected; }));
  EXPECT_EQ(listener.states, states) << "no connection callback after UnRegister";

  logger.Register(listener);
  // "two" was pushed while the listener was detached and is not delivered later, so its list goes
  // from "one" straight to "three".
  Push(logger, "test_ping", json{{"text", "three"}});
  ASSERT_TRUE(Until([&] { return listener.pings.size() == 2; }));
  EXPECT_EQ(listener.pings, (std::vector<std::string>{"one", "three"})) << "attached again";
}

// A registered component may be destroyed without being unregistered; its handler is then passed
// over while other listeners still get the event.
TEST_F(ServerLoggerTest, HandlersOfADestroyedComponentAreSkipped) {
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  PingComponent::pings = 0;
  // Not added to made, because the test destroys this object itself.
  auto* go = engine::GameObject::Create("Pinged");
  logger.Register(*go->AddComponent<PingComponent>());
  Listener listener;  // outlives the component: tells when a ping has arrived
  logger.Register(listener);
  Push(logger, "test_ping", json{{"text", "one"}});
  ASSERT_TRUE(Until([&] { return listener.pings.size() == 1; }));
  EXPECT_EQ(PingComponent::pings, 1);
  engine::Destroy(go);
  // The step after Destroy comes before the second ping, so the component is gone when the event
  // arrives.
  world.Step();
  Push(logger, "test_ping", json{{"text", "two"}});
  ASSERT_TRUE(Until([&] { return listener.pings.size() == 2; }));
  EXPECT_EQ(PingComponent::pings, 1) << "the destroyed component's handler did not run";
}

// Connect opens a connection at most once in a logger's life: a second call while connecting adds
// none, and a call after Disconnect does not reopen it.
TEST_F(ServerLoggerTest, ConnectOpensOnceAndSendingNeedsAnEventName) {
  ServerLogger& logger = Make(/*autoConnect=*/false);
  world.Step(10);
  EXPECT_TRUE(peer->Connects().empty());
  logger.Connect();
  logger.Connect();
  ASSERT_TRUE(Until([&] { return logger.IsConnected(); }));
  engine::LogCapture capture;
  logger.Send(NoEventMsg{});
  EXPECT_TRUE(capture.Contains("Emit unknown event: Tests.NoEventMsg", engine::LogLevel::Info));
  logger.Disconnect();
  ASSERT_TRUE(Until([&] { return !logger.IsConnected(); }));
  // The peer reports its connections from another process; wait for the first one to be seen.
  ASSERT_TRUE(Until([&] { return peer->Connects().size() == 1; }));
  logger.Connect();
  // Gives a wrongly opened connection time to show before the count is checked.
  world.Step(30);
  EXPECT_EQ(peer->Connects().size(), 1u) << "never opened again";
  EXPECT_FALSE(logger.IsConnected());
}

// A payload of the wrong shape ends in an error log and is not passed to listeners; a valid one
// after it is handled as usual.
TEST_F(ServerLoggerTest, PayloadThatDoesNotFitIsLoggedAndTheConnectionKept) {
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  int replies = 0;
  // The counter and the check on userId together show that the reply for "u1" did not get through.
  logger.OnUserInfo.AddListener([&](const ServerLogger::SCUserInfo& r) {
    ++replies;
    EXPECT_EQ(r.userId, "u2");
  });
  engine::LogCapture capture;
  // userInfo is a string where an object is expected, so the conversion fails although userId is
  // valid.
  Push(logger, "user_info", json{{"userInfo", "not an object"}, {"userId", "u1"}});
  ASSERT_TRUE(Until([&] { return capture.Count(engine::LogLevel::Error) >= 1; }));
  EXPECT_EQ(replies, 0);
  EXPECT_TRUE(logger.IsConnected());
  Push(logger, "user_info", json{{"userInfo", {{"id", "u2"}}}, {"userId", "u2"}});
  ASSERT_TRUE(Until([&] { return replies == 1; }));
  EXPECT_TRUE(capture.Contains(R"(ReceiveUserInfo: {"userInfo":{"id":"u2")"));
}

TEST_F(ServerLoggerTest, UnreadableStoredRecordIsReplacedAndTheSessionGoesOn) {
  // The entry is stored under the encrypted name, so the bad value has to be planted under that
  // same key, before the logger first reads the record.
  engine::PlayerPrefs::SetString(Orvane::Core::Pref::EncryptUtils::Encrypt(RemotePref::NAME), "garbage!");
  engine::LogCapture capture;
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return Count("init_session") == 1; }));
  size_t errors = 0;
  // Adds one for each matching line; exactly one is expected, so the failure is not logged again
  // on later accesses.
  for (const auto& l : capture.Lines()) errors += l.text.find("remote_pref cannot be read") != std::string::npos;
  EXPECT_EQ(errors, 1u);
  EXPECT_EQ(peer->Events("init_session")[0].value()["launchCount"], 1);
  // Forces a read from the store, which shows that the new record was saved and not just held in
  // memory.
  RemotePref::mInstance.reset();
  EXPECT_EQ(RemotePref::Instance().LaunchCount, 1) << "the save wrote over the unreadable entry";
  EXPECT_TRUE(logger.IsConnected());
}

TEST_F(ServerLoggerTest, DestroyingTheComponentClosesItsConnection) {
  ServerLogger& logger = Make();
  ASSERT_TRUE(Until([&] { return logger.IsConnected(); }));
  engine::Destroy(&logger.gameObject());
  made.clear();
  // Waiting also steps the world, which lets the destruction and the close take effect before the
  // peer reports the disconnect.
  ASSERT_TRUE(Until([&] {
    for (auto& s : peer->All())
      if (s.kind == "DISCONNECT") return true;
    return false;
  }));
}

// The static facade answers with null when it cannot send a request. When it can, the callback
// stays attached as a listener, so it also receives replies to later requests of the same kind.
TEST_F(ServerLoggerTest, FacadeRequestsReachThePeerAndListenersStayAttached) {
  using Orvane::OrvaneSdk;
  // Without a started SDK, and without a session logger: absent at once, nothing sent.
  struct Row {
    bool initialized;
    bool logger;
  };
  // Each row lacks one of the two needs: the first has a logger but no started SDK, the second a
  // started SDK but no logger.
  for (Row row : {Row{false, true}, Row{true, false}}) {
    OrvaneSdk::isInitialized = row.initialized;
    ServerLogger* logger = nullptr;
    if (row.logger) {
      logger = &Make();
      ASSERT_TRUE(Until([&] { return Count("init_session") >= 1; }));
    }
    int absent = 0;
    OrvaneSdk::GetTopRank(1, 5, {"a"}, [&](auto r) { absent += r == nullptr; });
    OrvaneSdk::GetNearbyMyRank(1, 2, 2, {"a"}, [&](auto r) { absent += r == nullptr; });
    OrvaneSdk::GetMyRank(1, {"a"}, [&](auto r) { absent += r == nullptr; });
    OrvaneSdk::GetUserInfo(std::string("u9"), {"a"}, [&](auto r) { absent += r == nullptr; });
    OrvaneSdk::GetMyUserInfo({"a"}, [&](auto r) { absent += r == nullptr; });
    // A null callback must be accepted; it adds nothing to the count, so five answers are expected
    // from six queries.
    OrvaneSdk::GetMyRank(1, {"a"}, nullptr);
    OrvaneSdk::UpdateUserInfo({"k", 1});
    EXPECT_EQ(absent, 5) << row.initialized << row.logger;
    if (logger) {
      // The marker would arrive after a request sent by mistake, so the zero counts below can be
      // relied on.
      Settle(*logger);
      for (const char* e : {"leader_board", "my_rank", "user_info", "update_property"}) EXPECT_EQ(Count(e), 0u) << e;
      // A refused request must not leave its callback attached, or it would fire on a later reply.
      EXPECT_TRUE(logger->OnMyRank.listenerCount() == 0);
      engine::Destroy(&logger->gameObject());
      made.clear();
      world.Step();
    }
  }

  OrvaneSdk::isInitialized = true;
  ServerLogger& logger = Make();
  // The logger of the first row already announced itself once to this same peer, so the new one
  // brings the count to two.
  ASSERT_TRUE(Until([&] { return Count("init_session") >= 2; }));
  std::vector<std::string> top, nearby, mine, users;
  OrvaneSdk::GetTopRank(3, 10, {"score"}, [&](std::shared_ptr<ServerLogger::SCLeaderBoard> r) {
    top.push_back(r ? r->userInfos->at(1).id.value_or("") : "absent");
  });
  ASSERT_TRUE(Until([&] { return !top.empty(); }));
  EXPECT_EQ(top, std::vector<std::string>{"b"});
  // The peer reports from another process: its line may come after its reply has been handled.
  ASSERT_TRUE(Until([&] { return Count("leader_board") == 1; }));
  EXPECT_EQ(peer->Events("leader_board")[0].json, R"({"leaderBoardId": 3, "from": 0, "to": 10, "properties": ["score"]})");

  OrvaneSdk::GetNearbyMyRank(3, 2, 1, {}, [&](auto r) { nearby.push_back(r ? r->userInfos->at(0).id.value_or("") : "absent"); });
  ASSERT_TRUE(Until([&] { return nearby.size() == 1; }));
  // Uses the same my_rank event as GetNearbyMyRank, with above and below both 0. Its reply
  // therefore reaches the nearby callback too, which ends with two entries.
  OrvaneSdk::GetMyRank(3, {}, [&](auto r) { mine.push_back(r ? r->userInfos->at(0).id.value_or("") : "absent"); });
  ASSERT_TRUE(Until([&] { return mine.size() == 1; }));
  Settle(logger);
  EXPECT_EQ(nearby, (std::vector<std::string>{"u1", "u1"})) << "the later reply reaches both listeners";
  auto myRank = peer->Events("my_rank");
  ASSERT_EQ(myRank.size(), 2u);
  EXPECT_EQ(myRank[0].json, R"({"leaderBoardId": 3, "above": 2, "below": 1, "properties": []})");
  EXPECT_EQ(myRank[1].json, R"({"leaderBoardId": 3, "above": 0, "below": 0, "properties": []})");

  OrvaneSdk::GetUserInfo(std::string("u9"), {"k"}, [&](auto r) { users.push_back(r ? r->userId.value_or("null") : "absent"); });
  ASSERT_TRUE(Until([&] { return users.size() == 1; }));
  OrvaneSdk::GetMyUserInfo({"k"}, [&](auto r) { users.push_back(r ? r->userId.value_or("null") : "absent"); });
  // One entry is there from the first request. The second reply, which has no userId, reaches both
  // attached callbacks, making three: "u9", "null", "null".
  ASSERT_TRUE(Until([&] { return users.size() == 3; }));
  EXPECT_EQ(users, (std::vector<std::string>{"u9", "null", "null"}));
  ASSERT_TRUE(Until([&] { return Count("user_info") == 2; }));
  EXPECT_EQ(peer->Events("user_info")[1].json, R"({"userId": null, "properties": ["k"]})");
  OrvaneSdk::UpdateUserInfo({"lvl", 5});
  Settle(logger);
  EXPECT_EQ(peer->Events("update_property").at(0).json, R"({"keyValues": {"lvl": "5"}, "properties": null})");
}

using SocketAddressTest = sdktest::SdkTest;

// The address is built from the configured host unless the environment variable is set. A host
// that is empty or contains characters such as "/", "?" or "@" yields an empty address.
TEST_F(SocketAddressTest, PlainHttpOnPort8888OfTheConfiguredHostUnlessTheSettingNamesOne) {
  // This fixture does not set the variable, so a value inherited from the environment has to be
  // removed first.
  unsetenv(SocketConnection::URL_ENV);
  struct Case {
    const char* host;
    const char* address;  // empty: refused, no connection
  };
  const Case cases[] = {{"localhost", "http://localhost:8888/socket.io/"},
                        {"sock.example.net", "http://sock.example.net:8888/socket.io/"},
                        {"evil.example/x?", ""},
                        {"a@b", ""},
                        {"", ""}};
  for (const auto& c : cases) {
    Orvane::OrvaneConfig::CONFIG().socketHost = c.host;
    EXPECT_EQ(SocketConnection::DefaultServerAddress(), c.address) << c.host;
  }
  setenv(SocketConnection::URL_ENV, "https://sock.example.net/socket.io/", 1);
  // The setting is returned unchanged: its https scheme stays and no port 8888 is added.
  EXPECT_EQ(SocketConnection::DefaultServerAddress(), "https://sock.example.net/socket.io/");
  unsetenv(SocketConnection::URL_ENV);
}

// Uses a world of its own instead of the SDK fixture, so it clears the version override itself at
// the end.
TEST(ServerLoggerVersion, VersionRuleRaisesItsErrorToTheCaller) {
  testing_support::TestWorld world;
  struct Case {
    const char* text;
    int32_t abTestId;
    int32_t code;  // -1: raises
  };
  // The leading number does not enter the code: "2.5" gives 5. An abTestId of 2 turns 7 into 7 *
  // 1000 + 2 = 7002, while -1 leaves it as it is.
  const Case cases[] = {{"1.7", -1, 7}, {"1.7", 2, 7002}, {"2.5", -1, 5}, {"1.2.3", -1, 2}, {"3.1.4", -1, -1},
                        {"3", -1, -1},  {"1.x", -1, -1}};
  for (const auto& c : cases) {
    Orvane::AppUtils::versionTextOverride.emplace(c.text);
    Orvane::OrvaneSdk::abTestId = c.abTestId;
    if (c.code < 0) {
      EXPECT_THROW(ServerLogger::GetAppVersion(), std::runtime_error) << c.text;
    } else {
      EXPECT_EQ(ServerLogger::GetAppVersion(), c.code) << c.text;
    }
  }
  try {
    // The table has already shown that this text raises; here the wording is compared exactly,
    // character for character.
    Orvane::AppUtils::versionTextOverride.emplace("3.1.4");
    ServerLogger::GetAppVersion();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...");
  }
  // Init sets the live logger's app id and version.
  auto* logger = engine::GameObject::Create("ServerLogger")->AddComponent<ServerLogger>();
  // Keeps the component from connecting, as there is no peer in this test.
  logger->autoConnect = false;
  Orvane::AppUtils::versionTextOverride.emplace("1.9");
  Orvane::OrvaneSdk::abTestId = -1;
  engine::LogCapture capture;
  ServerLogger::Init();
  EXPECT_TRUE(capture.Contains("Init ServerLogger", engine::LogLevel::Info));
  EXPECT_EQ(logger->appId, -1);
  // From "1.9" with abTestId -1, by the same rule as in the table.
  EXPECT_EQ(logger->appVersion, 9);
  Orvane::AppUtils::versionTextOverride.reset();
}

// Properties are stored as strings and converted on each read; a missing key or a value that does
// not parse gives the caller's default.
TEST(UserInfoProperties, TypedGettersFallBackToTheDefault) {
  com::orvane::sdk::message::UserInfo info;
  info.properties = std::map<std::string, std::string>{{"n", "12"}, {"s", "letters"}, {"f", "1.5"}, {"b", "TRUE"}};
  EXPECT_EQ(info.GetIntProperty("n", 0), 12);
  EXPECT_EQ(info.GetIntProperty("s", 0), 0);
  EXPECT_EQ(info.GetIntProperty("missing", 0), 0);
  EXPECT_EQ(info.GetFloatProperty("f", 0), 1.5f);
  EXPECT_EQ(info.GetDoubleProperty("s", -1), -1);
  // Upper case is accepted for a boolean.
  EXPECT_TRUE(info.GetBooleanProperty("b", false));
  EXPECT_EQ(info.GetProperty("s", ""), "letters");
  EXPECT_EQ(info.GetObjectProperty<std::vector<int>>("n", {}), std::vector<int>{}) << "12 is no JSON array";
  // With no map at all the getters act as for a missing key, so 5 comes back although "n" held 12
  // before.
  info.properties.reset();
  EXPECT_EQ(info.GetIntProperty("n", 5), 5);
}

}  // namespace
