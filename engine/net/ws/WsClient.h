#pragma once
// WebSocket client (text frames) on websocketpp and standalone asio. websocketpp does not build
// as C++20 with g++ 12, so it is compiled alone as C++17 and this header shows only standard types.
//
// Each client runs its own network thread; every handler runs on it. TLS peers are verified
// (chain and host name) against `caFile`, else SSL_CERT_FILE, else the system bundle.
#include <functional>
#include <memory>
#include <string>

namespace engine::ws {

struct WsHandlers {
  std::function<void()> onOpen;
  std::function<void(const std::string& text)> onMessage;
  // Once per Connect: the connection failed to open or, after onOpen, ended.
  std::function<void(const std::string& reason)> onClosed;
};

struct WsOptions {
  std::string caFile;
  int openTimeoutMs = 10000;  // TCP connect, TLS and the upgrade together
  int closeTimeoutMs = 1000;
};

class WsClient {
 public:
  WsClient();
  ~WsClient();  // drops the connection and joins the thread; no handler runs after it
  WsClient(const WsClient&) = delete;
  WsClient& operator=(const WsClient&) = delete;

  // Starts connecting to a ws:// or wss:// URI. False, with the reason in `error`, when the
  // URI is unusable or Connect was already called.
  bool Connect(const std::string& uri, WsHandlers handlers, const WsOptions& options, std::string* error);
  // Queues a text frame; false when the connection is not open.
  bool Send(const std::string& text);
  // Starts the closing handshake (or abandons the attempt); onClosed follows.
  void Close();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ws
