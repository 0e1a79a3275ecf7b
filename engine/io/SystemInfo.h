#pragma once
// Facts about the device.
#include <string>

namespace engine {

class SystemInfo {
 public:
  // A stable per-device id for this app: a keyed hash (HMAC-SHA-256, keyed by the machine id)
  // of the app identifier, as 32 lowercase hex digits, so the raw machine id never leaves the
  // device. "n/a" when /etc/machine-id cannot be read.
  static std::string deviceUniqueIdentifier();
  // The same from a given machine-id file and app identifier (tests).
  static std::string DeviceIdFrom(const std::string& machineIdPath, const std::string& appIdentifier);
  static constexpr const char* kUnsupported = "n/a";
};

}  // namespace engine
