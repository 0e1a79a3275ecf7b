#include "engine/services/AttributionService.h"

#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/io/SystemInfo.h"

namespace engine {

namespace {

std::atomic<bool> started{false};
std::atomic<bool> adidAvailable{true};
std::mutex fileMutex;
std::mutex adidMutex;
std::vector<std::function<void(std::optional<std::string>)>> adidWaiting;

nlohmann::ordered_json ParametersJson(const AttributionParameters& params) {
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  for (const auto& [k, v] : params) o[k] = v;
  return o;
}

std::optional<std::string> Adid() {
  if (!adidAvailable.load()) return std::nullopt;
  // Its own id, apart from the app's device id, from the same machine id.
  std::string id = SystemInfo::DeviceIdFrom("/etc/machine-id", Application::identifier() + ".attribution");
  if (id == SystemInfo::kUnsupported) return std::nullopt;
  return id;
}

void Answer(std::function<void(std::optional<std::string>)> done) {
  if (!done) return;
  MainThread::Post([done = std::move(done)] { done(Adid()); });
}

void Append(const nlohmann::ordered_json& record) {
  std::string text = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::lock_guard lock(fileMutex);
  File::AppendLine(AttributionService::LogPath(), text);  // no data folder: the record is lost
}

}  // namespace

std::string AttributionService::LogPath() { return Application::persistentDataPath() + "/attribution.jsonl"; }

void AddAttributionParameter(AttributionParameters& params, const std::string& key, const std::string& value) {
  for (auto& [k, v] : params)
    if (k == key) {
      v = value;
      return;
    }
  params.emplace_back(key, value);
}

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
  std::vector<std::function<void(std::optional<std::string>)>> waiting;
  {
    std::lock_guard lock(adidMutex);
    waiting.swap(adidWaiting);
  }
  for (auto& done : waiting) Answer(std::move(done));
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
  if (!revenue.callbackParameters.empty()) r["callbackParameters"] = ParametersJson(revenue.callbackParameters);
  Append(r);
}

void AttributionService::TrackEvent(const AttributionEvent& event) {
  if (!started.load()) return;
  nlohmann::ordered_json r;
  r["record"] = "event";
  r["time"] = Time::UtcNowMillis();
  r["token"] = event.token;
  r["callbackParameters"] = ParametersJson(event.callbackParameters);
  if (event.revenue) {
    r["revenue"] = *event.revenue;
    r["currency"] = event.currency;
  }
  Append(r);
}

void AttributionService::GetAdid(std::function<void(std::optional<std::string>)> done) {
  {
    std::lock_guard lock(adidMutex);
    if (!started.load()) {
      adidWaiting.push_back(std::move(done));
      return;
    }
  }
  Answer(std::move(done));
}

void AttributionService::SetAdidAvailable(bool on) { adidAvailable = on; }

void AttributionService::Reset() {
  started = false;
  adidAvailable = true;
  std::lock_guard lock(adidMutex);
  adidWaiting.clear();
}

}  // namespace engine
