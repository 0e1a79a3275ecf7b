#pragma once
// Developer data server: serves the store's data classes over HTTP while a game is developed.
// GET /ClassName answers the class's stored object as JSON; POST /ClassName with a JSON body
// saves it as the class's current object. Requests are answered one at a time on the main thread.
//
// It accepts writes from anyone who can reach the port, so it serves only in developer builds
// (--dev); otherwise it logs once and stays idle.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/GUI.h"

namespace engine {
class HttpListener;
struct HttpListenerRequest;
}  // namespace engine

namespace Quarrow {

class BaseDataStreamServer : public engine::Component {
 public:
  static constexpr uint16_t PORT = 8282;
  // Bodies larger than this are answered "Error" unread.
  static constexpr size_t kMaxBodyBytes = 1 << 20;

  // Settings, read at start: the port (0 picks a free one) and the address to bind.
  int port = PORT;
  std::string bindAddress = "0.0.0.0";

  BaseDataStreamServer();
  ~BaseDataStreamServer() override;

  void Start() override;
  void OnGUI() override;
  void OnDestroy() override;

  // Starts the request loop; returns at its first wait.
  void HandleIncomingConnections();

  // The port actually listened on, 0 when not listening.
  int listeningPort() const;
  const std::optional<std::string>& serverInfoText() const { return serverInfo; }

  // The reply to one request (main thread).
  static std::string Reply(const std::map<std::string, const engine::TypeInfo*>& types,
                           const engine::HttpListenerRequest& request);

 private:
  struct Loop;
  static void WaitNext(const std::shared_ptr<Loop>& loop);
  static void EndLoop(const std::shared_ptr<Loop>& loop);

  engine::GUIStyle textStyle;
  std::optional<std::string> serverInfo;
  std::shared_ptr<Loop> loop;  // shared with the pending request: it outlives this component
};

}  // namespace Quarrow
