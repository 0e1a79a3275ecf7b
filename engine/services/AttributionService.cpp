#include "engine/services/AttributionService.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::atomic<bool> started{false};
std::mutex fileMutex;

void Append(const nlohmann::ordered_json& record) {
  std::string text = record.dump() + "\n";
  std::lock_guard lock(fileMutex);
  int fd = ::open(AttributionService::LogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t ignored = ::write(fd, text.data(), text.size());
  (void)ignored;
  ::close(fd);
}

}  // namespace

std::string AttributionService::LogPath() { return Application::persistentDataPath() + "/attribution.jsonl"; }

void AttributionService::Start(const AttributionConfig& config) {
  started = true;
  nlohmann::ordered_json r;
  r["record"] = "start";
  r["time"] = Time::UtcNowMillis();
  // The token identifies the app, not the user; it is no secret and is kept for inspection.
  r["appToken"] = config.appToken;
  r["environment"] = config.environment == AttributionEnvironment::Production ? "production" : "sandbox";
  r["logLevel"] = static_cast<int>(config.logLevel);
  Append(r);
}

bool AttributionService::IsStarted() { return started.load(); }

void AttributionService::TrackAdRevenue(const AttributionAdRevenue& revenue) {
  if (!started.load()) return;
  nlohmann::ordered_json r;
  r["record"] = "ad_revenue";
  r["time"] = Time::UtcNowMillis();
  r["source"] = revenue.source;
  r["revenue"] = revenue.revenue;
  r["currency"] = revenue.currency;
  r["adRevenueNetwork"] = revenue.adRevenueNetwork;
  r["adRevenueUnit"] = revenue.adRevenueUnit;
  r["adRevenuePlacement"] = revenue.adRevenuePlacement;
  Append(r);
}

void AttributionService::Reset() { started = false; }

}  // namespace engine
