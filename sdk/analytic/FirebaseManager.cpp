/*
 * Starts analytics, then fetches remote configuration in a chain of asynchronous steps that ends
 * with a new RemoteConfig record and a call to the registered handlers. A successful dependency
 * check opens the way for Log, sends the login event and begins the fetch. LoadRemoteConfig
 * replaces the shared record only once the new one has decoded completely. The typed getters read
 * the service directly, not that record, and return the caller's default for values they cannot
 * read.
 */
#include "sdk/analytic/FirebaseManager.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Task.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RemoteConfigService.h"
#include "sdk/RemoteConfig.h"

namespace Orvane {

using engine::AnalyticsService;
using engine::DependencyStatus;
using engine::RemoteConfigService;
using engine::Task;

void FirebaseManager::Init() { _InitFirebase(); }

void FirebaseManager::_InitFirebase() {
  engine::Debug::Log("FirebaseManager Init");
  // Covers only starting the check; a failure of the check itself appears at Result in the
  // continuation, which has its own handler.
  try {
    AnalyticsService::CheckAndFixDependenciesAsync().ContinueWith([](Task<DependencyStatus> task) {
      DependencyStatus status;
      try {
        status = task.Result();
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        // The flag stays false, so Log remains silent and no remote configuration is fetched.
        return;
      }
      const std::string name = engine::ToString(status);
      engine::Debug::Log("InitFirebase Success: " + name);
      if (status != DependencyStatus::Available) {
        firebaseInitialized = false;
        engine::Debug::Log("Could not resolve all Firebase dependencies: " + name);
        return;
      }
      firebaseInitialized = true;
      EventLogin();
      InitRemoteConfig();
    });
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void FirebaseManager::EventLogin() { AnalyticsService::LogEvent(AnalyticsService::EventLogin); }

void FirebaseManager::Log(const std::string& key) {
  // Events logged before start-up has finished are dropped, not queued.
  if (!firebaseInitialized) return;
  AnalyticsService::LogEvent(key, {{"success", int64_t{1}}});
}

void FirebaseManager::InitRemoteConfig() {
  engine::Debug::Log("InitRemoteConfig");
  FetchDataAsync();
}

void FirebaseManager::FetchDataAsync() {
  engine::Debug::Log("Firebase Fetching Data...");
  engine::RemoteConfigSettings settings;
  settings.fetchTimeoutInMilliseconds = FETCH_TIMEOUT_MS;
  settings.minimumFetchIntervalInMilliseconds = MINIMUM_FETCH_INTERVAL_MS;
  // Each step goes on whatever the previous one gave: the load reads the values that are active.
  RemoteConfigService::SetConfigSettingsAsync(settings).ContinueWith([](Task<void>) {
    RemoteConfigService::SetDefaultsAsync({}).ContinueWith([](Task<void>) {
      // The last step moves to the main thread, because the load replaces the record that game
      // code reads and calls the handlers.
      RemoteConfigService::FetchAndActivateAsync().ContinueOnMainThread([](Task<bool>) { LoadRemoteConfig(); });
    });
  });
}

void FirebaseManager::LoadRemoteConfig() {
  engine::Debug::Log("LoadRemoteConfig");
  // Built aside, so a failure in parsing or decoding cannot leave a half-filled record in use.
  std::shared_ptr<RemoteConfig> loaded;
  try {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The keys are distinct: appended, as a lookup per key would make the load quadratic.
    auto& members = values.get_ref<nlohmann::ordered_json::object_t&>();
    for (const auto& key : RemoteConfigService::Keys())
      members.emplace_back(key, RemoteConfigService::GetValue(key).value_or(""));
    loaded = RemoteConfig::FromRemoteValues(values.dump(2));
    loaded->DecodeData();
  } catch (const std::exception& e) {
    // The whole fetch is discarded; the current record stays.
    engine::Debug::LogError(std::string("LoadRemoteConfig failed: ") + e.what());
    return;
  }
  // Published before the handlers run, so they read the new values.
  RemoteConfig::CONFIG = loaded;
  engine::Debug::Log("LoadRemoteConfig Complete: " + RemoteConfig::CONFIG->ToJson());
  // Handlers must not add to or remove from this list while they run, as that would invalidate the
  // loop's iterators.
  for (const auto& handler : eventRemoteConfigLoaded)
    if (handler) handler();
}

std::string FirebaseManager::GetStringValueConfig(const std::string& key, const std::string& def) {
  try {
    auto v = RemoteConfigService::GetValue(key);
    // An empty remote text counts as unset and gives def. The defaultConfig table is consulted
    // only when the service read throws.
    if (v && !v->empty()) return *v;
    return def;
  } catch (const std::exception&) {
    try {
      if (auto it = defaultConfig.find(key); it != defaultConfig.end()) return it->second;
      return def;
    } catch (const std::exception& e) {
      engine::Debug::LogError(e.what());
      return def;
    }
  }
}

int32_t FirebaseManager::GetIntValueConfig(const std::string& key, int32_t def) {
  auto v = RemoteConfigService::GetValue(key);
  if (!v) return def;
  int64_t out = 0;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  // The whole text has to be a number: "12" gives 12, while "12abc", " 12", "+12" and an empty
  // text give def. A number beyond 64 bits also gives def.
  if (v->empty() || ec != std::errc() || p != v->data() + v->size()) return def;
  // For example, 4294967297 is 2^32 + 1 and comes back as 1.
  return static_cast<int32_t>(out);  // truncated to 32 bits, as the service's long value is
}

bool FirebaseManager::GetBoolValueConfig(const std::string& key, bool def) {
  auto v = RemoteConfigService::GetValue(key);
  if (!v) return def;
  std::string t = *v;
  // The cast to unsigned char is needed because tolower is undefined for negative char values,
  // which non-ASCII bytes can be.
  for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
  // An empty value means false here, unlike in the other getters, where it gives def. Unknown
  // words such as "maybe" give def.
  if (t == "false" || t == "0" || t == "no" || t == "off" || t.empty()) return false;
  return def;
}

float FirebaseManager::GetFloatValueConfig(const std::string& key, float def) {
  auto v = RemoteConfigService::GetValue(key);
  if (!v) return def;
  double out = 0;
  // Parsing ignores the device's locale, so the decimal separator is always a point: "1.5" is read
  // and "1,5" gives def.
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  if (v->empty() || ec != std::errc() || p != v->data() + v->size()) return def;
  return static_cast<float>(out);
}

}  // namespace Orvane
