/*
 * Sends real requests to servers started on the local machine and checks the reply, the error text
 * and the time taken. A response is completed once a whole reply has been read, whatever its
 * status, and succeeded only if the status is good as well. The TLS tests share one set of
 * certificates, while the trusted CA is process-wide state that is reset after each test. Later
 * tests cap endless replies, cut off slow ones and let a child process exit during an exchange.
 * Callbacks of asynchronous requests arrive only while the test world is stepped, and escaping and
 * URL parsing are checked without a network.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "NetTestSupport.h"
#include "engine/net/Http.h"
#include "support/TestWorld.h"

using engine::Http;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// Makes the directory and certificates once for the suite and clears both sources of trust around
// each test, so that no test depends on what an earlier one set.
class HttpsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new nettest::TempDir();
    certs = new nettest::Certificates(nettest::MakeCertificates(*dir));
  }
  static void TearDownTestSuite() {
    // Reverse order of creation, since the certificates were made from the directory.
    delete certs;
    delete dir;
  }
  // A value inherited from the surrounding shell would otherwise add a trusted CA and change the
  // results.
  void SetUp() override { unsetenv("SSL_CERT_FILE"); }
  void TearDown() override {
    Http::SetCaFile("");
    unsetenv("SSL_CERT_FILE");
  }

  // Starts a TLS server with the given certificate and key. Its /echo handler returns the query
  // value and the token header as the server decoded them, and a fixed Date header for the lookup
  // checks. The returned TestServer owns the server.
  static std::unique_ptr<nettest::TestServer> Https(const std::string& pem, const std::string& key) {
    auto s = std::make_unique<httplib::SSLServer>(pem.c_str(), key.c_str());
    s->Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("Date", "Thu, 01 Jan 2026 10:00:00 GMT");
      res.set_content("q=" + req.get_param_value("q") + ";token=" + req.get_header_value("X-Token"),
                      "text/plain");
    });
    return std::make_unique<nettest::TestServer>(std::move(s));
  }

  static inline nettest::TempDir* dir = nullptr;
  static inline nettest::Certificates* certs = nullptr;
};

TEST_F(HttpsTest, GetWithQueryAndHeaderIsReadBackOverVerifiedTls) {
  auto server = Https(certs->serverPem, certs->serverKey);
  Http::SetCaFile(certs->caPem);
  HttpRequest req;
  // %26 must reach the server still escaped. Decoded on the way, it would split the query, and q
  // would be only "a b" instead of "a b&c".
  req.url = server->url("https", "/echo?q=a%20b%26c");
  req.headers = {{"X-Token", "t0k"}};
  HttpResponse res = Http::Send(req);
  ASSERT_TRUE(res.completed) << res.error;
  EXPECT_TRUE(res.succeeded());
  EXPECT_EQ(res.status, 200);
  EXPECT_EQ(res.body, "q=a b&c;token=t0k");
  // Header names compare without regard to case.
  EXPECT_EQ(res.headers.Get("date").value_or(""), "Thu, 01 Jan 2026 10:00:00 GMT");
  EXPECT_EQ(res.headers.Get("DATE").value_or(""), "Thu, 01 Jan 2026 10:00:00 GMT");
  EXPECT_FALSE(res.headers.Has("x-missing"));
  EXPECT_TRUE(res.error.empty());
}

TEST_F(HttpsTest, TrustComesFromInjectedCaOrSslCertFileOnly) {
  auto server = Https(certs->serverPem, certs->serverKey);
  struct Case {
    const char* name;
    bool inject;
    bool env;
    bool trusted;
  } cases[] = {
      {"system bundle only", false, false, false},
      {"SSL_CERT_FILE", false, true, true},
      {"injected CA", true, false, true},
  };
  // Both settings outlive a single request, so each round writes both: a path or its removal.
  // Otherwise the trust from one case would carry over into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Http::SetCaFile(c.inject ? certs->caPem : "");
    if (c.env) setenv("SSL_CERT_FILE", certs->caPem.c_str(), 1);
    else unsetenv("SSL_CERT_FILE");
    HttpResponse res = Http::Get(server->url("https", "/echo?q=1"));
    EXPECT_EQ(res.completed, c.trusted) << res.error;
    EXPECT_EQ(res.error.empty(), c.trusted) << res.error;
  }
}

TEST_F(HttpsTest, UntrustedOrWrongHostCertificateIsRefused) {
  // The CA is set, so a refusal comes from the certificate presented and not from a lack of any
  // trusted CA.
  Http::SetCaFile(certs->caPem);
  struct Case {
    const char* name;
    std::string pem, key;
  } cases[] = {
      {"self-signed", certs->selfSignedPem, certs->selfSignedKey},
      {"signed for another host", certs->wrongHostPem, certs->wrongHostKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A certificate is fixed when the server is built, so each case needs a server of its own.
    auto server = Https(c.pem, c.key);
    HttpResponse res = Http::Get(server->url("https", "/echo?q=1"));
    EXPECT_FALSE(res.completed);
    EXPECT_FALSE(res.succeeded());
    EXPECT_NE(res.error, "");
    EXPECT_EQ(res.body, "");
  }
}

TEST_F(HttpsTest, RedirectFromHttpsToHttpIsRefused) {
  // The plain server really runs and answers, so a client that followed the redirect would come
  // back with "leaked" and not with a mere connection error.
  nettest::TestServer plain(std::make_unique<httplib::Server>());
  plain.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("leaked", "text/plain");
  });
  auto server = Https(certs->serverPem, certs->serverKey);
  std::string target = plain.url("http", "/");
  // The target is captured by value because the handler keeps it and runs later, when a request
  // comes in.
  server->server().Get("/down", [target](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(target);
  });
  Http::SetCaFile(certs->caPem);
  HttpResponse res = Http::Get(server->url("https", "/down"));
  EXPECT_FALSE(res.completed);
  EXPECT_NE(res.body, "leaked");
  EXPECT_NE(res.error.find("https to http"), std::string::npos) << res.error;
}

// A listening socket that nobody accepts on: the connection succeeds, no reply ever comes.
class SilentPort {
 public:
  SilentPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which lets the system pick a free one; getsockname then
    // reads back which it was. This avoids clashes with other programs.
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The system completes connections for a listening socket up to its backlog even if nobody
    // accepts them. The client thus gets past connecting and has to wait for data.
    listen(fd_, 8);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentPort() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(HttpClient, ServerThatNeverAnswersTimesOutWithinTheReadLimit) {
  SilentPort silent;
  // Over https the wait already comes in the TLS handshake, which needs an answer from the server,
  // so both schemes must give up in time.
  for (std::string scheme : {"http", "https"}) {
    SCOPED_TRACE(scheme);
    HttpRequest req;
    req.url = scheme + "://127.0.0.1:" + std::to_string(silent.port()) + "/";
    req.connectTimeout = 500ms;
    req.readTimeout = 300ms;
    auto start = std::chrono::steady_clock::now();
    HttpResponse res = Http::Send(req);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(res.completed);
    EXPECT_NE(res.error, "");
    // The lower bound shows that the client really waited and did not fail at once; it lies a
    // little under 300 ms to allow for timer tolerance. The upper bound is wide for slow machines.
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 3s);
  }
}

TEST(HttpClient, RedirectsAreFollowedUpToTen) {
  nettest::TestServer server(std::make_unique<httplib::Server>());
  // /hop/n redirects n times before it answers: /hop/10 needs exactly ten redirects and arrives,
  // /hop/11 needs one more and fails.
  server.server().Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    int n = std::stoi(req.matches[1]);
    if (n == 0) res.set_content("arrived", "text/plain");
    else res.set_redirect("/hop/" + std::to_string(n - 1));
  });
  HttpResponse ten = Http::Get(server.url("http", "/hop/10"));
  ASSERT_TRUE(ten.completed) << ten.error;
  EXPECT_EQ(ten.body, "arrived");
  // The response carries the address that finally answered, not the one asked for.
  EXPECT_EQ(ten.url, server.url("http", "/hop/0"));

  HttpResponse eleven = Http::Get(server.url("http", "/hop/11"));
  EXPECT_FALSE(eleven.completed);
  EXPECT_NE(eleven.error.find("redirect"), std::string::npos) << eleven.error;
}

TEST(HttpClient, SeeOtherTurnsPostIntoGetAndTemporaryRedirectKeepsIt) {
  nettest::TestServer server(std::make_unique<httplib::Server>());
  auto& s = server.server();
  s.Post("/see-other", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/result", 303);
  });
  s.Post("/temporary", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/result", 307);
  });
  // /result is registered for both methods with different replies, so the body alone tells which
  // method arrived after the redirect. For POST it also shows that the request body was sent
  // again.
  s.Get("/result", [](const httplib::Request&, httplib::Response& res) { res.set_content("GET", "text/plain"); });
  s.Post("/result", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("POST " + req.body, "text/plain");
  });
  HttpRequest req;
  req.method = "POST";
  req.body = "x=1";
  req.contentType = "text/plain";
  req.url = server.url("http", "/see-other");
  EXPECT_EQ(Http::Send(req).body, "GET");
  req.url = server.url("http", "/temporary");
  EXPECT_EQ(Http::Send(req).body, "POST x=1");
}

TEST(HttpClient, ErrorStatusIsCompletedButNotSucceeded) {
  nettest::TestServer server(std::make_unique<httplib::Server>());
  server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("nope", "text/plain");
  });
  HttpResponse res = Http::Get(server.url("http", "/missing"));
  EXPECT_TRUE(res.completed);
  EXPECT_FALSE(res.succeeded());
  EXPECT_EQ(res.status, 404);
  EXPECT_EQ(res.body, "nope");

  // Nothing is expected to listen on port 1, so the connection is refused. That leaves completed
  // false, unlike the 404 above, which is a full reply.
  HttpResponse refused = Http::Get("http://127.0.0.1:1/");
  EXPECT_FALSE(refused.completed);
  EXPECT_NE(refused.error, "");
  EXPECT_FALSE(Http::Get("not a url").completed);
}

// A server whose /endless reply never ends and whose /trickle reply sends one byte every 100 ms.
class EndlessServer {
 public:
  EndlessServer() : server_(std::make_unique<httplib::Server>()) {
    server_.server().Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      // The provider is called again and again until it returns false, which happens once stop_ is
      // set or the client has gone and the write fails.
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        // 64 blocks of 65536 bytes make exactly the default cap of 4194304 bytes, so the next
        // block goes over it.
        static const std::string block(64 * 1024, 'x');
        return !stop_ && sink.write(block.data(), block.size());
      });
    });
    server_.server().Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(100ms);
        return !stop_ && sink.write("x", 1);
      });
    });
    server_.server().Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'y'), "text/plain");
    });
  }
  // Runs before the members are destroyed, so the streaming handlers see the flag and end while
  // server_ is being taken down. Without it they could go on for as long as a client reads.
  ~EndlessServer() { stop_ = true; }
  std::string url(const std::string& target) const { return server_.url("http", target); }

 private:
  // Declared before server_ and so destroyed after it: handlers that still run during the server's
  // shutdown can read the flag.
  std::atomic<bool> stop_{false};
  nettest::TestServer server_;
};

TEST(HttpLimits, ReplyBodiesAreCappedByDefaultAndPerRequest) {
  EndlessServer server;
  HttpResponse endless = Http::Get(server.url("/endless"));
  EXPECT_FALSE(endless.completed);
  EXPECT_EQ(endless.error, "reply body larger than 4194304 bytes");
  // The part read before the cap was hit is dropped, so a caller cannot mistake it for a whole
  // reply.
  EXPECT_TRUE(endless.body.empty());

  // The cap is inclusive: 2000 bytes pass a cap of 2000 and 2001 do not. A cap of 0 still lets an
  // empty body through, and a body of exactly the default size is read.
  struct Case {
    size_t size, cap;
    bool read;
  } cases[] = {{2000, 2000, true}, {2001, 2000, false}, {0, 0, true}, {4 * 1024 * 1024, engine::kHttpDefaultMaxBody, true}};
  for (const auto& c : cases) {
    HttpRequest req;
    req.url = server.url("/sized?n=" + std::to_string(c.size));
    req.maxBodyBytes = c.cap;
    HttpResponse res = Http::Send(req);
    EXPECT_EQ(res.succeeded(), c.read) << c.size << " " << res.error;
    if (c.read) EXPECT_EQ(res.body.size(), c.size);
  }
}

TEST(HttpLimits, ATricklingServerIsCutOffAtTheDeadline) {
  EndlessServer server;
  HttpRequest req;
  req.url = server.url("/trickle");
  req.readTimeout = 5s;  // each byte comes well within it
  // The read limit covers a single wait for data, and a byte every 100 ms never reaches it. Only
  // the deadline, which covers the whole exchange, ends this one after about six bytes.
  req.deadline = 600ms;
  auto start = std::chrono::steady_clock::now();
  HttpResponse res = Http::Send(req);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(res.completed);
  EXPECT_EQ(res.error, "deadline exceeded");
  EXPECT_GE(took, 550ms);
  EXPECT_LT(took, 3s);
}

TEST(HttpLimits, TheProgramExitsWhileAnExchangeIsRunning) {
  EndlessServer server;
  // The exit has to be watched from outside, so the request runs in a child process.
  nettest::ChildProcess probe({PETHEIST_HTTP_EXIT_PROBE, server.url("/trickle")});
  // Waiting for this line makes sure the exchange is under way before the clock starts; otherwise
  // the child might exit without having anything to abandon.
  EXPECT_EQ(probe.ReadLine(10s), "in flight");
  auto start = std::chrono::steady_clock::now();
  // Abandoning takes at most about a second; only a hang far past it fails.
  std::optional<int> status = probe.WaitExit(20s);
  ASSERT_TRUE(status.has_value()) << "the program did not exit";
  // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first. A child
  // ended by a signal fails here.
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

class HttpAsync : public testing_support::WorldTest {};

TEST_F(HttpAsync, CallbackRunsOnTheMainThreadWithTheReply) {
  nettest::TestServer server(std::make_unique<httplib::Server>());
  server.server().Post("/log", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("got " + req.body + " as " + req.get_header_value("Content-Type"), "text/plain");
  });
  std::optional<HttpResponse> got;
  bool onMain = false;
  auto task = Http::PostAsync(server.url("http", "/log"), "{\"a\":1}", "application/json",
                              [&](const HttpResponse& r) {
                                got = r;
                                onMain = engine::MainThread::IsMainThread();
                              });
  EXPECT_FALSE(got.has_value());  // never called inside the call
  // Steps until the callback has run, with a bound so that a lost reply fails the test instead of
  // hanging it. The captured locals stay alive throughout.
  for (int i = 0; i < 10 && !got; ++i) world.Step();
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(onMain);
  EXPECT_EQ(got->body, "got {\"a\":1} as application/json");
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().body, got->body);

  std::optional<HttpResponse> failed;
  // A failed request must call back as well, or a caller waiting for its reply would wait forever.
  Http::GetAsync("http://127.0.0.1:1/", [&](const HttpResponse& r) { failed = r; });
  for (int i = 0; i < 10 && !failed; ++i) world.Step();
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->completed);
}

TEST(HttpEscape, EscapesAsTheEventLogExpects) {
  // A space becomes "+", so a real plus sign has to be written as %2b. Hex digits are lower case,
  // the signs - _ . ~ * ( ) stay as they are, and text outside ASCII is escaped byte by byte, so é
  // gives two escapes.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"a b", "a+b"},
      {"AZaz09-_.~*()", "AZaz09-_.~*()"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {"\xc3\xa9", "%c3%a9"},  // é as UTF-8
      {std::string("\n\x1f\x7f", 3), "%0a%1f%7f"},
  };
  for (const auto& c : cases) EXPECT_EQ(Http::EscapeURL(c.in), c.out) << c.in;
}

TEST(HttpUrl, ParsesAndResolvesRedirectTargets) {
  // Scheme and host are lowered, the port is taken from the text, and the fragment is dropped
  // because it is not part of what is sent to a server.
  auto u = engine::HttpUrl::Parse("HTTPS://Example.com:8181/log/v1/a?x=1#frag");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->scheme, "https");
  EXPECT_EQ(u->port, 8181);
  EXPECT_EQ(u->target, "/log/v1/a?x=1");
  EXPECT_EQ(engine::HttpUrl::Parse("http://h")->target, "/");
  // A query directly behind the host gets the missing slash in front, since a request target has
  // to start with one.
  EXPECT_EQ(engine::HttpUrl::Parse("http://h?q")->target, "/?q");
  EXPECT_EQ(engine::HttpUrl::Parse("http://h")->port, 80);
  // In order: another scheme, no host, a port above 65535, a port that is not a number, and no
  // scheme at all.
  for (const char* bad : {"ftp://h/", "http://", "http://h:99999/", "http://h:x/", "h/p"})
    EXPECT_FALSE(engine::HttpUrl::Parse(bad)) << bad;

  struct Case {
    const char* location;
    const char* result;
  } cases[] = {
      {"/b?y=2", "https://example.com:8181/b?y=2"},
      {"c", "https://example.com:8181/log/v1/c"},
      {"//other.net/d", "https://other.net/d"},
      {"http://plain/e", "http://plain/e"},
  };
  for (const auto& c : cases) EXPECT_EQ(u->Resolve(c.location)->ToString(), c.result) << c.location;
}

}  // namespace
