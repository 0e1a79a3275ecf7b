#pragma once
// A small HTTP server whose requests are answered on the main thread.
//
// Each request waits on its connection thread until the main thread replies. Requests are handed
// out through Accept (one callback per request, in arrival order); requests that arrive while no
// one has asked for the next one wait in line. Stop releases every waiting connection (they get
// 503) and never waits for the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpListenerRequest {
  std::string method;
  std::string url;        // scheme, host and port (from the Host header, else the bound address), target
  std::string rawTarget;  // path and query as received, not decoded
  std::string rawPath;    // rawTarget without the query
  std::string body;
  std::string charset;    // from the Content-Type header; empty when none is declared
  std::string contentType;
  std::string remoteAddress;
  bool hasBody() const { return !body.empty(); }
};

struct HttpListenerResponse {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;  // sent with its byte count as the content length
};

class HttpListener {
 public:
  // Main thread: answers one request; later calls of the same reply do nothing.
  using Reply = std::function<void(HttpListenerResponse)>;
  using Handler = std::function<void(const HttpListenerRequest&, Reply)>;

  HttpListener();
  ~HttpListener();  // stops
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Binds `host` ("0.0.0.0" for every interface) and `port` (0 picks a free one) and serves on a
  // background thread. False, with the reason in lastError(), when binding fails or it already runs.
  bool Start(const std::string& host, int port);
  void Stop();
  bool IsListening() const;
  int port() const;
  const std::string& lastError() const { return lastError_; }

  // The next request, on the main thread. One pending Accept at a time: a second call before the
  // first has fired replaces its callback.
  void Accept(Handler handler);
  // Every request that no pending Accept takes, on the main thread, until Stop.
  void Serve(Handler handler);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
  std::string lastError_;
};

}  // namespace engine
