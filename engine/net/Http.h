#pragma once
// HTTP(S) client: a blocking call for worker threads and asynchronous requests whose result
// comes back on the main thread.
//
// TLS peers are always verified (chain and host name) against the system CA bundle, or the file
// named by SSL_CERT_FILE, or a CA file injected with Http::SetCaFile. Redirects are followed by
// hand so that their number is bounded and an https URL never falls back to plain http.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

// Header list whose name lookups ignore letter case ("Date" and "date" are one header).
class HttpHeaders {
 public:
  void Add(std::string name, std::string value);
  // The first value of `name`, absent when there is none.
  std::optional<std::string> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name).has_value(); }
  const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

// Reply bodies beyond this are refused unless a request asks for more.
inline constexpr size_t kHttpDefaultMaxBody = 4 * 1024 * 1024;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType;  // sent only with a body
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds readTimeout{30000};
  // The whole exchange, redirects included: a server that trickles bytes within the read time-out
  // is cut off here.
  std::chrono::milliseconds deadline{60000};
  size_t maxBodyBytes = kHttpDefaultMaxBody;
  int maxRedirects = 10;
};

struct HttpResponse {
  bool completed = false;  // a reply arrived (of any status)
  int status = 0;
  HttpHeaders headers;
  std::string body;
  std::string error;  // why the request failed; empty on success
  std::string url;    // the URL that answered, after redirects

  // Completed with a 2xx status: a successful request.
  bool succeeded() const { return completed && status >= 200 && status < 300; }
};

// Parts of an absolute http(s) URL.
struct HttpUrl {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // without brackets for IPv6
  int port = 0;
  std::string target;  // path and query, at least "/"

  static std::optional<HttpUrl> Parse(std::string_view url);
  std::string Origin() const;  // scheme://host[:port]
  std::string ToString() const { return Origin() + target; }
  // `location` resolved against this URL (absolute, scheme-relative, absolute-path or relative).
  std::optional<HttpUrl> Resolve(std::string_view location) const;
};

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  // Blocks the calling thread; meant for workers (inside Task::Run), never the main thread.
  static HttpResponse Send(const HttpRequest& request);
  static HttpResponse Get(const std::string& url);

  // Runs the request on a worker and calls `done` on the main thread; the returned task completes
  // with the same response (for routines that poll it once per frame).
  static Task<HttpResponse> SendAsync(HttpRequest request, Callback done = nullptr);
  static Task<HttpResponse> GetAsync(const std::string& url, Callback done = nullptr);
  static Task<HttpResponse> PostAsync(const std::string& url, std::string body,
                                      std::string contentType, Callback done = nullptr);

  // Cuts every running exchange short (its socket shut down, its worker released) and fails
  // those started later; the worker pool calls it when the program exits.
  static void AbandonAll();

  // CA bundle used to verify TLS peers instead of the system one (tests); empty restores it.
  static void SetCaFile(std::string path);
  static std::string CaFile();

  // URL escaping of query values: UTF-8 bytes, space as "+", control bytes, bytes above 0x7E and
  // the reserved characters as "%xx" in lower-case hex.
  static std::string EscapeURL(std::string_view text);
};

}  // namespace engine
