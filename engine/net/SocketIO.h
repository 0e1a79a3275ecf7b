#pragma once
// socket.io client: socket.io 5 over Engine.IO 4, WebSocket transport only, root namespace.
//
// A driver thread owns the connection: it answers the server's pings at once, notices silence
// (ping interval + ping time-out), and reconnects with a capped, jittered backoff drawn from its
// own generator. Every notification and event reaches its handlers on the main thread through
// MainThread::Post; the JSON encoder is called only on the main thread.
//
// Headless runs on the simulated clock give the socket real time: while an attempt is opening,
// frames wait until it is connected or has failed (bounded by `timeout`); after an emit made
// while connected, frames wait until the next socket.io packet arrives or 2 s of real time pass.
// The delay between reconnection attempts runs on the real clock and holds no frame back.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"

namespace engine {

// Extra query parameters of the handshake, shared between the owner and the manager and read
// afresh at every (re)connection; safe to change from any thread.
class SocketQuery {
 public:
  void Set(const std::string& key, std::string value);  // a new key goes last
  bool Remove(const std::string& key);
  std::optional<std::string> Get(const std::string& key) const;
  bool Contains(const std::string& key) const { return Get(key).has_value(); }
  size_t size() const;
  std::vector<std::pair<std::string, std::string>> Snapshot() const;  // in insertion order

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> items_;
};

using SocketArgs = std::vector<nlohmann::ordered_json>;

// The server's Engine.IO open packet (after its type character): the session id and the ping
// timing. Ping times outside 1 ms..10 min keep their defaults. Throws for text that is not a
// JSON object.
struct EngineOpenPacket {
  std::string sid;
  std::chrono::milliseconds pingInterval{25000};
  std::chrono::milliseconds pingTimeout{20000};
  static EngineOpenPacket Parse(const std::string& json);
};

// A socket.io packet (an Engine.IO message after its type character '4'): its type character,
// namespace ("/" unless given), and the data after the namespace and any ack id. Empty text
// gives type 0.
struct SocketPacket {
  char type = 0;
  std::string nsp = "/";
  std::string data;
  static SocketPacket Parse(const std::string& packet);
};

// Turns a packet's JSON array into its items and back.
class ISocketJsonEncoder {
 public:
  virtual ~ISocketJsonEncoder() = default;
  virtual SocketArgs Decode(const std::string& json) = 0;
  virtual std::string Encode(const SocketArgs& items) = 0;
};

class DefaultSocketJsonEncoder : public ISocketJsonEncoder {
 public:
  SocketArgs Decode(const std::string& json) override;
  std::string Encode(const SocketArgs& items) override;
};

enum class SocketEventType { Connect, Disconnect, Error, Reconnect };

struct SocketOptions {
  std::shared_ptr<SocketQuery> query = std::make_shared<SocketQuery>();
  bool reconnection = true;
  int reconnectionAttempts = -1;  // -1: no limit
  double reconnectionDelay = 1.0;  // seconds, doubled per attempt
  double reconnectionDelayMax = 5.0;
  double randomizationFactor = 0.5;
  std::chrono::milliseconds timeout{20000};  // from the attempt to the namespace connection
  size_t maxBufferedPackets = 1000;  // emits kept while disconnected; the oldest go first
  // wss: CA bundle; empty falls back to Http::CaFile(), then SSL_CERT_FILE, then the system one.
  std::string caFile;
  std::optional<uint64_t> backoffSeed;  // seeds the backoff's generator (tests); else entropy
};

// Reconnection delays: min * 2^attempt, jittered by +-factor, capped at max.
class SocketBackoff {
 public:
  SocketBackoff(double min, double max, double factor, SystemRandom random);
  double NextDelay();  // seconds; counts an attempt
  void Reset() { attempts_ = 0; }
  int attempts() const { return attempts_; }

 private:
  double min_, max_, factor_;
  SystemRandom random_;
  int attempts_ = 0;
};

class SocketManager {
 public:
  // Handlers get the event's arguments; connection notifications get: Connect none,
  // Disconnect and Error the reason text, Reconnect the attempt count.
  using Callback = std::function<void(const SocketArgs& args)>;

  // `uri`: http(s):// or ws(s):// address; the path defaults to "/socket.io/".
  explicit SocketManager(std::string uri, SocketOptions options = {});
  ~SocketManager();
  SocketManager(const SocketManager&) = delete;
  SocketManager& operator=(const SocketManager&) = delete;

  void SetEncoder(std::shared_ptr<ISocketJsonEncoder> encoder);
  std::shared_ptr<ISocketJsonEncoder> encoder() const;
  SocketQuery& query() { return *options_.query; }

  void Open();   // connects (again after Close); nothing while already open or connecting
  void Close();  // leaves the namespace and closes; no reconnection follows

  // Main-thread view, updated just before the matching notification runs.
  bool IsConnected() const;
  const std::string& Id() const;  // the namespace connection's sid; empty while disconnected

  int On(const std::string& event, Callback callback);  // returns an id for Off(int)
  int On(SocketEventType type, Callback callback);
  void Off(const std::string& event);  // every handler of that event
  void Off(SocketEventType type);
  void Off(int id);
  void Off();

  // Emits `event` with the given arguments; buffered while the namespace is not connected.
  void Emit(const std::string& event, nlohmann::ordered_json arg);
  void Emit(const std::string& event, const SocketArgs& args);

  // ws(s)://host:port/path?EIO=4&transport=websocket&<query>, the query escaped.
  static std::optional<std::string> HandshakeUrl(const std::string& uri,
                                                 const std::vector<std::pair<std::string, std::string>>& query);

  struct Shared;
  struct Driver;

 private:
  std::string uri_;
  SocketOptions options_;
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<Driver> driver_;
};

}  // namespace engine
