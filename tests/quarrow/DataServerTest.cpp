// The data server on 127.0.0.1 with a free port, driven by a raw HTTP client on its own thread
// while the test steps frames (the server answers on the main thread).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "Oracle.h"
#include "StoreClasses.h"
#include "engine/net/UdpProbe.h"
#include "engine/ui/GUI.h"
#include "quarrow/data/BaseDataStreamServer.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using Quarrow::BaseDataStreamServer;
using Quarrow::DataChecker;
using Quarrow::LocalData;
using namespace quarrow_test;

namespace {

// Status stays 0 when no parsable answer arrived, so a test can tell silence from a real reply.
// The head holds the status line and headers without the blank line that ends them.
struct HttpReply {
  int status = 0;
  std::string body;
  std::string head;
};

// One request over a fresh connection; the whole answer up to the server's close.
std::string Exchange(int port, const std::string& request) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Bounds each blocking send or receive to 5 seconds, so the client thread ends and Send can join
  // it even when the server never answers.
  timeval tv{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string out;
  // A refused connection leaves the result empty, which Send turns into status 0 and an empty
  // body.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buf[4096];
    for (;;) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      // Zero means the server closed the connection, a negative value an error or the timeout.
      // Both end the reading, and what arrived so far is still returned.
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return out;
}

// Fixture for a server component living in a stepped test world. The store, the probe target and
// the developer switch are static, so SetUp sets them for each test and TearDown undoes what would
// reach other tests.
class DataServer : public testing_support::WorldTest {
 public:
  void SetUp() override {
    RegisterStoreClasses();
    LocalData::ResetRun();
    // The device id is written into the saved text, so it has to be fixed for the file comparison
    // in the first test.
    DataChecker::SetDeviceIdSource([] { return std::string("device-one"); });
    engine::UdpProbe::SetProbeTarget("127.0.0.1", 65530);
    engine::Application::SetDeveloperMode(true);
  }
  void TearDown() override {
    engine::Application::SetDeveloperMode(false);
    // IdleWithoutDataClasses changes this static name, and without the reset the change would
    // outlast that test.
    LocalData::scriptModule() = "game";
    DataChecker::SetDeviceIdSource(nullptr);
    LocalData::ResetRun();
  }

  BaseDataStreamServer* StartServer() {
    auto* go = engine::GameObject::Create("data server");
    auto* s = go->AddComponent<BaseDataStreamServer>();
    // Port 0 lets the system pick a free port, which the test then reads from listeningPort. Both
    // fields must be set before the step below, because Start runs in it and uses them.
    s->port = 0;
    s->bindAddress = "127.0.0.1";
    world.Step(1);  // Start
    return s;
  }

  // Sends on a client thread and steps frames until the answer is in (at most about 5 s).
  HttpReply Send(int port, const std::string& method, const std::string& target, const std::string& body = "",
                 const std::string& extraHeaders = "") {
    // HTTP/1.1 keeps a connection open by default. Exchange reads until the server closes, so
    // without the close header it would sit in recv until its timeout.
    std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                      extraHeaders;
    // POST and PUT declare a length even for an empty body, so the "no body" case goes out with
    // Content-Length: 0.
    if (method == "POST" || method == "PUT" || !body.empty())
      req += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    req += "\r\n" + body;
    // The flag is atomic because the client thread sets it while this thread polls it. The plain
    // string raw is read only after the join, which makes the client's write visible here.
    std::atomic<bool> done{false};
    std::string raw;
    std::thread client([&] {
      raw = Exchange(port, req);
      done = true;
    });
    // The server answers inside world.Step, so joining the client at once would block the very
    // thread that has to produce the reply.
    for (int i = 0; i < 5000 && !done; ++i) {
      world.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    client.join();
    HttpReply r;
    size_t split = raw.find("\r\n\r\n");
    // The shortest usable start is "HTTP/1.1 200", 12 characters: 9 up to and including the space,
    // then the 3 digits that substr(9, 3) takes. A shorter answer, or one without the blank line,
    // comes back as status 0.
    if (raw.size() < 12 || split == std::string::npos) return r;
    r.status = std::stoi(raw.substr(9, 3));
    r.head = raw.substr(0, split);
    r.body = raw.substr(split + 4);
    return r;
  }
  engine::LogCapture logs;
};

TEST_F(DataServer, GetGivesDefaultsThenPostSavesAndGetReturnsThePostedValues) {
  auto* s = StartServer();
  int port = s->listeningPort();
  ASSERT_GT(port, 0);

  auto get = Send(port, "GET", "/PlayerData");
  EXPECT_EQ(get.status, 200);
  EXPECT_EQ(get.body, R"({"coins":100,"name":"Pip","pets":[1,2],"speed":1.5})");
  EXPECT_NE(get.head.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
  EXPECT_NE(get.head.find("Content-Length: 51"), std::string::npos);
  // The name is the letter D followed by the key of PlayerData, the same path LocalDataTest builds
  // from kPlayerKey.
  const std::string file = world.dataDir() + "/DC7DF087D8806272";
  EXPECT_FALSE(std::filesystem::exists(file)) << "a GET writes nothing";
  EXPECT_TRUE(logs.Contains("http://127.0.0.1:" + std::to_string(port) + "/PlayerData", LogLevel::Info));

  // The body leaves out name and speed. The GET further down shows them at their defaults, "Pip"
  // and 1.5, next to the posted coins and pets.
  auto post = Send(port, "POST", "/PlayerData", R"({"coins":7,"pets":[3]})", "Content-Type: application/json\r\n");
  EXPECT_EQ(post.body, "Successfully");
  std::string plain = DecryptWithOpenSsl(ReadAll(file));
  // Skips the 3 bytes of the byte order mark, then takes 15 sequence digits and the 10 characters
  // of "device-one", 25 in all.
  EXPECT_EQ(plain.substr(3, 25), "000000000000001device-one");
  EXPECT_EQ(PlayerData::Cache()->coins, 7) << "the posted object is the current object";

  EXPECT_EQ(Send(port, "GET", "/PlayerData").body, R"({"coins":7,"name":"Pip","pets":[3],"speed":1.5})");
  EXPECT_EQ(Send(port, "POST", "/PlayerData", R"({"coins":8})").body, "Successfully");
  // Each successful POST is a save of its own and raises the sequence by one.
  EXPECT_EQ(DecryptWithOpenSsl(ReadAll(file)).substr(3, 15), "000000000000002");
}

TEST_F(DataServer, ReplyTable) {
  auto* s = StartServer();
  int port = s->listeningPort();
  ASSERT_GT(port, 0);
  struct Case {
    std::string method, target, body, reply;
  };
  const Case cases[] = {
      {"POST", "/PlayerData", "", "Error"},  // no body
      {"GET", "/", "", "Error"},
      {"POST", "/", "{}", "Error"},
      {"PUT", "/PlayerData", "{}", "Error"},
      {"DELETE", "/PlayerData", "", "Error"},
      {"GET", "/ShopData?x=1&y=<b>", "", R"({"level":1})"},  // the query is ignored
      {"GET", "/playerdata", "", "Unknown data class"},       // names are case-sensitive
      {"GET", "/Player%44ata", "", "Unknown data class"},     // the path as received, not decoded
      {"POST", "/<script>alert(1)</script>", "{}", "Unknown data class"},
      {"POST", "/VipPlayerData", "{}", "Unknown data class"},  // only direct data classes
      {"POST", "/PlayerData", "{\"coins\":\"many\"}", "Invalid JSON for the data class"},
      {"POST", "/PlayerData", "not json <i>", "Invalid JSON for the data class"},
      {"GET", "/../sequence", "", "Unknown data class"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.target);
    auto r = Send(port, c.method, c.target, c.body);
    // Refusals carry status 200 as well, so a client can recognise them by the reply text only.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, c.reply);
  }
  EXPECT_EQ(PlayerData::Cache()->coins, 100) << "no refused POST saved anything";
  EXPECT_FALSE(std::filesystem::exists(world.dataDir() + "/DC7DF087D8806272"));
}

TEST_F(DataServer, BodiesAreReadInTheirDeclaredCharacterSet) {
  int port = StartServer()->listeningPort();
  // 0xF6 is the single ISO-8859-1 byte for o with diaeresis. The stored name must hold its UTF-8
  // form, the two bytes C3 B6, so the body is converted before the JSON is read.
  auto r = Send(port, "POST", "/PlayerData", "{\"name\":\"J\xF6rg\"}", "Content-Type: application/json; charset=ISO-8859-1\r\n");
  EXPECT_EQ(r.body, "Successfully");
  EXPECT_EQ(PlayerData::Cache()->name, "J\xC3\xB6rg");
  EXPECT_EQ(Send(port, "POST", "/PlayerData", "{}", "Content-Type: text/plain; charset=ebcdic\r\n").body,
            "Unsupported character set");
}

TEST_F(DataServer, OversizedBodyIsRefused) {
  int port = StartServer()->listeningPort();
  // The wrapping adds 11 bytes to kMaxBodyBytes, 9 before the name and 2 after it. The JSON itself
  // is well formed, so the size alone causes the refusal.
  std::string big = "{\"name\":\"" + std::string(BaseDataStreamServer::kMaxBodyBytes, 'a') + "\"}";
  EXPECT_EQ(Send(port, "POST", "/PlayerData", big).body, "Error");
  EXPECT_EQ(PlayerData::Cache()->name, "Pip");
}

TEST_F(DataServer, FailedSaveIsNotReportedAsSuccess) {
  int port = StartServer()->listeningPort();
  std::filesystem::create_directory(world.dataDir() + "/DC7DF087D8806272");  // the data file cannot be written
  // The client must hear of the failed write although the JSON was valid, and the error is also
  // logged as an exception.
  EXPECT_EQ(Send(port, "POST", "/PlayerData", R"({"coins":3})").body, "Save failed");
  EXPECT_GE(logs.Count(LogLevel::Exception), 1u);
}

TEST_F(DataServer, LabelShowsTheLocalAddressAndTheObjectSurvivesSceneLoads) {
  auto* s = StartServer();
  ASSERT_TRUE(s->serverInfoText());
  EXPECT_EQ(*s->serverInfoText(), "Data host: 127.0.0.1");
  // Labels are collected per GUI pass, so OnGUI has to be called between BeginPass and EndPass.
  engine::GUI::BeginPass(false);
  world.engine().CallOnGUI();
  engine::GUI::EndPass();
  ASSERT_EQ(engine::GUI::labels().size(), 1u);
  const auto& label = engine::GUI::labels()[0];
  EXPECT_EQ(label.text, "Data host: 127.0.0.1");
  EXPECT_EQ(label.position.x, 15);
  EXPECT_EQ(label.position.y, 50);
  EXPECT_EQ(label.position.width, 300);
  EXPECT_EQ(label.position.height, 25);
  EXPECT_EQ(label.style.fontSize, 25);
  EXPECT_EQ(label.style.fontStyle, engine::FontStyle::Bold);
  EXPECT_EQ(label.style.normal.textColor, engine::Color(1, 0, 0, 1));
  // Being in the persistent scene is what keeps the object alive across scene loads.
  EXPECT_EQ(s->gameObject().scene(), &world.engine().persistentScene());
}

TEST_F(DataServer, IdleWithoutDeveloperBuild) {
  // Must come before StartServer, because SetUp has turned developer mode on and Start acts on it.
  engine::Application::SetDeveloperMode(false);
  auto* s = StartServer();
  EXPECT_EQ(s->listeningPort(), 0);
  EXPECT_FALSE(s->serverInfoText());
  EXPECT_TRUE(logs.Contains("developer builds", LogLevel::Info));
  // An idle server stays in its ordinary scene and so goes away with it.
  EXPECT_NE(s->gameObject().scene(), &world.engine().persistentScene());
}

TEST_F(DataServer, IdleWithoutDataClasses) {
  // No data class is registered under this module name, so the server finds nothing to serve. It
  // then stays idle without logging, unlike the developer mode case, which leaves an info line.
  LocalData::scriptModule() = "a module without data classes";
  auto* s = StartServer();
  EXPECT_EQ(s->listeningPort(), 0);
  EXPECT_FALSE(s->serverInfoText());
  EXPECT_EQ(logs.Lines().size(), 0u);
}

TEST_F(DataServer, FailedAddressLookupStopsTheListener) {
  // The text is no IP address, so the lookup fails during the step in StartServer. A port of 0
  // afterwards shows that no listener is left running without a known address.
  engine::UdpProbe::SetProbeTarget("not an address", 65530);
  auto* s = StartServer();
  engine::UdpProbe::SetProbeTarget("127.0.0.1", 65530);
  EXPECT_FALSE(s->serverInfoText());
  EXPECT_EQ(s->listeningPort(), 0);
  EXPECT_GE(logs.Count(LogLevel::Exception), 1u);
}

TEST_F(DataServer, PortInUseFailsTheStart) {
  auto* first = StartServer();
  int port = first->listeningPort();
  auto* go = engine::GameObject::Create("second");
  auto* second = go->AddComponent<BaseDataStreamServer>();
  // The first server still holds this port, so the second cannot bind it and ends up like an idle
  // one, with port 0 and no label text.
  second->port = port;
  second->bindAddress = "127.0.0.1";
  world.Step(1);
  EXPECT_EQ(second->listeningPort(), 0);
  EXPECT_FALSE(second->serverInfoText());
  EXPECT_EQ(Send(port, "GET", "/ShopData").body, R"({"level":1})") << "the first one still serves";
}

TEST_F(DataServer, DestroyedWhileWaitingAnswersTheNextRequestThenEnds) {
  auto* s = StartServer();
  int port = s->listeningPort();
  // The port was copied beforehand because the component must not be touched once its object is
  // destroyed. The request already being waited for is still served, and the listener ends after
  // it.
  engine::Destroy(&s->gameObject());
  world.Step(2);
  EXPECT_EQ(Send(port, "GET", "/ShopData").body, R"({"level":1})");
  world.Step(2);
  // With nobody answering, Send returns its default reply: an empty body and status 0.
  auto after = Send(port, "GET", "/ShopData");
  EXPECT_EQ(after.body, "") << "no request is answered after that one";
  EXPECT_NE(after.status, 200);
}

}  // namespace
