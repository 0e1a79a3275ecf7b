/*
 * Runs an HTTP server whose connection threads park each request until the main thread has
 * answered it. A connection thread builds a Pending, posts it to the main thread and sleeps on the
 * condition variable; there the request joins a queue, from which Dispatch gives the oldest to a
 * one-shot or a standing handler. The handler's reply stores the response under the mutex and
 * wakes the connection thread, which sends it. Start must succeed before handlers can be set, and
 * Stop wakes the sleepers before it joins the server thread.
 */
#include "engine/net/HttpListener.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <cstring>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

// Bodies come from outside: a bound keeps one request from exhausting memory.
constexpr size_t kMaxBody = 16 * 1024 * 1024;

// The lower-case copy serves the search alone; the value is cut from the original and keeps its
// case. For `text/html; Charset="UTF-8"; x=1` the cut at the semicolon leaves `"UTF-8"`, and the
// trimming gives `UTF-8`.
std::string CharsetOf(const std::string& contentType) {
  std::string lower(contentType);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto pos = lower.find("charset=");
  if (pos == std::string::npos) return {};
  std::string v = contentType.substr(pos + 8);
  v = v.substr(0, v.find(';'));
  while (!v.empty() && (v.back() == ' ' || v.back() == '"')) v.pop_back();
  while (!v.empty() && (v.front() == ' ' || v.front() == '"')) v.erase(0, 1);
  return v;
}

}  // namespace

struct HttpListener::Impl : std::enable_shared_from_this<HttpListener::Impl> {
  // One request waiting on its connection thread for the main thread's reply.
  struct Pending {
    HttpListenerRequest request;
    std::optional<HttpListenerResponse> response;
  };

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string host;

  // Guards `stopping` and the `response` of each Pending, the state that both thread kinds touch.
  std::mutex mutex;
  std::condition_variable cv;
  bool stopping = false;

  // Main thread only.
  std::deque<std::shared_ptr<Pending>> inbox;
  Handler accept;  // the next request only
  Handler serve;   // every request not taken by `accept`
  bool dispatchPosted = false;

  void Arrive(std::shared_ptr<Pending> p) {
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
    }
    inbox.push_back(std::move(p));
    Dispatch();
  }

  void Dispatch() {
    dispatchPosted = false;
    {
      std::lock_guard lock(mutex);
      if (stopping) {
        inbox.clear();
        accept = nullptr;
        serve = nullptr;
        return;
      }
    }
    if ((!accept && !serve) || inbox.empty()) return;
    // Hands out one request per call. With a standing handler the rest follow through
    // PostDispatch, one main-thread post each; with Accept alone they wait for the next Accept.
    auto p = std::move(inbox.front());
    inbox.pop_front();
    Handler h;
    if (accept) {
      // Emptied before the call, so the handler may call Accept again from inside itself without
      // its new callback being wiped.
      h = std::move(accept);
      accept = nullptr;
    } else {
      h = serve;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    // The reply may be kept and called later, even after Stop: it shares the Pending but holds the
    // Impl weakly, so a late call finds nothing to do.
    Reply reply = [weak, p](HttpListenerResponse r) {
      auto self = weak.lock();
      if (!self) return;
      {
        std::lock_guard lock(self->mutex);
        if (p->response) return;
        p->response = std::move(r);
      }
      self->cv.notify_all();
    };
    h(p->request, std::move(reply));
    if (serve) PostDispatch();
  }

  void PostDispatch() {
    if (dispatchPosted || inbox.empty()) return;
    dispatchPosted = true;
    std::weak_ptr<Impl> weak = weak_from_this();
    MainThread::Post([weak] {
      // `self` keeps the Impl alive while a handler runs, even if that handler stops the listener.
      if (auto self = weak.lock()) self->Dispatch();
    });
  }

  // Connection thread.
  void Handle(const httplib::Request& req, httplib::Response& res) {
    auto p = std::make_shared<Pending>();
    auto& r = p->request;
    r.method = req.method;
    r.rawTarget = req.target;
    r.rawPath = req.target.substr(0, req.target.find('?'));
    r.body = req.body;
    r.contentType = req.get_header_value("Content-Type");
    r.charset = CharsetOf(r.contentType);
    r.remoteAddress = req.remote_addr;
    std::string hostHeader = req.get_header_value("Host");
    if (hostHeader.empty()) hostHeader = req.local_addr;
    // The port is added where the header lacks one: on port 8080 `localhost` becomes
    // `localhost:8080` and `[::1]` becomes `[::1]:8080`, while `localhost:9000` stays as it is.
    if (hostHeader == req.local_addr || hostHeader.find(':') == std::string::npos || hostHeader.back() == ']') {
      hostHeader += ':';
      hostHeader += std::to_string(req.local_port);
    }
    r.url = "http://";
    r.url += hostHeader;
    r.url += req.target;

    std::unique_lock lock(mutex);
    if (stopping) {
      res.status = 503;
      return;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    MainThread::Post([weak, p] {
      if (auto self = weak.lock()) self->Arrive(p);
    });
    // The lock is held from the `stopping` check up to this wait, so neither a reply nor Stop can
    // slip in between and have its wake-up lost.
    cv.wait(lock, [&] { return stopping || p->response.has_value(); });
    if (!p->response) {
      res.status = 503;
      return;
    }
    res.status = p->response->status;
    res.set_content(std::move(p->response->body), p->response->contentType.c_str());
  }
};

HttpListener::HttpListener() = default;

HttpListener::~HttpListener() { Stop(); }

bool HttpListener::Start(const std::string& host, int port) {
  if (impl_) {
    lastError_ = "already listening";
    return false;
  }
  auto impl = std::make_shared<Impl>();
  impl->host = host;
  auto& s = impl->server;
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);
  s.set_keep_alive_timeout(1);
  s.set_payload_max_length(kMaxBody);
  // The library's default adds SO_REUSEPORT, which would let a second listener (of any program
  // of this user) share the port and take some of its requests.
  s.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // A raw pointer, because the Impl owns the server that stores this handler: a shared one would
  // form a cycle and never be freed.
  Impl* raw = impl.get();
  auto handler = [raw](const httplib::Request& req, httplib::Response& res) { raw->Handle(req, res); };
  // Matches line breaks too, which `.` would not, so a path that contains one still reaches the
  // handler.
  const std::string all = "[\\s\\S]*";
  s.Get(all, handler);
  s.Post(all, handler);
  s.Put(all, handler);
  s.Patch(all, handler);
  s.Delete(all, handler);
  s.Options(all, handler);

  int bound = -1;
  if (port == 0) {
    bound = s.bind_to_any_port(host);
  } else if (s.bind_to_port(host, port)) {
    bound = port;
  }
  if (bound <= 0) {
    lastError_ = "cannot listen on " + host + ":" + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  impl->port = bound;
  impl->thread = std::thread([raw] { raw->server.listen_after_bind(); });
  // The server is usable (and stoppable) only once it reports running.
  for (int i = 0; i < 2000 && !s.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!s.is_running()) {
    s.stop();
    impl->thread.join();
    lastError_ = "listener did not start";
    return false;
  }
  lastError_.clear();
  impl_ = std::move(impl);
  return true;
}

void HttpListener::Stop() {
  if (!impl_) return;
  // Moved out first, so the listener at once reports itself stopped and a second Stop returns
  // early. The flag and the wake-up must precede the join: a connection thread still waiting for a
  // reply would otherwise hold it up.
  auto impl = std::move(impl_);
  {
    std::lock_guard lock(impl->mutex);
    impl->stopping = true;
  }
  impl->cv.notify_all();
  impl->server.stop();
  if (impl->thread.joinable()) impl->thread.join();
  impl->inbox.clear();
  impl->accept = nullptr;
  impl->serve = nullptr;
}

bool HttpListener::IsListening() const { return impl_ && impl_->server.is_running(); }

int HttpListener::port() const { return impl_ ? impl_->port : 0; }

void HttpListener::Accept(Handler handler) {
  if (!impl_) return;
  impl_->accept = std::move(handler);
  impl_->PostDispatch();
}

void HttpListener::Serve(Handler handler) {
  if (!impl_) return;
  impl_->serve = std::move(handler);
  impl_->PostDispatch();
}

}  // namespace engine
