#pragma once
// A component that owns one socket.io connection to the SDK's socket server and binds message
// classes to socket events: a class carrying EventIO is sent under its event name, and a public
// handler whose parameter is such a class (or ConnectionEvents) is attached through the type
// registry, the payload read with the general JSON serializer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "engine/net/SocketIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/PairValue.h"

// The socket event name of a message class (or of a handler method).
struct EventIO : engine::Attribute {
  std::string Name;
  explicit EventIO(std::string name) : Name(std::move(name)) {}
};

enum class ConnectionEvents : int32_t { Connected = 0, Disconnected = 1, Error = 2 };
constexpr auto EnumEntries(ConnectionEvents*) {
  return std::array{engine::EnumEntry{"Connected", ConnectionEvents::Connected},
                    engine::EnumEntry{"Disconnected", ConnectionEvents::Disconnected},
                    engine::EnumEntry{"Error", ConnectionEvents::Error}};
}

// One callback attached by Register: its event name (absent for a connection event), the
// connection event type, and the client's handle of the attached callback.
struct CallbackInfo {
  std::optional<std::string> Event;
  engine::SocketEventType EventType = engine::SocketEventType::Connect;
  int Callback = 0;
  CallbackInfo(std::string ev, int callback) : Event(std::move(ev)), Callback(callback) {}
  CallbackInfo(engine::SocketEventType ev, int callback) : EventType(ev), Callback(callback) {}
};

// One event kept for the offline list of the session logger.
struct EventCache {
  std::string eventName;
  std::optional<Orvane::Pairs> parameters;
  EventCache(std::string eventName, std::optional<Orvane::Pairs> parameters)
      : eventName(std::move(eventName)), parameters(std::move(parameters)) {}
};

// The client's packet encoder: JSON arrays through the general JSON serializer.
class JsonEncoder : public engine::ISocketJsonEncoder {
 public:
  engine::SocketArgs Decode(const std::string& json) override;
  std::string Encode(const engine::SocketArgs& items) override;
};

class SocketConnection : public engine::Component {
 public:
  static constexpr const char* URL_ENV = "PETHEIST_SOCKET_URL";
  static constexpr int PORT = 8888;
  static constexpr const char* PATH = "/socket.io/";

  std::unique_ptr<engine::SocketManager> socketManager;
  // Extra query parameters of every handshake; holds "session" after the first connection.
  std::shared_ptr<engine::SocketQuery> headers = std::make_shared<engine::SocketQuery>();
  std::string serverAddress = DefaultServerAddress();
  bool autoConnect = true;
  bool connect = false;
  std::map<const void*, std::vector<CallbackInfo>> callbacks;
  bool quitting = false;
  bool isConnected = false;

  // PETHEIST_SOCKET_URL when set, else http://<socketHost>:8888/socket.io/ from the
  // configuration record; empty (no connection) when the host is not a plain host name.
  static std::string DefaultServerAddress();

  engine::SocketManager* SocketManager() const { return socketManager.get(); }
  bool IsConnected() const { return isConnected; }

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  virtual void OnServerConnect(const engine::SocketArgs& args);
  virtual void OnError(const engine::SocketArgs& args);
  virtual void OnServerDisconnect(const engine::SocketArgs& args);
  virtual void OnReconnect(const engine::SocketArgs& args);

  void InitConnection();
  // Opens the connection once per component (also not again after Disconnect).
  void Connect();
  void Disconnect();

  // Attaches the handlers of `obj` (once); UnRegister detaches them. The connection outlives
  // scene loads: the handlers of an engine object are skipped once it is destroyed.
  template <class T>
  void Register(T& obj) {
    std::shared_ptr<engine::Lifeline> life;
    if constexpr (std::is_polymorphic_v<T>)
      if (auto* object = dynamic_cast<engine::Object*>(&obj)) life = object->lifeline();
    Register(engine::HandleOf(obj), std::move(life));
  }
  template <class T>
  void UnRegister(T& obj) {
    UnRegister(engine::HandleOf(obj));
  }
  void Register(engine::ObjectHandle obj, std::shared_ptr<engine::Lifeline> life = nullptr);
  void UnRegister(engine::ObjectHandle obj);

  // Emits obj under its class's EventIO name ("Emit unknown event: " + class name without one).
  template <class T>
  void Send(const T& obj) {
    if (!socketManager) return;
    const engine::TypeInfo& type = engine::TypeOf<T>();
    if (const EventIO* io = type.template GetAttribute<EventIO>()) {
      socketManager->Emit(io->Name, engine::JsonConvert::ToValue(obj));
      return;
    }
    engine::Debug::Log("Emit unknown event: " + type.fullName());
  }
  template <class T>
  void Send(const std::string& eventName, const T& obj) {
    if (!socketManager) return;
    socketManager->Emit(eventName, engine::JsonConvert::ToValue(obj));
  }

  static void Describe(engine::TypeBuilder<SocketConnection>& t);

 private:
  void AddCallback(const void* obj, std::string ev, int callback);
  void AddCallback(const void* obj, engine::SocketEventType ev, int callback);
  void DetachAll();
};
