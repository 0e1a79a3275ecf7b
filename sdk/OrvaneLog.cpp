#include "sdk/OrvaneLog.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/Http.h"
#include "engine/text/NumberText.h"
#include "sdk/AppUtils.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/OrvaneSdk.h"

namespace Orvane {

void ParamMap::Set(const std::string& key, PairValue value) {
  for (auto& item : items_)
    if (item.first == key) {
      item.second = std::move(value);
      return;
    }
  items_.emplace_back(key, std::move(value));
}

ParamMap ParamMap::FromPairs(const Pairs& keyValues) {
  ParamMap map;
  // An odd trailing key has no value and is left out.
  for (size_t i = 0; i + 1 < keyValues.size(); i += 2) map.Set(keyValues[i].ToText(), keyValues[i + 1]);
  return map;
}

}  // namespace Orvane

using Orvane::PairValue;

namespace {

std::string Num(int32_t v) { return engine::text::ToText(v); }
std::string Num(int64_t v) { return engine::text::ToText(v); }
std::string Num(float v) { return engine::text::ToText(v, *engine::Culture::Current()); }
std::string Num(double v) { return engine::text::ToText(v, *engine::Culture::Current()); }
std::string Num(bool v) { return v ? "True" : "False"; }
std::string Num(const std::string& v) { return engine::Http::EscapeURL(v); }

template <class T>
std::string Join(const char* prefix, const std::vector<T>& items) {
  std::string out = prefix;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ';';
    out += Num(static_cast<T>(items[i]));
  }
  return out;
}

bool IsHttpsBase(const std::string& url) {
  auto parsed = engine::HttpUrl::Parse(url);
  return parsed && parsed->scheme == "https" && !parsed->host.empty();
}

std::string StripSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

std::string OrvaneLog::ConvertValue(const PairValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return "";
        else if constexpr (std::is_same_v<V, int32_t>) return "_i" + Num(v);
        else if constexpr (std::is_same_v<V, float>) return "_f" + Num(v);
        else if constexpr (std::is_same_v<V, bool>) return "_b" + Num(v);
        else if constexpr (std::is_same_v<V, int64_t>) return "_l" + Num(v);
        else if constexpr (std::is_same_v<V, double>) return "_d" + Num(v);
        else if constexpr (std::is_same_v<V, std::vector<int32_t>>) return Join("_I", v);
        else if constexpr (std::is_same_v<V, std::vector<float>>) return Join("_F", v);
        else if constexpr (std::is_same_v<V, std::vector<bool>>) return Join("_B", v);
        else if constexpr (std::is_same_v<V, std::vector<int64_t>>) return Join("_L", v);
        else if constexpr (std::is_same_v<V, std::vector<double>>) return Join("_D", v);
        else if constexpr (std::is_same_v<V, std::vector<std::string>>) return Join("_S", v);
        else if constexpr (std::is_same_v<V, PairValue::Plain>) return engine::Http::EscapeURL(v.text);
        else return engine::Http::EscapeURL(v);
      },
      value.value());
}

std::optional<std::string> OrvaneLog::BuildParams(const Orvane::ParamMap* parameters) {
  if (!parameters || parameters->empty()) return std::nullopt;
  std::string out;
  for (const auto& [key, value] : parameters->items()) {
    if (!out.empty()) out += '&';
    out += key;
    out += '=';
    out += ConvertValue(value);
  }
  return out;
}

std::string OrvaneLog::BuildUrl(const std::string& base, const std::string& path, const Orvane::ParamMap* parameters) {
  std::string url = base + "/" + path;
  if (auto q = BuildParams(parameters)) url += "?" + *q;
  return url;
}

std::string OrvaneLog::ConfiguredBaseUrl() {
  if (const char* env = std::getenv(URL_ENV); env && *env) {
    std::string url = StripSlash(env);
    if (IsHttpsBase(url)) return url;
    engine::Debug::LogError(std::string(URL_ENV) + " must be an https URL; the event log is off");
    return "";
  }
  const std::string& host = Orvane::OrvaneConfig::CONFIG().eventLogHost;
  if (host.empty()) return "";
  if (!Orvane::OrvaneConfig::IsPlainHost(host)) {
    engine::Debug::LogError("eventLogHost is not a host name; the event log is off");
    return "";
  }
  return "https://" + host + ":" + std::to_string(PORT) + BASE_PATH;
}

void OrvaneLog::Init() {
  auto* go = engine::GameObject::Create("OrvaneLog");
  go->AddComponent<OrvaneLog>();
}

void OrvaneLog::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  platform = 4;
  clientId = engine::PlayerPrefs::GetString(CLIENT_ID, "");
  // The id goes into every request path: one that is not of the generated form is replaced.
  if (!IsClientId(*clientId)) {
    if (!clientId->empty()) engine::Debug::LogWarning("Orvane log: the stored client id is malformed; a new one is made");
    clientId = NewClientId();
    engine::PlayerPrefs::SetString(CLIENT_ID, *clientId);
  }
  appToken = Orvane::OrvaneConfig::CONFIG().appToken;
  appVersion = GetAppVersion();
  baseUrl = ConfiguredBaseUrl();
  if (baseUrl.empty()) {
    engine::Debug::Log("Orvane log: no event-log host configured, events are not sent");
    return;
  }
  if (autoStart) SessionStart();
}

int32_t OrvaneLog::GetAppVersion() {
  std::optional<std::string> text = Orvane::AppUtils::versionTextOverride
                                        ? *Orvane::AppUtils::versionTextOverride
                                        : std::optional<std::string>(engine::Application::version());
  return Orvane::AppUtils::ComputeVersionCode(text, Orvane::OrvaneSdk::abTestId).value_or(1);
}

bool OrvaneLog::IsClientId(const std::string& id) {
  if (id.size() != static_cast<size_t>(CLIENT_ID_LENGTH)) return false;
  const std::string_view chars = CHARS;
  for (char c : id)
    if (chars.find(c) == std::string_view::npos) return false;
  return true;
}

std::string OrvaneLog::NewClientId() {
  std::string id;
  id.reserve(CLIENT_ID_LENGTH);
  const std::string chars = CHARS;
  for (int i = 0; i < CLIENT_ID_LENGTH; ++i) id += chars[engine::Random::Range(0, static_cast<int>(chars.size()))];
  return id;
}

void OrvaneLog::DebugLine(const std::string& text) const {
  if (Debugging()) engine::Debug::Log(text);
}

void OrvaneLog::DelayCall(int32_t seconds, std::function<void()> action) {
  // Game time, so the wait follows the time scale; cancelled with the object.
  engine::DelayedCall(this, static_cast<float>(seconds), std::move(action), /*ignoreTimeScale=*/false);
}

void OrvaneLog::Get(const std::string& relative, std::function<void(std::optional<std::string>)> done) {
  std::string url = baseUrl + "/" + relative;
  DebugLine(url);
  engine::HttpRequest request;
  request.url = url;
  request.connectTimeout = connectTimeout;
  request.readTimeout = readTimeout;
  request.deadline = connectTimeout + readTimeout;  // a server trickling bytes is cut off too
  request.maxRedirects = 0;  // the protocol redirects through its own replies
  engine::Ref<OrvaneLog> self(this);
  engine::Http::SendAsync(std::move(request), [self, done = std::move(done)](const engine::HttpResponse& response) {
    if (!self) return;  // the client is gone with its object
    std::optional<std::string> body;
    if (response.succeeded()) {
      body = response.body;
      self->DebugLine(engine::Excerpt(response.body));
    }
    if (!done) return;
    // A handler that throws is logged and not called again.
    try {
      done(std::move(body));
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  });
}

void OrvaneLog::SessionStart() {
  if (sessionId || baseUrl.empty()) return;
  std::string relative = "session_start/" + engine::Http::EscapeURL(appToken) + "/" + *clientId + "?version=_i" + std::to_string(appVersion) +
                         "&platform=_i" + std::to_string(platform);
  Get(relative, [this](std::optional<std::string> body) {
    OnSessionReply(body ? Parse<Orvane::SessionStartResponse>(*body) : std::nullopt);
  });
}

void OrvaneLog::OnSessionReply(std::optional<Orvane::SessionStartResponse> reply) {
  auto retryLater = [this] {
    redirectsInARow_ = 0;
    DelayCall(SESSION_START_RETRY_TIME, [this] { SessionStart(); });
  };
  if (!reply) return retryLater();
  switch (reply->status) {
    case Orvane::SessionStartResponse::STATUS_DISABLE_LOG:
      DisableLog();
      return;
    case Orvane::SessionStartResponse::STATUS_REDIRECT: {
      std::string target = StripSlash(reply->baseUrl);
      if (!IsHttpsBase(target) || redirectsInARow_ >= MAX_SESSION_REDIRECTS) {
        engine::Debug::LogWarning("Orvane log: redirect refused");
        return retryLater();
      }
      ++redirectsInARow_;
      baseUrl = target;
      SessionStart();
      return;
    }
    case Orvane::SessionStartResponse::STATUS_OK:
      if (reply->sessionId.empty()) return retryLater();
      redirectsInARow_ = 0;
      sessionId = reply->sessionId;
      DebugLine("sessionId: " + *sessionId);
      ProcessPending();
      return;
    default:
      return retryLater();
  }
}

void OrvaneLog::DisableLog() {
  disableLog = true;
  engine::Debug::Log("Orvane log disabled");
}

void OrvaneLog::Log(const std::string& eventName, const Orvane::Pairs& keyValues) {
  OrvaneLog* self = Instance.get();
  if (!self || self->disableLog) return;
  self->_Log(eventName, keyValues);
}

void OrvaneLog::SetProperties(const Orvane::Pairs& keyValues) {
  if (OrvaneLog* self = Instance.get()) self->_SetProperties(keyValues);
}

void OrvaneLog::_Log(const std::string& eventName, const Orvane::Pairs& keyValues) {
  auto map = Orvane::ParamMap::FromPairs(keyValues);
  std::string relative =
      "log/" + engine::Http::EscapeURL(appToken) + "/" + *clientId + "/" + engine::Http::EscapeURL(eventName);
  if (auto q = BuildParams(&map)) relative += "?" + *q;
  SendOrQueue(relative, true);
}

void OrvaneLog::_SetProperties(const Orvane::Pairs& keyValues) {
  auto map = Orvane::ParamMap::FromPairs(keyValues);
  std::string relative = "set/" + engine::Http::EscapeURL(appToken) + "/" + *clientId;
  if (auto q = BuildParams(&map)) relative += "?" + *q;
  SendOrQueue(relative, false);
}

void OrvaneLog::SendOrQueue(const std::string& relative, bool actOnDisable) {
  // Offline build: nothing is sent and nothing piles up.
  if (baseUrl.empty()) return;
  if (!sessionId) {
    DebugLine("add queue: " + baseUrl + "/" + relative);
    pendingRequests.emplace_back(relative, 0);
    return;
  }
  Get(relative, [this, relative, actOnDisable](std::optional<std::string> body) {
    // A reply that does not parse counts as no reply.
    auto reply = body ? Parse<Orvane::Response>(*body) : std::nullopt;
    if (!reply) {
      pendingRequests.emplace_back(relative, 1);
      ProcessPending();
      return;
    }
    if (actOnDisable && reply->status == Orvane::SessionStartResponse::STATUS_DISABLE_LOG) DisableLog();
  });
}

void OrvaneLog::ProcessPending() {
  if (processPending || disableLog) return;
  DebugLine("queue: " + std::to_string(pendingRequests.size()));
  if (pendingRequests.empty()) return;
  Orvane::UrlEntry entry = std::move(pendingRequests.front());
  pendingRequests.pop_front();
  processPending = true;
  Get(entry.url, [this, entry](std::optional<std::string> body) mutable {
    processPending = false;
    auto reply = body ? Parse<Orvane::Response>(*body) : std::nullopt;
    if (!reply) {
      entry.retryCount += 1;
      if (entry.retryCount <= MAX_LOG_RETRIES) {
        pendingRequests.push_front(std::move(entry));
        DelayCall(LOG_RETRY_TIME, [this] { ProcessPending(); });
      } else {
        DebugLine("discard log: " + baseUrl + "/" + entry.url);
        ProcessPending();
      }
      return;
    }
    if (reply->status == Orvane::SessionStartResponse::STATUS_DISABLE_LOG) {
      DisableLog();
      return;
    }
    ProcessPending();
  });
}
