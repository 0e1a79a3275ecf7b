#include "sdk/OrvaneSdk.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "sdk/AppUtils.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/OrvaneLog.h"
#include "engine/io/PlayerPrefs.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ServerLogger.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/analytic/AdjustManager.h"
#include "sdk/analytic/FirebaseManager.h"

namespace Orvane {

bool OrvaneSdk::startupCompleted_ = false;

std::string ToText(GameLoggerAdsType v) {
  switch (v) {
    case GameLoggerAdsType::INTERSTITIAL: return "INTERSTITIAL";
    case GameLoggerAdsType::REWARDED: return "REWARDED";
    case GameLoggerAdsType::REWARDED_INTER: return "REWARDED_INTER";
    case GameLoggerAdsType::OPEN_ADS: return "OPEN_ADS";
  }
  return std::to_string(static_cast<int>(v));
}

std::string ToText(GameLoggerAdsState v) {
  switch (v) {
    case GameLoggerAdsState::SHOW: return "SHOW";
    case GameLoggerAdsState::COMPLETE: return "COMPLETE";
    case GameLoggerAdsState::FAIL: return "FAIL";
  }
  return std::to_string(static_cast<int>(v));
}

std::string ToText(GameLoggerLevelPlayState v) {
  switch (v) {
    case GameLoggerLevelPlayState::PLAY: return "PLAY";
    case GameLoggerLevelPlayState::WIN: return "WIN";
    case GameLoggerLevelPlayState::LOSE: return "LOSE";
  }
  return std::to_string(static_cast<int>(v));
}

namespace {

std::optional<int64_t> ParseInt64(const std::string& text) {
  int64_t v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  auto [p, ec] = std::from_chars(first, last, v);
  if (text.empty() || ec != std::errc() || p != last) return std::nullopt;
  return v;
}

Pairs With(const Pairs& callerPairs, std::initializer_list<PairValue> own) {
  Pairs out;
  out.reserve(callerPairs.size() + own.size());
  out.insert(out.end(), callerPairs.begin(), callerPairs.end());
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

// Unscaled throttle shared in form by LogAds and LogPlay.
bool PassThrottle(float& lastTime) {
  float now = engine::Time::unscaledTime();
  if (now - lastTime < 0.3f) return false;
  lastTime = now;
  return true;
}

}  // namespace

void OrvaneSdk::InitOnStartup() {
  if (startupCompleted_) {
    engine::Debug::LogWarning("Orvane SDK already initialized");
    return;
  }
  engine::Debug::Log("Orvane SDK RuntimeInit");
  std::string stored = engine::PlayerPrefs::GetString(PREF_TIME_FIRST_OPEN, "0");
  auto parsed = ParseInt64(stored);
  if (!parsed) engine::Debug::LogError("Unreadable " + std::string(PREF_TIME_FIRST_OPEN) + " '" + stored + "': treated as a first launch");
  timeFirstOpen = parsed.value_or(0);
  if (timeFirstOpen == 0) {
    timeFirstOpen = AppUtils::CurrentTimeSeconds();
    engine::PlayerPrefs::SetString(PREF_TIME_FIRST_OPEN, std::to_string(timeFirstOpen));
  }
  countPlay = engine::PlayerPrefs::GetInt(PREF_COUNT_PLAY, 0);
  OrvaneConfig::Init();
  RemoteConfig::Init();
  OrvaneLog::Init();
  AdjustManager::Init();  // throws SdkConfigError on a missing token: the rest does not start
  FirebaseManager::Init();
  OrvaneAdsSdk::InitAds();
  isInitialized = true;
  startupCompleted_ = true;
}

bool OrvaneSdk::PassesGates() {
  if (!isInitialized) return false;
  if (RemoteConfig::CONFIG && !RemoteConfig::CONFIG->logEnable) return false;
  return true;
}

void OrvaneSdk::LogEvent(const std::string& eventName, const Pairs& keyValues) {
  if (!PassesGates()) return;
  OrvaneLog::Log("log_evt", With(keyValues, {"eventName", eventName, "countPlay", countPlay}));
}

void OrvaneSdk::LogPlay(GameLoggerLevelPlayState state, const Pairs& keyValues) {
  if (state == GameLoggerLevelPlayState::PLAY) {
    countPlay += 1;
    engine::PlayerPrefs::SetInt(PREF_COUNT_PLAY, countPlay);
  }
  if (!PassesGates() || !PassThrottle(lastTimeLogPlay)) return;
  OrvaneLog::Log("log_play", With(keyValues, {"countPlay", countPlay, "state", ToText(state)}));
}

void OrvaneSdk::LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                       const Pairs& keyValues) {
  if (!PassesGates() || !PassThrottle(lastTimeLogAds)) return;
  OrvaneLog::Log("log_ads", With(keyValues, {"type", ToText(adsType), "state", ToText(state), "placement", placement,
                                             "countPlay", countPlay}));
  if (adsType == GameLoggerAdsType::INTERSTITIAL && state == GameLoggerAdsState::SHOW)
    FirebaseManager::Log("ad_show_interstitial");
  else if (adsType == GameLoggerAdsType::REWARDED && state == GameLoggerAdsState::SHOW)
    FirebaseManager::Log("ad_show_rewarded");
  else if (adsType == GameLoggerAdsType::REWARDED && state == GameLoggerAdsState::COMPLETE)
    FirebaseManager::Log("ad_complete_rewarded");
}

void OrvaneSdk::LogIAP(double localizedPrice, const std::string& isoCurrencyCode, const std::string& productId) {
  if (!isInitialized) return;
  OrvaneLog::Log("log_iap", {"countPlay", countPlay, "localizedPrice", localizedPrice, "isoCurrencyCode",
                             isoCurrencyCode, "productId", productId});
}

void OrvaneSdk::UpdateUserInfo(const Pairs& keyValues) {
  ServerLogger* logger = ServerLogger::Instance();
  if (!isInitialized || !logger) return;
  logger->UpdateProperty(std::nullopt, keyValues);
}

// The shared pattern of the requests: absent at once without a started SDK and a session
// logger; otherwise a listener that stays attached (every later reply of the kind reaches it),
// then the request.
template <class Reply>
static bool ListenFor(engine::UnityEventT<const Reply&> ServerLogger::*event,
                      std::function<void(std::shared_ptr<Reply>)> callback) {
  ServerLogger* logger = ServerLogger::Instance();
  if (!OrvaneSdk::isInitialized || !logger) {
    if (callback) callback(nullptr);
    return false;
  }
  (logger->*event).AddListener([callback](const Reply& reply) {
    if (callback) callback(std::make_shared<Reply>(reply));
  });
  return true;
}

void OrvaneSdk::GetUserInfo(const std::optional<std::string>& userId, const std::vector<std::string>& keys,
                            std::function<void(std::shared_ptr<SCUserInfo>)> actionGetUserInfo) {
  if (ListenFor(&ServerLogger::OnUserInfo, std::move(actionGetUserInfo)))
    ServerLogger::Instance()->GetUserInfo(userId, keys);
}

void OrvaneSdk::GetMyUserInfo(const std::vector<std::string>& keys,
                              std::function<void(std::shared_ptr<SCUserInfo>)> actionGetUserInfo) {
  GetUserInfo(std::nullopt, keys, std::move(actionGetUserInfo));
}

void OrvaneSdk::GetTopRank(int32_t boardId, int32_t numRow, const std::vector<std::string>& key,
                           std::function<void(std::shared_ptr<SCLeaderBoard>)> actionGetLeaderBoard) {
  if (ListenFor(&ServerLogger::OnLeaderBoard, std::move(actionGetLeaderBoard)))
    ServerLogger::Instance()->GetLeaderBoard(boardId, 0, numRow, key);
}

void OrvaneSdk::GetNearbyMyRank(int32_t boardId, int32_t numAbove, int32_t numBelow, const std::vector<std::string>& key,
                                std::function<void(std::shared_ptr<SCMyRank>)> actionGetMyRank) {
  if (ListenFor(&ServerLogger::OnMyRank, std::move(actionGetMyRank)))
    ServerLogger::Instance()->GetMyRank(boardId, numAbove, numBelow, key);
}

void OrvaneSdk::GetMyRank(int32_t boardId, const std::vector<std::string>& key,
                          std::function<void(std::shared_ptr<SCMyRank>)> actionGetMyRank) {
  if (ListenFor(&ServerLogger::OnMyRank, std::move(actionGetMyRank)))
    ServerLogger::Instance()->GetMyRank(boardId, 0, 0, key);
}

void OrvaneSdk::SetAbTestId(int32_t id) { abTestId = id; }

void OrvaneSdk::ResetForTests() {
  timeFirstOpen = 0;
  isInitialized = false;
  abTestId = -1;
  countPlay = 0;
  lastTimeLogAds = 0;
  lastTimeLogPlay = 0;
  startupCompleted_ = false;
  AppUtils::appVersion = -1;
}

}  // namespace Orvane
