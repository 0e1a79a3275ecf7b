/*
 * Finds the machine's own IPv4 address by connecting a datagram socket and reading back the name
 * the kernel gave it. LocalAddress() copies the process-wide target under its mutex and hands the
 * copy to the two-argument overload, so the lock is released before any system call. The setter
 * and getters share that mutex.
 */
#include "engine/net/UdpProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

struct Target {
  std::mutex mutex;
  std::string address = "8.8.8.8";
  uint16_t port = 65530;
};

// Built on first use, with thread-safe initialisation, so it also works when called from another
// file's static initialiser.
Target& T() {
  static Target t;
  return t;
}

// Closes the socket on every way out of LocalAddress, including the throws; a negative descriptor
// is left alone.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string UdpProbe::LocalAddress(const std::string& address, uint16_t port) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  // inet_pton takes only dotted-decimal text, so a host name throws instead of being resolved.
  if (::inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1)
    throw std::invalid_argument("not an IPv4 address: " + address);
  Fd s{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
  if (s.fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
  if (::connect(s.fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0)
    throw std::system_error(errno, std::generic_category(), "connect " + address);
  sockaddr_in local{};
  socklen_t len = sizeof local;
  if (::getsockname(s.fd, reinterpret_cast<sockaddr*>(&local), &len) != 0)
    throw std::system_error(errno, std::generic_category(), "getsockname");
  char text[INET_ADDRSTRLEN] = {};
  if (!::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text))
    throw std::system_error(errno, std::generic_category(), "inet_ntop");
  return text;
}

std::string UdpProbe::LocalAddress() {
  std::string address;
  uint16_t port;
  {
    std::lock_guard lock(T().mutex);
    address = T().address;
    port = T().port;
  }
  return LocalAddress(address, port);
}

void UdpProbe::SetProbeTarget(std::string address, uint16_t port) {
  std::lock_guard lock(T().mutex);
  T().address = std::move(address);
  T().port = port;
}

std::string UdpProbe::probeAddress() {
  std::lock_guard lock(T().mutex);
  return T().address;
}

uint16_t UdpProbe::probePort() {
  std::lock_guard lock(T().mutex);
  return T().port;
}

}  // namespace engine
