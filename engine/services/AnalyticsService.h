#pragma once
// Stand-in for the phone analytics service: events are appended, one JSON object a line, to
// analytics.jsonl in the data folder. The dependency check is asynchronous and scriptable.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string ToString(DependencyStatus status);

using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  static constexpr const char* EventLogin = "login";

  // Completes on a worker with the scripted status (Available unless changed).
  static Task<DependencyStatus> CheckAndFixDependenciesAsync();
  // Safe from any thread.
  static void LogEvent(const std::string& name, const AnalyticsParams& params = {});

  static std::string LogPath();  // <data folder>/analytics.jsonl

  // Tests: the status the next checks report, and a check that throws when it is started.
  static void SetDependencyStatus(DependencyStatus status);
  static void SetCheckThrows(bool on);
  static void Reset();
};

}  // namespace engine
