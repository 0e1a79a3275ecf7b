#include "engine/io/SystemInfo.h"

#include "engine/core/Application.h"
#include "engine/crypto/Crypto.h"
#include "engine/io/File.h"

namespace engine {

std::string SystemInfo::DeviceIdFrom(const std::string& machineIdPath, const std::string& appIdentifier) {
  auto text = File::ReadAllBytes(machineIdPath);
  if (!text) return kUnsupported;
  std::string id = *text;
  const char* ws = " \t\r\n";
  size_t b = id.find_first_not_of(ws), e = id.find_last_not_of(ws);
  if (b == std::string::npos) return kUnsupported;
  id = id.substr(b, e - b + 1);
  return crypto::ToHex(crypto::HmacSha256(id, appIdentifier)).substr(0, 32);
}

std::string SystemInfo::deviceUniqueIdentifier() {
  static const std::string id = DeviceIdFrom("/etc/machine-id", Application::identifier());
  return id;
}

}  // namespace engine
