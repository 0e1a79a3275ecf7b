#pragma once
// Learns which local address the system would use to reach a peer: connecting a UDP socket picks
// the route and the local end point without sending a datagram.
#include <cstdint>
#include <string>

namespace engine {

class UdpProbe {
 public:
  // Dotted-decimal IPv4 address of the local end of a UDP socket connected to `address`:`port`.
  // Throws std::system_error (or std::invalid_argument for a bad address) on failure.
  static std::string LocalAddress(const std::string& address, uint16_t port);
  // The same towards the probe target below.
  static std::string LocalAddress();

  // Any routable IPv4 address serves; tests point it at 127.0.0.1.
  static void SetProbeTarget(std::string address, uint16_t port);
  static std::string probeAddress();
  static uint16_t probePort();
};

}  // namespace engine
