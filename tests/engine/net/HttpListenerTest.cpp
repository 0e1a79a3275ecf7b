#include "engine/net/HttpListener.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <system_error>

#include "NetTestSupport.h"
#include "engine/net/Http.h"
#include "engine/net/UdpProbe.h"
#include "support/TestWorld.h"

using engine::Http;
using engine::HttpListener;
using engine::HttpListenerRequest;
using engine::HttpListenerResponse;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

class Listener : public testing_support::WorldTest {
 protected:
  std::future<HttpResponse> Send(std::string method, std::string target, std::string body = "",
                                 std::string contentType = "") {
    HttpRequest r;
    r.method = std::move(method);
    r.url = "http://127.0.0.1:" + std::to_string(listener.port()) + target;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    r.readTimeout = 3s;
    return std::async(std::launch::async, [r] { return Http::Send(r); });
  }
  // Drives frames until the reply arrives (bounded).
  HttpResponse Await(std::future<HttpResponse>& f) {
    nettest::WaitUntil([&] { return f.wait_for(0ms) == std::future_status::ready; }, 4s,
                       [&] { world.Step(); });
    EXPECT_EQ(f.wait_for(0ms), std::future_status::ready);
    return f.valid() && f.wait_for(0ms) == std::future_status::ready ? f.get() : HttpResponse{};
  }

  HttpListener listener;
};

TEST_F(Listener, AnswersTwoClientsOneAfterAnotherOnTheMainThread) {
  ASSERT_TRUE(listener.Start("127.0.0.1", 0)) << listener.lastError();
  ASSERT_GT(listener.port(), 0);
  std::vector<HttpListenerRequest> seen;
  bool allOnMain = true;
  listener.Serve([&](const HttpListenerRequest& req, HttpListener::Reply reply) {
    allOnMain = allOnMain && engine::MainThread::IsMainThread();
    seen.push_back(req);
    reply({200, "text/html; charset=utf-8", "reply " + std::to_string(seen.size()) + " \xc3\xa9"});
  });

  auto first = Send("GET", "/PlayerData?x=%41");
  HttpResponse r1 = Await(first);
  auto second = Send("POST", "/PlayerData", "{\"coin\":5}", "application/json; charset=utf-16");
  HttpResponse r2 = Await(second);

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(allOnMain);
  std::string origin = "http://127.0.0.1:" + std::to_string(listener.port());
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].url, origin + "/PlayerData?x=%41");
  EXPECT_EQ(seen[0].rawTarget, "/PlayerData?x=%41");
  EXPECT_EQ(seen[0].rawPath, "/PlayerData");
  EXPECT_FALSE(seen[0].hasBody());
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].body, "{\"coin\":5}");
  EXPECT_EQ(seen[1].charset, "utf-16");
  EXPECT_EQ(seen[1].url, origin + "/PlayerData");

  EXPECT_EQ(r1.status, 200);
  EXPECT_EQ(r1.body, "reply 1 \xc3\xa9");
  EXPECT_EQ(r1.headers.Get("content-type").value_or(""), "text/html; charset=utf-8");
  EXPECT_EQ(r1.headers.Get("content-length").value_or(""), std::to_string(r1.body.size()));
  EXPECT_EQ(r2.body, "reply 2 \xc3\xa9");

  listener.Stop();
  EXPECT_FALSE(listener.IsListening());
}

TEST_F(Listener, AcceptHandsOutOneRequestAtATime) {
  ASSERT_TRUE(listener.Start("127.0.0.1", 0)) << listener.lastError();
  std::vector<std::string> order;
  HttpListener::Reply held;
  listener.Accept([&](const HttpListenerRequest& req, HttpListener::Reply reply) {
    order.push_back(req.rawPath);
    held = std::move(reply);  // answered later, after some frames
  });
  auto a = Send("GET", "/a");
  ASSERT_TRUE(nettest::WaitUntil([&] { return !order.empty(); }, 3s, [&] { world.Step(); }));
  auto b = Send("GET", "/b");
  world.Step(20);
  std::this_thread::sleep_for(50ms);
  world.Step(5);
  EXPECT_EQ(order, std::vector<std::string>{"/a"});  // /b waits for the next Accept
  held({201, "text/plain", "late"});
  held({500, "text/plain", "twice"});  // a second reply of the same request is ignored
  HttpResponse ra = Await(a);
  EXPECT_EQ(ra.status, 201);
  EXPECT_EQ(ra.body, "late");

  listener.Accept([&](const HttpListenerRequest& req, HttpListener::Reply reply) {
    order.push_back(req.rawPath);
    reply({200, "text/plain", "b"});
  });
  HttpResponse rb = Await(b);
  EXPECT_EQ(rb.body, "b");
  EXPECT_EQ(order, (std::vector<std::string>{"/a", "/b"}));
}

TEST_F(Listener, StopReleasesARequestWaitingForTheMainThread) {
  ASSERT_TRUE(listener.Start("127.0.0.1", 0)) << listener.lastError();
  bool handed = false;
  listener.Accept([&](const HttpListenerRequest&, HttpListener::Reply) { handed = true; });  // never replies
  auto pending = Send("GET", "/never");
  ASSERT_TRUE(nettest::WaitUntil([&] { return handed; }, 3s, [&] { world.Step(); }));
  auto start = std::chrono::steady_clock::now();
  listener.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  ASSERT_EQ(pending.wait_for(3s), std::future_status::ready);
  HttpResponse r = pending.get();
  EXPECT_FALSE(r.succeeded());
  world.Step(3);  // nothing posted by the stopped listener may fire
  EXPECT_FALSE(listener.IsListening());
}

TEST_F(Listener, StartFailsOnAPortInUse) {
  ASSERT_TRUE(listener.Start("127.0.0.1", 0));
  HttpListener second;
  EXPECT_FALSE(second.Start("127.0.0.1", listener.port()));
  EXPECT_NE(second.lastError(), "");
  EXPECT_FALSE(second.IsListening());
  EXPECT_FALSE(listener.Start("127.0.0.1", 0));  // already running
  EXPECT_TRUE(listener.IsListening());
}

TEST(UdpProbe, ReportsTheLocalAddressTowardsThePeer) {
  EXPECT_EQ(engine::UdpProbe::LocalAddress("127.0.0.1", 65530), "127.0.0.1");
  EXPECT_EQ(engine::UdpProbe::LocalAddress("127.3.4.5", 65530), "127.0.0.1");
  EXPECT_THROW(engine::UdpProbe::LocalAddress("not-an-address", 65530), std::invalid_argument);

  std::string oldAddress = engine::UdpProbe::probeAddress();
  uint16_t oldPort = engine::UdpProbe::probePort();
  engine::UdpProbe::SetProbeTarget("127.0.0.1", 65530);
  EXPECT_EQ(engine::UdpProbe::LocalAddress(), "127.0.0.1");
  engine::UdpProbe::SetProbeTarget(oldAddress, oldPort);
}

}  // namespace
