#include "engine/services/AnalyticsService.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"

namespace engine {

namespace {
std::atomic<DependencyStatus> scriptedStatus{DependencyStatus::Available};
std::atomic<bool> checkThrows{false};
std::mutex fileMutex;
}  // namespace

std::string ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

Task<DependencyStatus> AnalyticsService::CheckAndFixDependenciesAsync() {
  if (checkThrows.load()) throw std::runtime_error("analytics dependency check could not start");
  DependencyStatus status = scriptedStatus.load();
  return Task<DependencyStatus>::Run([status] { return status; });
}

std::string AnalyticsService::LogPath() { return Application::persistentDataPath() + "/analytics.jsonl"; }

void AnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["event"] = name;
  line["time"] = Time::UtcNowMillis();
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) std::visit([&, k = key](const auto& v) { p[k] = v; }, value);
  line["params"] = std::move(p);
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::lock_guard lock(fileMutex);
  // No data folder: the event is lost, as with an offline phone service.
  File::AppendLine(LogPath(), text);
}

void AnalyticsService::SetDependencyStatus(DependencyStatus status) { scriptedStatus = status; }
void AnalyticsService::SetCheckThrows(bool on) { checkThrows = on; }

void AnalyticsService::Reset() {
  scriptedStatus = DependencyStatus::Available;
  checkThrows = false;
}

}  // namespace engine
