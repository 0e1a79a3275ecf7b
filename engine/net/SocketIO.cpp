/*
 * Keeps a Socket.IO connection over WebSocket on a thread of its own and runs the user's callbacks
 * on the main thread. The manager turns calls such as Open and Emit into queue items; the driver
 * thread takes them in order, together with the events its WebSocket client pushes, and moves a
 * state machine that also handles time-outs and retries. Results travel back as main-thread posts
 * that change the Shared state and fire handlers, and these do nothing once the manager is gone.
 * Wait tickets make frames on the simulated clock hold for an attempt or a reply, so each ticket
 * begun has to be ended on every path.
 */
#include "engine/net/SocketIO.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"
#include "engine/net/ws/WsClient.h"

namespace engine {

using Clock = std::chrono::steady_clock;

// --- query ------------------------------------------------------------------------------------

void SocketQuery::Set(const std::string& key, std::string value) {
  std::lock_guard lock(mutex_);
  // A known key keeps its place and a new one goes to the end, so there is one entry per key and
  // the handshake URL lists them in the order they were first set.
  for (auto& [k, v] : items_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  items_.emplace_back(key, std::move(value));
}

bool SocketQuery::Remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(items_.begin(), items_.end(), [&](auto& kv) { return kv.first == key; });
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

std::optional<std::string> SocketQuery::Get(const std::string& key) const {
  std::lock_guard lock(mutex_);
  for (const auto& [k, v] : items_) {
    if (k == key) return v;
  }
  return std::nullopt;
}

size_t SocketQuery::size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

std::vector<std::pair<std::string, std::string>> SocketQuery::Snapshot() const {
  // A copy made under the lock, so the driver thread can build a URL from it while another thread
  // goes on changing the query.
  std::lock_guard lock(mutex_);
  return items_;
}

// --- encoder ----------------------------------------------------------------------------------

SocketArgs DefaultSocketJsonEncoder::Decode(const std::string& json) {
  nlohmann::ordered_json parsed;
  std::string error;
  if (!ParseJson(json, parsed, error)) throw std::runtime_error("socket packet: " + error);
  if (!parsed.is_array()) throw std::runtime_error("socket packet is not a JSON array");
  return SocketArgs(parsed.begin(), parsed.end());
}

std::string DefaultSocketJsonEncoder::Encode(const SocketArgs& items) {
  // The dump throws on text that is not valid UTF-8; Emit catches that and drops the event.
  return nlohmann::ordered_json(items).dump();
}

// Splits a packet whose leading engine digit is already gone. `2/chat,17["hi"]` gives type `2`,
// namespace `/chat` and data `["hi"]`, the ack id 17 being skipped. Without a slash the namespace
// keeps its default; with a slash but no comma it takes the whole rest and the data is empty.
SocketPacket SocketPacket::Parse(const std::string& p) {
  SocketPacket out;
  if (p.empty()) return out;
  out.type = p[0];
  size_t i = 1;
  if (i < p.size() && p[i] == '/') {
    size_t comma = p.find(',', i);
    out.nsp = p.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
    i = comma == std::string::npos ? p.size() : comma + 1;
  }
  while (i < p.size() && std::isdigit(static_cast<unsigned char>(p[i]))) ++i;  // ack id
  out.data = p.substr(i);
  return out;
}

EngineOpenPacket EngineOpenPacket::Parse(const std::string& json) {
  nlohmann::ordered_json j;
  std::string error;
  if (!ParseJson(json, j, error)) throw std::runtime_error(error);
  if (!j.is_object()) throw std::runtime_error("open packet is not a JSON object");
  EngineOpenPacket out;
  if (auto it = j.find("sid"); it != j.end()) {
    if (!it->is_string()) throw std::runtime_error("open packet: sid is not a text");
    out.sid = it->get<std::string>();
  }
  // A time taken as given could overflow the clock or ping every frame: out of range keeps
  // the default.
  auto time = [&](const char* key, std::chrono::milliseconds& value) {
    // An absent key keeps the default, while a value of the wrong type throws, which
    // OnEngineMessage turns into a failed attempt.
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) throw std::runtime_error(std::string("open packet: ") + key + " is not a number");
    double ms = it->get<double>();
    if (ms >= 1 && ms <= 600000) value = std::chrono::milliseconds(static_cast<int64_t>(ms));
  };
  time("pingInterval", out.pingInterval);
  time("pingTimeout", out.pingTimeout);
  return out;
}

// --- backoff ----------------------------------------------------------------------------------

SocketBackoff::SocketBackoff(double min, double max, double factor, SystemRandom random)
    : min_(min), max_(max), factor_(std::clamp(factor, 0.0, 1.0)), random_(std::move(random)) {}

// Doubles the delay with each attempt and shifts it by a random share. With min 1, max 5, factor
// 0.5 and two attempts counted, the base is 4000 ms; a draw of 0.375 gives a deviation of 750, and
// its first decimal, 3, is odd, so it is added: 4.75 s. An even digit subtracts.
double SocketBackoff::NextDelay() {
  double ms = min_ * 1000.0 * std::pow(2.0, std::min(attempts_, 30));
  ++attempts_;
  if (factor_ > 0) {
    double r = random_.NextDouble();
    double deviation = std::floor(r * factor_ * ms);
    ms = (static_cast<int>(std::floor(r * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
  }
  // The cap comes after the random shift, so the result never exceeds `max_`.
  return std::floor(std::min(ms, max_ * 1000.0)) / 1000.0;
}

// --- handshake URL ----------------------------------------------------------------------------

namespace {

// Escapes all but letters, digits and `-_.~`, in upper-case hex: a space becomes `%20`, not the
// `+` of Http::EscapeURL. The bytes are read as unsigned so that the shift stays within the hex
// table.
std::string EscapeComponent(const std::string& s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> SocketManager::HandshakeUrl(
    const std::string& uri, const std::vector<std::pair<std::string, std::string>>& query) {
  auto sep = uri.find("://");
  if (sep == std::string::npos) return std::nullopt;
  std::string scheme = uri.substr(0, sep);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme == "http" || scheme == "ws") scheme = "ws";
  else if (scheme == "https" || scheme == "wss") scheme = "wss";
  else return std::nullopt;
  std::string rest = uri.substr(sep + 3);
  size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  if (authority.empty()) return std::nullopt;
  std::string path = slash == std::string::npos ? "" : rest.substr(slash);
  std::string existing;
  // A query already in the address is passed on as written; escaping it again would double its
  // percent signs.
  if (auto q = path.find('?'); q != std::string::npos) {
    existing = path.substr(q + 1);
    path.resize(q);
  }
  if (path.empty() || path == "/") path = "/socket.io/";
  // A custom path is kept but closed with a slash: `/chat` becomes `/chat/`.
  if (path.back() != '/') path += '/';
  std::string url = scheme + "://" + authority + path + "?EIO=4&transport=websocket";
  if (!existing.empty()) {
    url += '&';
    url += existing;
  }
  for (const auto& [k, v] : query) {
    url += '&';
    url += EscapeComponent(k);
    url += '=';
    url += EscapeComponent(v);
  }
  return url;
}

// --- main-thread side -------------------------------------------------------------------------

struct SocketManager::Shared {
  struct Handler {
    int id;
    bool isEvent;
    std::string event;
    SocketEventType type;
    Callback callback;
  };
  // Shared has no lock because its fields are used on the main thread alone; the driver thread
  // reaches them through Post. It can outlive the manager, since pending posts hold it, and this
  // flag tells them to do nothing.
  bool alive = true;
  bool connected = false;
  std::string id;
  std::vector<Handler> handlers;
  int nextId = 1;
  std::shared_ptr<ISocketJsonEncoder> encoder = std::make_shared<DefaultSocketJsonEncoder>();

  template <class Match>
  void Fire(Match match, const SocketArgs& args) {
    // The matching callbacks are copied first, because a callback may call On or Off and change
    // `handlers` under the loop. One removed during the round therefore still runs in it.
    std::vector<Callback> calls;
    for (const auto& h : handlers) {
      if (match(h)) calls.push_back(h.callback);
    }
    for (auto& c : calls) {
      try {
        c(args);
      } catch (const std::exception& e) {
        Debug::LogException(e);
      } catch (...) {
        Debug::LogException("unknown exception in a socket handler");
      }
      // A callback may have destroyed the manager; the remaining ones must not run then.
      if (!alive) return;
    }
  }
  void Notify(SocketEventType type, const SocketArgs& args) {
    Fire([type](const Handler& h) { return !h.isEvent && h.type == type; }, args);
  }
  // Decodes on the main thread, where SetEncoder may also swap the encoder. `["msg",1,2]` fires
  // the handlers of `msg` with the arguments 1 and 2.
  void Incoming(const std::string& json) {
    SocketArgs items;
    try {
      items = encoder->Decode(json);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("socket.io: unreadable event: ") + e.what());
      return;
    }
    if (items.empty() || !items.front().is_string()) {
      Debug::LogError("socket.io: event without a name: " + Excerpt(json));
      return;
    }
    std::string name = items.front().get<std::string>();
    SocketArgs args(items.begin() + 1, items.end());
    Fire([&](const Handler& h) { return h.isEvent && h.event == name; }, args);
  }
};

// --- driver -----------------------------------------------------------------------------------

struct SocketManager::Driver : std::enable_shared_from_this<SocketManager::Driver> {
  enum class Kind { WsOpen, WsMessage, WsClosed, Open, Close, Emit, Stop };
  struct Item {
    Kind kind;
    // The attempt a Ws item belongs to; the other kinds leave it 0.
    uint64_t gen = 0;
    std::string text;
    std::optional<int64_t> ticket;  // Emit: the frame wait it holds
  };
  // Connecting lasts until the engine's open packet, Opening until the server accepts the
  // namespace. Waiting is the pause before a retry, and Closed lasts until the next Open.
  enum class State { Idle, Connecting, Opening, Connected, Waiting, Closed };

  Driver(std::string uri, SocketOptions options, std::shared_ptr<Shared> shared)
      : uri(std::move(uri)),
        options(std::move(options)),
        shared(std::move(shared)),
        backoff(this->options.reconnectionDelay, this->options.reconnectionDelayMax,
                this->options.randomizationFactor,
                this->options.backoffSeed ? SystemRandom(*this->options.backoffSeed) : SystemRandom()) {}

  void Start() {
    // The thread owns a reference to the Driver, so the Driver lives until Loop returns, and Loop
    // returns only on a Stop item. It cannot start in the constructor, where shared_from_this does
    // not work yet.
    thread = std::thread([self = shared_from_this()] { self->Loop(); });
  }

  void Push(Kind kind, uint64_t g = 0, std::string text = {}) { Push(Item{kind, g, std::move(text)}); }
  void Push(Item item) {
    {
      std::lock_guard lock(qmutex);
      queue.push_back(std::move(item));
    }
    qcv.notify_one();
  }

  void StopAndJoin() {
    // Stop queues behind earlier items, so those are still handled before the thread ends.
    Push(Kind::Stop);
    if (thread.joinable()) thread.join();
  }

  // Runs `fn` on the main thread unless the manager is gone by then.
  template <class F>
  void Post(F fn) {
    MainThread::Post([s = shared, fn = std::move(fn)]() mutable {
      if (s->alive) fn(*s);
    });
  }

  void Loop() {
    for (;;) {
      std::deque<Item> items;
      {
        std::unique_lock lock(qmutex);
        auto deadline = NextDeadline();
        if (deadline) qcv.wait_until(lock, *deadline, [&] { return !queue.empty(); });
        else qcv.wait(lock, [&] { return !queue.empty(); });
        // The whole queue is taken at once and handled without the lock, so Push never waits for a
        // handler to finish.
        items.swap(queue);
      }
      for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == Kind::Stop) {
          DropTransport();
          EndOpenWait();
          EndEmitWaits();
          // Items behind Stop are not handled, but their tickets must still be ended or frames
          // would go on waiting for them.
          for (size_t j = i + 1; j < items.size(); ++j)
            if (items[j].ticket) detail::TaskTracker::Get().End(*items[j].ticket);
          return;
        }
        Handle(items[i]);
      }
      // Runs after every batch and not just after a timed-out wait, so steady traffic cannot put
      // off a timer that is due.
      CheckTimers();
    }
  }

  std::optional<Clock::time_point> NextDeadline() const {
    std::optional<Clock::time_point> d = StateDeadline();
    // The front wait is the earliest: each is queued in order with the same length added to the
    // current time.
    if (!emitWaits.empty() && (!d || emitWaits.front().until < *d)) d = emitWaits.front().until;
    return d;
  }

  std::optional<Clock::time_point> StateDeadline() const {
    switch (state) {
      case State::Connecting:
        return connectDeadline;
      case State::Opening:
        return std::min(connectDeadline, pingDeadline);
      case State::Connected:
        return pingDeadline;
      case State::Waiting:
        return reconnectAt;
      default:
        return std::nullopt;
    }
  }

  // Frames on the simulated clock wait for these tickets (see the header): one while an attempt
  // opens, one per emit until the next packet arrives or kEmitWait passes.
  void BeginOpenWait() {
    // Does nothing while a ticket is held, such as the one Open handed over, so one End is enough.
    if (!openTicket) openTicket = detail::TaskTracker::Get().Begin();
  }
  void EndOpenWait() {
    if (openTicket) detail::TaskTracker::Get().End(*openTicket);
    openTicket.reset();
  }
  void EndEmitWaits() {
    for (const auto& w : emitWaits) detail::TaskTracker::Get().End(w.ticket);
    emitWaits.clear();
  }

  void CheckTimers() {
    auto now = Clock::now();
    while (!emitWaits.empty() && emitWaits.front().until <= now) {
      detail::TaskTracker::Get().End(emitWaits.front().ticket);
      emitWaits.pop_front();
    }
    // At most one state timer acts per pass, since each action changes the state. While Opening,
    // the connect limit is tested first and wins if both have passed.
    if (state == State::Waiting && now >= reconnectAt) {
      StartAttempt();
    } else if ((state == State::Connecting || state == State::Opening) && now >= connectDeadline) {
      AttemptFailed("timeout");
    } else if ((state == State::Opening || state == State::Connected) && now >= pingDeadline) {
      TransportLost("ping timeout");
    }
  }

  void Handle(const Item& item) {
    switch (item.kind) {
      case Kind::Open:
        // An Open during a running attempt, a connection or a retry pause changes nothing; its
        // ticket is just given back.
        if (state == State::Idle || state == State::Closed) {
          userClosed = false;
          backoff.Reset();
          if (item.ticket && !openTicket) openTicket = item.ticket;  // the caller's frame waits for it
          else if (item.ticket) detail::TaskTracker::Get().End(*item.ticket);
          StartAttempt();
        } else if (item.ticket) {
          detail::TaskTracker::Get().End(*item.ticket);
        }
        break;
      case Kind::Close:
        UserClose();
        break;
      case Kind::Emit:
        if (item.ticket) emitWaits.push_back({*item.ticket, Clock::now() + kEmitWait});
        // A packet that is not sent, for want of a connection or because Send refuses it, is
        // buffered for the next connect.
        if (state == State::Connected && ws && ws->Send(item.text)) break;
        Buffer(item.text);
        break;
      case Kind::WsOpen:
        if (item.gen != gen) break;
        // The open packet follows on the same connection.
        break;
      case Kind::WsMessage:
        // An item of an earlier attempt can still be in the queue after its client was dropped;
        // its number no longer matches and it is skipped.
        if (item.gen == gen) OnEngineMessage(item.text);
        break;
      case Kind::WsClosed:
        if (item.gen != gen) break;
        if (state == State::Connecting) AttemptFailed(item.text);
        else if (state == State::Opening || state == State::Connected) TransportLost("transport close: " + item.text);
        break;
      case Kind::Stop:
        break;
    }
  }

  void Buffer(std::string packet) {
    if (options.maxBufferedPackets == 0) {
      Debug::LogWarning("socket.io: not connected, emit dropped");
      return;
    }
    // Makes room by dropping from the front: with a limit of 2 and a, b stored, adding c leaves b,
    // c.
    while (buffer.size() >= options.maxBufferedPackets) {
      buffer.pop_front();
      Debug::LogWarning("socket.io: send buffer full, oldest emit dropped");
    }
    buffer.push_back(std::move(packet));
  }

  void StartAttempt() {
    DropTransport();
    // Raised after the old client is gone, so everything that client queued carries a lower
    // number.
    ++gen;
    // The query is read anew for each attempt, so a changed value takes effect at the next
    // reconnect.
    auto url = HandshakeUrl(uri, options.query ? options.query->Snapshot()
                                               : std::vector<std::pair<std::string, std::string>>{});
    if (!url) {
      // No retry is scheduled, as the same address would fail to parse again.
      state = State::Closed;
      Post([u = uri](Shared& s) { s.Notify(SocketEventType::Error, {"invalid socket address: " + u}); });
      EndOpenWait();
      return;
    }
    BeginOpenWait();
    state = State::Connecting;
    connectDeadline = Clock::now() + options.timeout;
    ws = std::make_unique<ws::WsClient>();
    // The handlers hold the Driver weakly because it owns the client that they are given to. They
    // just queue an item, which leaves the state to the driver thread.
    std::weak_ptr<Driver> weak = weak_from_this();
    uint64_t g = gen;
    ws::WsHandlers h;
    h.onOpen = [weak, g] {
      if (auto d = weak.lock()) d->Push(Kind::WsOpen, g);
    };
    h.onMessage = [weak, g](const std::string& text) {
      if (auto d = weak.lock()) d->Push(Kind::WsMessage, g, text);
    };
    h.onClosed = [weak, g](const std::string& reason) {
      if (auto d = weak.lock()) d->Push(Kind::WsClosed, g, reason);
    };
    ws::WsOptions wo;
    wo.caFile = options.caFile.empty() ? Http::CaFile() : options.caFile;
    wo.openTimeoutMs = static_cast<int>(std::max<int64_t>(1, options.timeout.count()));
    std::string error;
    // A refusal to start is handled right here; a failure after that arrives as a WsClosed item.
    if (!ws->Connect(*url, std::move(h), wo, &error)) AttemptFailed(error);
  }

  void DropTransport() {
    // Destroying the client joins its thread, whose handlers only touch the queue.
    auto old = std::move(ws);
    old.reset();
  }

  void Send(const std::string& text) {
    if (ws) ws->Send(text);
  }

  void OnEngineMessage(const std::string& text) {
    if (text.empty()) return;
    switch (text[0]) {
      case '0': {  // open
        // A second open packet, or one that comes in another state, is ignored.
        if (state != State::Connecting) return;
        try {
          EngineOpenPacket open = EngineOpenPacket::Parse(text.substr(1));
          engineSid = open.sid;
          pingInterval = open.pingInterval;
          pingTimeout = open.pingTimeout;
        } catch (const std::exception& e) {
          AttemptFailed(std::string("bad open packet: ") + e.what());
          return;
        }
        state = State::Opening;
        // With an interval of 25000 ms and a time-out of 20000 ms the connection counts as lost
        // after 45 s without a ping. Only a ping moves this limit on; other messages do not.
        pingDeadline = Clock::now() + pingInterval + pingTimeout;
        Send("40");
        return;
      }
      case '1':  // close
        TransportLost("transport close");
        return;
      case '2':  // ping
        pingDeadline = Clock::now() + pingInterval + pingTimeout;
        // The answer repeats what followed the ping digit: `2probe` is answered with `3probe`.
        Send("3" + text.substr(1));
        return;
      case '4':
        OnSocketPacket(text.substr(1));
        EndEmitWaits();  // after the packet's post, so the waiting frame runs it
        return;
      default:  // pong, upgrade, noop
        return;
    }
  }

  void OnSocketPacket(const std::string& p) {
    SocketPacket packet = SocketPacket::Parse(p);
    if (packet.type == 0 || packet.nsp != "/") return;
    const std::string& data = packet.data;
    switch (packet.type) {
      case '0': {  // namespace connected
        if (state != State::Opening) return;
        std::string sid;
        try {
          // A reply without a readable sid still connects, with an empty id.
          sid = nlohmann::json::parse(data).value("sid", "");
        } catch (const std::exception&) {
        }
        state = State::Connected;
        // Read before the reset wipes it. After two scheduled retries it is 2, so the handlers get
        // Connect and then Reconnect with 2; a first-time connect gives 0 and no Reconnect.
        int attempts = backoff.attempts();
        backoff.Reset();
        Post([sid](Shared& s) {
          s.connected = true;
          s.id = sid;
          s.Notify(SocketEventType::Connect, {});
        });
        if (attempts > 0) {
          Post([attempts](Shared& s) { s.Notify(SocketEventType::Reconnect, {attempts}); });
        }
        while (!buffer.empty() && ws && ws->Send(buffer.front())) buffer.pop_front();
        EndOpenWait();
        return;
      }
      case '1':  // the server closed the namespace: like a client close, no reconnection
        Post([](Shared& s) {
          s.connected = false;
          s.id.clear();
          s.Notify(SocketEventType::Disconnect, {"io server disconnect"});
        });
        state = State::Closed;
        DropTransport();
        EndOpenWait();
        return;
      case '2':  // event
        Post([data](Shared& s) { s.Incoming(data); });
        return;
      case '4': {  // refused by the server
        std::string message = data;
        // `{"message":"bad token"}` is reported as `bad token`; data of another shape is passed on
        // whole.
        try {
          auto j = nlohmann::json::parse(data);
          if (j.is_object() && j.contains("message") && j["message"].is_string()) message = j["message"];
        } catch (const std::exception&) {
        }
        Post([message](Shared& s) { s.Notify(SocketEventType::Error, {message}); });
        state = State::Closed;
        DropTransport();
        EndOpenWait();
        return;
      }
      case '5':
      case '6':
        Debug::LogWarning("socket.io: binary packets are not supported");
        return;
      default:  // acks: this client asks for none
        return;
    }
  }

  void AttemptFailed(const std::string& reason) {
    DropTransport();
    Post([reason](Shared& s) { s.Notify(SocketEventType::Error, {reason}); });
    // Ended after the post, so that the frame released by it finds the error already queued.
    EndOpenWait();
    ScheduleReconnect();
  }

  void TransportLost(const std::string& reason) {
    // Noted before ScheduleReconnect changes the state. It decides what the user hears: Disconnect
    // for a working connection, Error for one that never got that far.
    bool wasConnected = state == State::Connected;
    DropTransport();
    if (wasConnected) {
      Post([reason](Shared& s) {
        s.connected = false;
        s.id.clear();
        s.Notify(SocketEventType::Disconnect, {reason});
      });
    } else {
      Post([reason](Shared& s) { s.Notify(SocketEventType::Error, {reason}); });
    }
    EndOpenWait();
    // No reply can come over the lost connection, so frames need not sit out the rest of their
    // wait.
    EndEmitWaits();
    ScheduleReconnect();
  }

  void ScheduleReconnect() {
    if (userClosed || !options.reconnection) {
      state = State::Closed;
      return;
    }
    // A negative limit means no limit. With 3, the first failure and those of retries one and two
    // each schedule another try; when the third retry fails the count is 3 and the driver gives
    // up.
    if (options.reconnectionAttempts >= 0 && backoff.attempts() >= options.reconnectionAttempts) {
      state = State::Closed;
      Post([](Shared& s) { s.Notify(SocketEventType::Error, {"reconnect failed"}); });
      return;
    }
    double delay = backoff.NextDelay();
    reconnectAt = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(delay * 1000));
    state = State::Waiting;
  }

  void UserClose() {
    userClosed = true;
    bool wasConnected = state == State::Connected;
    // The namespace close has to go out before the transport is dropped.
    if (wasConnected) Send("41");
    DropTransport();
    state = State::Closed;
    if (wasConnected) {
      Post([](Shared& s) {
        s.connected = false;
        s.id.clear();
        s.Notify(SocketEventType::Disconnect, {"io client disconnect"});
      });
    }
    EndOpenWait();
    EndEmitWaits();
  }

  std::string uri;
  SocketOptions options;
  std::shared_ptr<Shared> shared;
  std::thread thread;

  std::mutex qmutex;
  std::condition_variable qcv;
  std::deque<Item> queue;

  // Driver thread only.
  State state = State::Idle;
  std::unique_ptr<ws::WsClient> ws;
  uint64_t gen = 0;
  bool userClosed = false;
  SocketBackoff backoff;
  // Packets waiting for a connection, oldest first. It survives a close as well as a reconnect and
  // is sent once the namespace is connected.
  std::deque<std::string> buffer;
  std::string engineSid;
  std::chrono::milliseconds pingInterval{25000}, pingTimeout{20000};
  Clock::time_point connectDeadline, pingDeadline, reconnectAt;
  std::optional<int64_t> openTicket;
  struct EmitWait {
    int64_t ticket;
    Clock::time_point until;
  };
  std::deque<EmitWait> emitWaits;
  static constexpr std::chrono::seconds kEmitWait{2};
};

// --- manager ----------------------------------------------------------------------------------

SocketManager::SocketManager(std::string uri, SocketOptions options)
    : uri_(std::move(uri)), options_(std::move(options)), shared_(std::make_shared<Shared>()) {
  // The driver gets a copy of the options, but that copy points to the same query object, so later
  // changes to the query reach it.
  if (!options_.query) options_.query = std::make_shared<SocketQuery>();
  driver_ = std::make_shared<Driver>(uri_, options_, shared_);
  driver_->Start();
}

SocketManager::~SocketManager() {
  // Cleared before the join, so callbacks already posted to the main thread do nothing when they
  // run after the manager is gone.
  shared_->alive = false;
  shared_->handlers.clear();
  if (driver_) driver_->StopAndJoin();
}

void SocketManager::SetEncoder(std::shared_ptr<ISocketJsonEncoder> encoder) {
  // A null encoder restores the default one, so `encoder` is never null when Emit or Incoming uses
  // it.
  shared_->encoder = encoder ? std::move(encoder) : std::make_shared<DefaultSocketJsonEncoder>();
}

std::shared_ptr<ISocketJsonEncoder> SocketManager::encoder() const { return shared_->encoder; }

void SocketManager::Open() {
  // Begun here, on the main thread, so the very next frame waits for the attempt.
  driver_->Push(Driver::Item{Driver::Kind::Open, 0, {}, detail::TaskTracker::Get().Begin()});
}

void SocketManager::Close() { driver_->Push(Driver::Kind::Close); }

bool SocketManager::IsConnected() const { return shared_->connected; }

const std::string& SocketManager::Id() const { return shared_->id; }

int SocketManager::On(const std::string& event, Callback callback) {
  int id = shared_->nextId++;
  // The type is a mere filler here: the matchers test `isEvent` first, so an event handler never
  // fires for Connect.
  shared_->handlers.push_back({id, true, event, SocketEventType::Connect, std::move(callback)});
  return id;
}

int SocketManager::On(SocketEventType type, Callback callback) {
  int id = shared_->nextId++;
  shared_->handlers.push_back({id, false, {}, type, std::move(callback)});
  return id;
}

void SocketManager::Off(const std::string& event) {
  std::erase_if(shared_->handlers, [&](const Shared::Handler& h) { return h.isEvent && h.event == event; });
}

void SocketManager::Off(SocketEventType type) {
  std::erase_if(shared_->handlers, [&](const Shared::Handler& h) { return !h.isEvent && h.type == type; });
}

void SocketManager::Off(int id) {
  std::erase_if(shared_->handlers, [&](const Shared::Handler& h) { return h.id == id; });
}

void SocketManager::Off() { shared_->handlers.clear(); }

void SocketManager::Emit(const std::string& event, nlohmann::ordered_json arg) {
  Emit(event, SocketArgs{std::move(arg)});
}

// Encodes on the calling thread, so a failure is logged here and the driver sees finished text
// only. With the default encoder, `move` with the argument 3 is sent as `42["move",3]`: 4 for an
// engine message, 2 for an event.
void SocketManager::Emit(const std::string& event, const SocketArgs& args) {
  SocketArgs items;
  items.reserve(args.size() + 1);
  items.emplace_back(event);
  items.insert(items.end(), args.begin(), args.end());
  std::string text;
  try {
    text = shared_->encoder->Encode(items);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("socket.io: cannot encode ") + event + ": " + e.what());
    return;
  }
  Driver::Item item{Driver::Kind::Emit, 0, "42" + text, std::nullopt};
  // A reply is expected: headless frames wait for the next packet (see the header).
  if (shared_->connected) item.ticket = detail::TaskTracker::Get().Begin();
  driver_->Push(std::move(item));
}

}  // namespace engine
