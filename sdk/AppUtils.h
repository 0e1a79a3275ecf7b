#pragma once
// The SDK's clock and the app's version code.
#include <cstdint>
#include <optional>
#include <string>

namespace Orvane {

class AppUtils {
 public:
  // The cached version code; negative until computed.
  static inline int32_t appVersion = -1;

  static int64_t CurrentTimeMiliseconds();
  static int64_t CurrentTimeSeconds();
  // Version code of the app's version text; 1 (not cached) after an error line when malformed.
  static int32_t GetAppVersion();

  // The code for a given version text and A/B test id, or nothing after writing the error line.
  // Shared with the event log, which computes its own copy at creation.
  static std::optional<int32_t> ComputeVersionCode(const std::optional<std::string>& versionText, int32_t abTestId);
  // The same, raising the error (std::runtime_error) instead of logging it.
  static int32_t VersionCode(const std::optional<std::string>& versionText, int32_t abTestId);
  // Seconds since the first open (OrvaneSdk::timeFirstOpen).
  static int64_t TimeSinceFirstOpen();
  // The version text used by GetAppVersion; tests replace it, empty optional = the app's own.
  static inline std::optional<std::optional<std::string>> versionTextOverride;
};

}  // namespace Orvane
