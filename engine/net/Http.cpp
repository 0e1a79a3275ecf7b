/*
 * Sends HTTP and HTTPS requests through httplib, but handles redirects, the overall deadline and
 * the body size limit itself. Http::Send parses the URL and calls SendOnce for each hop under one
 * shared deadline; the async calls run Send in a Task and can hand the reply to a callback on the
 * main thread. A running exchange is listed in Flights, whose one watchdog thread shuts down its
 * socket at the deadline or at exit. Failures, including any std::exception, are reported through
 * completed and error.
 */
#include "engine/net/Http.h"

#include <httplib.h>
#include <openssl/x509.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Task.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: tolower is undefined for negative char values, which bytes above
           // 0x7f can be.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The mutex and the path are function statics, so they exist on first use, even during static
// initialisation. Whoever touches CaPath must hold this lock, since requests read it from worker
// threads.
std::mutex& CaMutex() {
  static std::mutex m;
  return m;
}
std::string& CaPath() {
  static std::string p;
  return p;
}

// The CA bundle for verification: injected file, then SSL_CERT_FILE, else the system default
// (empty: the library asks OpenSSL for its default paths).
std::string EffectiveCaFile() {
  {
    std::lock_guard lock(CaMutex());
    if (!CaPath().empty()) return CaPath();
  }
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("SSL_CERT_FILE"); env && *env) return env;
  return {};
}

// Other 3xx codes, such as 304, are final replies.
bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

template <class Rep, class Period>
std::pair<time_t, time_t> SecUsec(std::chrono::duration<Rep, Period> d) {
  // Splits a duration as the library wants it: 2500 ms becomes {2, 500000}. Negative values, which
  // arise once a deadline has passed, become zero.
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
  if (us < 0) us = 0;
  return {static_cast<time_t>(us / 1000000), static_cast<time_t>(us % 1000000)};
}

using SteadyClock = std::chrono::steady_clock;

// Exchanges in progress. Each keeps a duplicate of its socket, so a watchdog can shut the socket
// down (which wakes a blocked connect, handshake or read) at the deadline or at exit without
// racing the library's own close.
class Flights {
 public:
  // Handles to this are list iterators, which stay valid while other flights are added or erased.
  // A non-null cut also marks the flight as finished for the watchdog.
  struct Flight {
    SteadyClock::time_point deadline;
    int fd = -1;
    const char* cut = nullptr;  // why it was cut short
  };
  using Handle = std::list<Flight>::iterator;

  // Leaked on purpose: workers may still finish an exchange while statics are destroyed.
  static Flights& Get() {
    static Flights* flights = new Flights();
    return *flights;
  }

  std::optional<Handle> Begin(SteadyClock::time_point deadline) {
    std::lock_guard lock(mutex_);
    // Checked under the lock that AbandonAll holds while setting it, so no flight can slip in
    // after the others were cut.
    if (closing_) return std::nullopt;
    if (!watchdog_) {
      // Started with the first exchange and never joined; its loop has no end, which the leaked
      // instance allows for.
      watchdog_ = true;
      std::thread([this] { Watch(); }).detach();
    }
    flights_.push_back({deadline});
    // Wakes the watchdog, as the new deadline may be earlier than the one it sleeps towards.
    cv_.notify_all();
    return std::prev(flights_.end());
  }
  void Attach(Handle h, int fd) {
    std::lock_guard lock(mutex_);
    // Connecting can take several sockets, one per address tried; only the latest is kept.
    if (h->fd >= 0) ::close(h->fd);
    h->fd = ::dup(fd);
    // The flight may have been cut before it had a socket, for example during name lookup, so the
    // shutdown is made up for here. It works through the duplicate because both descriptors refer
    // to the same socket.
    if (h->cut && h->fd >= 0) ::shutdown(h->fd, SHUT_RDWR);
  }
  // Why the exchange was cut short, or null.
  const char* End(Handle h) {
    std::lock_guard lock(mutex_);
    const char* cut = h->cut;
    // Closed under the lock, so the watchdog cannot shut down a descriptor number that has since
    // been reused.
    if (h->fd >= 0) ::close(h->fd);
    flights_.erase(h);
    return cut;
  }
  void AbandonAll() {
    std::lock_guard lock(mutex_);
    closing_ = true;
    for (auto& f : flights_) Cut(f, "abandoned at exit");
    cv_.notify_all();
  }

 private:
  static void Cut(Flight& f, const char* why) {
    // The first reason wins. Callers hold mutex_.
    if (f.cut) return;
    f.cut = why;
    if (f.fd >= 0) ::shutdown(f.fd, SHUT_RDWR);
  }
  void Watch() {
    std::unique_lock lock(mutex_);
    for (;;) {
      auto next = SteadyClock::time_point::max();
      auto now = SteadyClock::now();
      // Each wake-up rescans the whole list, so spurious wake-ups and flights that ended do no
      // harm. With deadlines 5 and 8 seconds away it sleeps 5, cuts the first, then sleeps until
      // the second.
      for (auto& f : flights_) {
        if (f.cut) continue;
        if (f.deadline <= now) Cut(f, "deadline exceeded");
        else next = std::min(next, f.deadline);
      }
      // With no open deadline it waits until Begin or AbandonAll notifies it.
      if (next == SteadyClock::time_point::max()) cv_.wait(lock);
      else cv_.wait_until(lock, next);
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::list<Flight> flights_;
  bool watchdog_ = false;
  bool closing_ = false;
};

// The worker pool abandons running exchanges before it waits for its workers at exit.
const bool kAbandonAtExit = (detail::OnWorkersShutdown([] { Flights::Get().AbandonAll(); }), true);

// One exchange with no redirect handling.
HttpResponse SendOnce(const HttpRequest& request, const HttpUrl& url, SteadyClock::time_point deadline) {
  HttpResponse out;
  out.url = url.ToString();
  // The target goes out exactly as the caller escaped it, so it must not hold anything that
  // would break the request line.
  for (unsigned char ch : url.target) {
    // Refuses space, control characters and DEL; bytes from 0x80 up go through unchanged.
    if (ch <= 0x20 || ch == 0x7f) {
      out.error = "invalid character in request target";
      return out;
    }
  }
  std::unique_ptr<httplib::ClientImpl> client;
  httplib::SSLClient* tls = nullptr;
  if (url.scheme == "https") {
    auto c = std::make_unique<httplib::SSLClient>(url.host, url.port);
    // Kept because client, which takes over ownership, has only the base type, and the certificate
    // result is read from the TLS one after a failure.
    tls = c.get();
    c->enable_server_certificate_verification(true);
    std::string ca = EffectiveCaFile();
    if (!ca.empty()) c->set_ca_cert_path(ca.c_str());
    client = std::move(c);
  } else {
    client = std::make_unique<httplib::ClientImpl>(url.host, url.port);
  }
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  // No single wait may outlast the shared deadline: with 3 s left, a connect timeout of 10 s
  // becomes 3 s. The read timeout starts anew with each read, so a slow trickle of data is stopped
  // only by the watchdog.
  auto [cs, cu] = SecUsec(std::min(request.connectTimeout, left));
  auto [rs, ru] = SecUsec(std::min(request.readTimeout, left));
  client->set_connection_timeout(cs, cu);
  client->set_read_timeout(rs, ru);
  client->set_write_timeout(rs, ru);
  // Send follows redirects itself, so that its limit, scheme check and deadline cover every hop.
  client->set_follow_location(false);
  client->set_keep_alive(false);
  client->set_url_encode(false);  // callers escape with EscapeURL; a second pass would turn ';' into %3B

  httplib::Request req;
  req.method = request.method;
  req.path = url.target;
  for (const auto& [k, v] : request.headers) req.headers.emplace(k, v);
  // POST and PUT take this path even with an empty body, so their content type is still sent. A
  // Content-Type among the caller's headers takes precedence.
  if (!request.body.empty() || request.method == "POST" || request.method == "PUT") {
    req.body = request.body;
    if (!request.contentType.empty() && !req.has_header("Content-Type"))
      req.headers.emplace("Content-Type", request.contentType);
  }

  // The body is gathered here so that its size is checked as it arrives.
  std::string body;
  bool tooLarge = false;
  req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
    // body never exceeds the limit, so the subtraction cannot wrap, as a sum of sizes could. With
    // a limit of 100 and 90 bytes held, 10 more are accepted and 11 end the transfer.
    if (n > request.maxBodyBytes - body.size()) {
      tooLarge = true;
      return false;
    }
    body.append(data, n);
    return true;
  };

  auto flight = Flights::Get().Begin(deadline);
  if (!flight) {
    out.error = "abandoned at exit";
    return out;
  }
  client->set_socket_options([&](int fd) { Flights::Get().Attach(*flight, fd); });
  httplib::Result res = client->send(req);
  // Ends the flight before the result is examined, so every return below leaves no entry or
  // descriptor behind.
  const char* cut = Flights::Get().End(*flight);
  // Both this and a cut make the library fail with a general error, so they are tested before res
  // to report the real cause.
  if (tooLarge) {
    out.error = "reply body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    return out;
  }
  if (cut) {
    out.error = cut;
    return out;
  }
  if (!res) {
    out.error = httplib::to_string(res.error());
    if (tls && res.error() == httplib::Error::SSLServerVerification) {
      // If OpenSSL accepted the certificate chain and verification still failed, the host name is
      // what did not match.
      long v = tls->get_openssl_verify_result();
      if (v != X509_V_OK) out.error += std::string(": ") + X509_verify_cert_error_string(v);
      else out.error += ": host name mismatch";
    }
    return out;
  }
  // Means that a reply arrived, whatever its status; a 404 is completed too.
  out.completed = true;
  out.status = res->status;
  for (const auto& [k, v] : res->headers) out.headers.Add(k, v);
  out.body = std::move(body);
  return out;
}

}  // namespace

// --- headers ----------------------------------------------------------------------------------

void HttpHeaders::Add(std::string name, std::string value) {
  items_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
  // Repeated names are all kept in order of arrival; this returns the first.
  for (const auto& [k, v] : items_) {
    if (EqualsNoCase(k, name)) return v;
  }
  return std::nullopt;
}

// --- URLs -------------------------------------------------------------------------------------

std::optional<HttpUrl> HttpUrl::Parse(std::string_view url) {
  auto sep = url.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  HttpUrl u;
  u.scheme = Lower(url.substr(0, sep));
  if (u.scheme != "http" && u.scheme != "https") return std::nullopt;
  std::string_view rest = url.substr(sep + 3);
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  std::string_view tail = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  // Drops any user and password before the last '@'; they are not sent.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view portText;
  // An IPv6 host contains colons itself, so it stands in brackets and the port is looked for only
  // after the closing one. The brackets are not kept in host.
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    u.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
    }
  } else {
    auto colon = authority.rfind(':');
    u.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
  }
  if (u.host.empty()) return std::nullopt;
  u.host = Lower(u.host);
  u.port = u.scheme == "https" ? 443 : 80;
  // A colon with nothing after it keeps the scheme's default port.
  if (!portText.empty()) {
    int p = 0;
    for (char c : portText) {
      if (c < '0' || c > '9') return std::nullopt;
      p = p * 10 + (c - '0');
      // Tested after each digit, so a long run of digits is refused before the int can overflow.
      if (p > 65535) return std::nullopt;
    }
    if (p == 0) return std::nullopt;
    u.port = p;
  }
  if (auto hash = tail.find('#'); hash != std::string_view::npos) tail = tail.substr(0, hash);
  u.target = std::string(tail);
  // The target always starts with a slash: an empty one becomes "/" and "?q=1" becomes "/?q=1".
  if (u.target.empty() || u.target.front() == '?') u.target.insert(0, "/");
  return u;
}

std::string HttpUrl::Origin() const {
  // A colon in host can only mean IPv6, so the brackets that Parse removed are put back.
  std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  bool defaultPort = (scheme == "https" && port == 443) || (scheme == "http" && port == 80);
  std::string out = scheme;
  out += "://";
  out += h;
  if (!defaultPort) {
    out += ':';
    out += std::to_string(port);
  }
  return out;
}

std::optional<HttpUrl> HttpUrl::Resolve(std::string_view location) const {
  if (location.find("://") != std::string_view::npos) return Parse(location);
  if (location.substr(0, 2) == "//") return Parse(scheme + ":" + std::string(location));
  // From here on scheme, host and port are inherited. Against the target "/a/b?x=1", "/c" gives
  // "/c", "?y=2" gives "/a/b?y=2" and "c" gives "/a/c".
  HttpUrl u = *this;
  if (location.empty()) return u;
  if (location.front() == '/') {
    u.target = std::string(location);
  } else if (location.front() == '?') {
    u.target = target.substr(0, target.find('?')) + std::string(location);
  } else {
    std::string path = target.substr(0, target.find('?'));
    u.target = path.substr(0, path.rfind('/') + 1) + std::string(location);
  }
  if (auto hash = u.target.find('#'); hash != std::string::npos) u.target.resize(hash);
  return u;
}

// --- client -----------------------------------------------------------------------------------

HttpResponse Http::Send(const HttpRequest& request) {
  HttpResponse out;
  try {
    auto url = HttpUrl::Parse(request.url);
    if (!url) {
      out.url = request.url;
      out.error = "invalid URL: " + request.url;
      return out;
    }
    HttpRequest current = request;
    // Computed once, so a chain of redirects cannot extend the total time.
    auto deadline = SteadyClock::now() + request.deadline;
    for (int hops = 0;; ++hops) {
      out = SendOnce(current, *url, deadline);
      if (!out.completed || !IsRedirect(out.status)) return out;
      auto location = out.headers.Get("Location");
      if (!location) return out;  // a 3xx without a target is the final reply
      // The limit counts hops followed: with 5, up to six exchanges run, and with 0 the first
      // redirect is an error.
      if (hops >= request.maxRedirects) {
        // SendOnce had marked the redirect reply as completed, so this is taken back; its status
        // and headers stay in out.
        out.completed = false;
        out.error = "too many redirects";
        return out;
      }
      auto next = url->Resolve(*location);
      if (!next) {
        out.completed = false;
        out.error = "invalid redirect location: " + Excerpt(*location);
        return out;
      }
      // Only the step down from https is refused; http to https is followed.
      if (url->scheme == "https" && next->scheme != "https") {
        out.completed = false;
        out.error = "redirect from https to http refused";
        return out;
      }
      // Browsers turn these into GETs without a body; 307 and 308 keep the request as it was.
      if (out.status == 303 || ((out.status == 301 || out.status == 302) && current.method == "POST")) {
        // A 303 changes any method, 301 and 302 only POST, so a PUT answered with 302 is sent
        // again as a PUT with its body.
        current.method = "GET";
        current.body.clear();
        current.contentType.clear();
      }
      url = next;
    }
  } catch (const std::exception& e) {
    out.completed = false;
    out.error = e.what();
  }
  return out;
}

HttpResponse Http::Get(const std::string& url) {
  HttpRequest r;
  r.url = url;
  return Send(r);
}

Task<HttpResponse> Http::SendAsync(HttpRequest request, Callback done) {
  // The lambda owns the request, as it runs after this function has returned.
  auto task = Task<HttpResponse>::Run([request = std::move(request)] { return Send(request); });
  if (done) {
    task.ContinueOnMainThread([done = std::move(done)](Task<HttpResponse> t) { done(t.Result()); });
  }
  return task;
}

Task<HttpResponse> Http::GetAsync(const std::string& url, Callback done) {
  HttpRequest r;
  r.url = url;
  return SendAsync(std::move(r), std::move(done));
}

Task<HttpResponse> Http::PostAsync(const std::string& url, std::string body, std::string contentType,
                                   Callback done) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  return SendAsync(std::move(r), std::move(done));
}

// This cannot be undone: later requests fail with "abandoned at exit".
void Http::AbandonAll() { Flights::Get().AbandonAll(); }

void Http::SetCaFile(std::string path) {
  // Takes effect for exchanges that start afterwards, since SendOnce reads the path when it sets
  // up its client.
  std::lock_guard lock(CaMutex());
  CaPath() = std::move(path);
}

std::string Http::CaFile() {
  std::lock_guard lock(CaMutex());
  return CaPath();
}

// Escapes one component, not a whole URL, since '/', '?' and '&' are escaped too. UTF-8 text is
// handled byte by byte: "a b/é" becomes "a+b%2f%c3%a9". A literal '+' becomes %2b, so it stays
// distinct from a space.
std::string Http::EscapeURL(std::string_view text) {
  static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto b = static_cast<unsigned char>(ch);
    if (b == ' ') {
      out += '+';
    } else if (b < 0x20 || b > 0x7E || kReserved.find(ch) != std::string_view::npos) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace engine
