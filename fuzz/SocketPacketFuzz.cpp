// What a socket.io server sends: the Engine.IO open packet, the socket.io packet header and the
// payloads of event packets, decoded as the client decodes them.
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/net/SocketIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string text(fuzz::Text(data, size));
  engine::DefaultSocketJsonEncoder encoder;
  try {
    engine::SocketArgs args = encoder.Decode(text);  // a payload that is not an array throws
    (void)encoder.Encode(args);
  } catch (const std::exception&) {
  }
  engine::SocketPacket packet = engine::SocketPacket::Parse(text);
  if (!text.empty() && (packet.type != text[0] || packet.data.size() >= text.size())) __builtin_trap();
  try {
    auto open = engine::EngineOpenPacket::Parse(text);  // not an object, or fields of the wrong type: throws
    if (open.pingInterval.count() < 1 || open.pingInterval.count() > 600000) __builtin_trap();
  } catch (const std::exception&) {
  }
  return 0;
}
