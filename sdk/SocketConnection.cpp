/*
 * Owns the socket client for one component and routes its events to handlers found through the
 * type registry. Start builds the client, attaches the connection hooks, registers the component
 * itself and, with autoConnect set, opens the connection. Register picks an event for each
 * suitable method and records the client's handles in callbacks, from which UnRegister later
 * detaches them. Incoming JSON arguments are converted to the method's parameter types before the
 * call. With an empty server address no client is built, and the methods that need one do nothing.
 */
#include "sdk/SocketConnection.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdk/OrvaneConfig.h"

engine::SocketArgs JsonEncoder::Decode(const std::string& json) {
  // A failed read throws, whereas a read that succeeds without a value gives an empty argument
  // list.
  auto read = engine::JsonConvert::DeserializeObject<std::vector<engine::Json>>(json);
  if (!read.ok()) throw std::runtime_error("socket packet: " + read.error);
  if (!read.value) return {};
  return std::move(*read.value);
}

std::string JsonEncoder::Encode(const engine::SocketArgs& items) { return engine::JsonConvert::SerializeObject(items); }

std::string SocketConnection::DefaultServerAddress() {
  // A variable that is set but empty counts as unset, so the configured host is used; other text
  // is taken as the full address.
  if (const char* env = std::getenv(URL_ENV); env && *env) return env;
  const std::string& host = Orvane::OrvaneConfig::CONFIG().socketHost;
  if (!Orvane::OrvaneConfig::IsPlainHost(host)) {
    engine::Debug::LogError("socketHost is not a host name; the socket session is off");
    return "";
  }
  return "http://" + host + ":" + std::to_string(PORT) + PATH;
}

void SocketConnection::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SocketConnection::Start() {
  InitConnection();
  if (autoConnect) Connect();
}

void SocketConnection::InitConnection() {
  // socketManager stays null here, which is why Connect, Disconnect, Register and Send test it
  // before use.
  if (serverAddress.empty()) return;
  engine::SocketOptions options;
  options.query = headers;  // the same map: later changes reach later handshakes
  socketManager = std::make_unique<engine::SocketManager>(serverAddress, options);
  socketManager->SetEncoder(std::make_shared<JsonEncoder>());
  // The hooks look the component up when the event arrives and skip one that is gone. The call
  // through the member pointer is virtual, so it reaches the override of a derived class such as
  // ServerLogger.
  engine::Ref<SocketConnection> self(this);
  auto forward = [self](void (SocketConnection::*hook)(const engine::SocketArgs&)) {
    return [self, hook](const engine::SocketArgs& args) {
      if (SocketConnection* c = self.get()) (c->*hook)(args);
    };
  };
  socketManager->On(engine::SocketEventType::Connect, forward(&SocketConnection::OnServerConnect));
  socketManager->On(engine::SocketEventType::Disconnect, forward(&SocketConnection::OnServerDisconnect));
  socketManager->On(engine::SocketEventType::Error, forward(&SocketConnection::OnError));
  // The server's own "reconnect" event only: the client's reconnect notice comes with a
  // connect of its own, and both would announce one connection twice.
  socketManager->On("reconnect", forward(&SocketConnection::OnReconnect));
  // Has to follow the creation of the client, because Register returns at once without one.
  Register(*this);
}

void SocketConnection::Connect() {
  // InitConnection has to come first: a call made without a client still sets the flag, so later
  // calls return here without opening anything.
  if (connect) return;
  connect = true;
  if (socketManager) socketManager->Open();
}

void SocketConnection::Disconnect() {
  if (socketManager) socketManager->Close();
}

void SocketConnection::OnServerConnect(const engine::SocketArgs&) {
  headers->Remove("session");
  // Stores the id of the current connection, which a later handshake then sends as the previous
  // session.
  headers->Set("session", socketManager ? socketManager->Id() : std::string());
  isConnected = true;
}

void SocketConnection::OnReconnect(const engine::SocketArgs&) { isConnected = true; }

void SocketConnection::OnServerDisconnect(const engine::SocketArgs&) { isConnected = false; }

void SocketConnection::OnError(const engine::SocketArgs&) {}

void SocketConnection::OnApplicationQuit() { quitting = true; }

void SocketConnection::OnDestroy() {
  // The component owns the client: callbacks left attached would call into a destroyed object.
  DetachAll();
  socketManager.reset();  // closes the connection
}

void SocketConnection::AddCallback(const void* obj, std::string ev, int callback) {
  callbacks[obj].emplace_back(std::move(ev), callback);
}

void SocketConnection::AddCallback(const void* obj, engine::SocketEventType ev, int callback) {
  callbacks[obj].emplace_back(ev, callback);
}

void SocketConnection::Register(engine::ObjectHandle obj, std::shared_ptr<engine::Lifeline> life) {
  // An object already in the map is skipped, so a second call does not deliver its events twice.
  // UnRegister erases the key, after which the object can be registered again.
  if (!obj.ptr || !obj.type || !socketManager || callbacks.count(obj.ptr)) return;
  callbacks[obj.ptr];  // registered, even with nothing to attach
  const engine::TypeInfo& connectionEvents = engine::TypeOf<ConnectionEvents>();
  for (const engine::MethodInfo* method : obj.type->GetMethods()) {
    if (method->isStatic || method->returnType != &engine::TypeOf<void>()) continue;
    std::string event;
    // A name on the method itself wins over the one on its parameter class, and it is the only way
    // to bind a method with no parameter or with several.
    if (const EventIO* io = method->GetAttribute<EventIO>()) {
      event = io->Name;
    } else if (method->parameterTypes.size() == 1) {
      const engine::TypeInfo* param = method->parameterTypes[0];
      if (const EventIO* io = param->GetAttribute<EventIO>()) {
        event = io->Name;
      } else if (param == &connectionEvents) {
        const std::pair<engine::SocketEventType, ConnectionEvents> kinds[] = {
            {engine::SocketEventType::Connect, ConnectionEvents::Connected},
            {engine::SocketEventType::Disconnect, ConnectionEvents::Disconnected},
            {engine::SocketEventType::Error, ConnectionEvents::Error}};
        // Such a handler is attached once per kind with the value fixed in advance: a disconnect
        // calls it with Disconnected, and the socket arguments are not passed on.
        for (auto [type, value] : kinds) {
          int id = socketManager->On(type, [obj, life, method, value = value](const engine::SocketArgs&) {
            // life is null for an object that is not an engine object. Nothing here can tell when
            // such an object dies, so its owner has to call UnRegister first.
            if (life && !life->alive) return;
            auto r = method->Invoke(obj, {std::any(value)});
            if (!r) engine::Debug::LogError("socket handler " + method->name + ": " + r.error);
          });
          AddCallback(obj.ptr, type, id);
        }
        continue;
      } else {
        continue;
      }
    } else {
      continue;
    }
    int id = socketManager->On(event, [obj, life, method, event](const engine::SocketArgs& args) {
      if (life && !life->alive) return;
      std::vector<std::any> values;
      // Arguments are matched by position and surplus ones are ignored. A missing or unreadable
      // one drops the whole call: with two parameters and one argument, i = 1 logs the mismatch
      // and returns before Invoke.
      for (size_t i = 0; i < method->parameterTypes.size(); ++i) {
        if (i >= args.size()) {
          engine::Debug::LogError("socket event " + event + ": " + method->name + " wants " +
                                  std::to_string(method->parameterTypes.size()) + " arguments, got " +
                                  std::to_string(args.size()));
          return;
        }
        auto read = method->parameterTypes[i]->FromJsonValue(args[i]);
        if (!read.ok()) {
          engine::Debug::LogError("socket event " + event + ": " + read.error);
          return;
        }
        values.push_back(std::move(*read.value));
      }
      auto r = method->Invoke(obj, std::move(values));
      if (!r) engine::Debug::LogError("socket event " + event + ": " + r.error);
    });
    AddCallback(obj.ptr, event, id);
  }
}

void SocketConnection::UnRegister(engine::ObjectHandle obj) {
  if (!obj.ptr || !socketManager) return;
  auto it = callbacks.find(obj.ptr);
  if (it == callbacks.end()) return;
  // Detaching by handle leaves other objects' handlers for the same event in place.
  for (const CallbackInfo& info : it->second) socketManager->Off(info.Callback);
  callbacks.erase(it);
}

void SocketConnection::DetachAll() {
  // The records can go first, since the Off call without a handle does not need them.
  callbacks.clear();
  if (socketManager) socketManager->Off();  // every handler, the recorded ones included
}

void SocketConnection::Describe(engine::TypeBuilder<SocketConnection>& t) {
  t.Name("SocketConnection").Module("sdk")
      .Method("Connect", &SocketConnection::Connect)
      .Method("Disconnect", &SocketConnection::Disconnect)
      .Method("InitConnection", &SocketConnection::InitConnection);
}
