#pragma once
// Client of the publisher's event-log server: a log session, events as HTTPS GETs, a queue for
// events before the session and for failed sends, and the server's switch that turns logging off.
//
// The base URL is https://<eventLogHost>:8181/log/v1 from the configuration record, or
// PETHEIST_EVENTLOG_URL (https only). With neither, the client sends nothing and keeps no queue.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"
#include "engine/reflect/Members.h"
#include "sdk/PairValue.h"

namespace Orvane {

// One queued request: path and query, relative to the base URL current when it is sent, so a
// redirect moves queued requests too.
struct UrlEntry {
  std::string url;
  int32_t retryCount = 0;
  UrlEntry(std::string url, int32_t retryCount) : url(std::move(url)), retryCount(retryCount) {}
};

struct Response {
  int32_t status = 0;
  std::string message;
  Response() = default;
  Response(int32_t status, std::string message) : status(status), message(std::move(message)) {}
  static constexpr auto Members() {
    return std::tuple{engine::Field("status", &Response::status), engine::Field("message", &Response::message)};
  }
};

struct SessionStartResponse : Response {
  static constexpr int32_t STATUS_OK = 0;
  static constexpr int32_t STATUS_REDIRECT = 1;
  static constexpr int32_t STATUS_DISABLE_LOG = 2;
  std::string sessionId;
  std::string baseUrl;
  static constexpr auto Members() {
    return std::tuple_cat(Response::Members(), std::tuple{engine::Field("sessionId", &SessionStartResponse::sessionId),
                                                          engine::Field("baseUrl", &SessionStartResponse::baseUrl)});
  }
};

template <class T>
struct GetPropertiesResponse : Response {
  std::optional<T> clientData;
  GetPropertiesResponse() = default;
  GetPropertiesResponse(int32_t status, std::string message) : Response(status, std::move(message)) {}
  static constexpr auto Members() {
    return std::tuple_cat(Response::Members(), std::tuple{engine::Field("clientData", &GetPropertiesResponse::clientData)});
  }
};

// Request parameters: a key given twice keeps its first position and its last value.
class ParamMap {
 public:
  void Set(const std::string& key, PairValue value);
  bool empty() const { return items_.empty(); }
  const std::vector<std::pair<std::string, PairValue>>& items() const { return items_; }
  static ParamMap FromPairs(const Pairs& keyValues);

 private:
  std::vector<std::pair<std::string, PairValue>> items_;
};

}  // namespace Orvane

class OrvaneLog : public engine::Component {
 public:
  static constexpr const char* CLIENT_ID = "OrvaneSdk.Log.clientId";
  static constexpr int32_t SESSION_START_RETRY_TIME = 30;
  static constexpr int32_t MAX_LOG_RETRIES = 5;
  static constexpr int32_t LOG_RETRY_TIME = 5;
  static constexpr const char* CHARS = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int32_t CLIENT_ID_LENGTH = 24;
  static constexpr const char* DEBUG_TOKEN = "gadu";
  static constexpr int32_t PORT = 8181;
  static constexpr const char* BASE_PATH = "/log/v1";
  static constexpr const char* URL_ENV = "PETHEIST_EVENTLOG_URL";
  // Every request is bounded; a time-out counts as a failure.
  static inline std::chrono::milliseconds connectTimeout{10000};
  static inline std::chrono::milliseconds readTimeout{15000};
  // Session redirects followed in a row before a redirect counts as a failed attempt.
  static constexpr int32_t MAX_SESSION_REDIRECTS = 5;

  std::string baseUrl;  // without a trailing "/"; empty: no event log
  std::optional<std::string> sessionId;
  std::optional<std::string> clientId;
  std::string appToken = DEBUG_TOKEN;
  int32_t appVersion = 1;
  int32_t platform = 0;
  bool autoStart = true;
  bool processPending = false;
  bool disableLog = false;
  std::deque<Orvane::UrlEntry> pendingRequests;

  static void Init();
  static void Log(const std::string& eventName, const Orvane::Pairs& keyValues = {});
  static void SetProperties(const Orvane::Pairs& keyValues);
  template <class T>
  static void GetProperties(std::function<void(std::optional<Orvane::GetPropertiesResponse<T>>)> done,
                            const std::vector<std::string>& keys);

  // The live component (tests and the developer panel read its state).
  static OrvaneLog* Current() { return Instance.get(); }

  int32_t GetAppVersion();
  // 24 characters of CHARS, the form NewClientId makes.
  static bool IsClientId(const std::string& id);
  std::string NewClientId();
  void SessionStart();
  void ProcessPending();

  static std::string BuildUrl(const std::string& baseUrl, const std::string& path, const Orvane::ParamMap* parameters);
  static std::optional<std::string> BuildParams(const Orvane::ParamMap* parameters);
  static std::string ConvertValue(const Orvane::PairValue& value);
  // The base URL from the environment or the configuration record; empty when there is none.
  static std::string ConfiguredBaseUrl();

  void Awake() override;

 private:
  static inline engine::Ref<OrvaneLog> Instance;

  bool Debugging() const { return appToken == DEBUG_TOKEN; }
  void DebugLine(const std::string& text) const;
  void _Log(const std::string& eventName, const Orvane::Pairs& keyValues);
  void _SetProperties(const Orvane::Pairs& keyValues);
  // Sends path + query now (with a session) or queues it (without one).
  void SendOrQueue(const std::string& relative, bool actOnDisable);
  void DelayCall(int32_t seconds, std::function<void()> action);
  // One GET of baseUrl + "/" + relative; `done` gets the reply body or nothing.
  void Get(const std::string& relative, std::function<void(std::optional<std::string>)> done);
  template <class T>
  static std::optional<T> Parse(const std::string& body);
  void OnSessionReply(std::optional<Orvane::SessionStartResponse> reply);
  void DisableLog();

  int32_t redirectsInARow_ = 0;
};

// ---- template members

template <class T>
std::optional<T> OrvaneLog::Parse(const std::string& body) {
  auto read = engine::JsonUtility::FromJson<T>(body);
  if (!read) {
    engine::Debug::LogException("Orvane log reply unreadable: " + read.error);
    return std::nullopt;
  }
  return std::move(read.value);
}

template <class T>
void OrvaneLog::GetProperties(std::function<void(std::optional<Orvane::GetPropertiesResponse<T>>)> done,
                              const std::vector<std::string>& keys) {
  OrvaneLog* self = Instance.get();
  if (!self) {
    if (done) done(std::nullopt);
    return;
  }
  if (!self->sessionId) {
    if (done) done(Orvane::GetPropertiesResponse<T>(1, "Session null. Call Start first"));
    return;
  }
  if (keys.empty()) {
    self->DebugLine("Empty keys. Ignore request!");
    return;
  }
  Orvane::ParamMap map;
  map.Set("keys", Orvane::PairValue(keys));
  std::string relative = "get/" + engine::Http::EscapeURL(self->appToken) + "/" + *self->clientId;
  if (auto q = BuildParams(&map)) relative += "?" + *q;
  self->Get(relative, [done](std::optional<std::string> body) {
    if (!done) return;
    done(body ? Parse<Orvane::GetPropertiesResponse<T>>(*body) : std::nullopt);
  });
}
