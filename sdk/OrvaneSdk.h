#pragma once
// Entry point of the publisher SDK: start-up and event reporting.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/PairValue.h"

namespace com::orvane::sdk::message {
class SCUserInfo;
class SCLeaderBoard;
class SCMyRank;
}  // namespace com::orvane::sdk::message

namespace Orvane {

enum class GameLoggerAdsType { INTERSTITIAL = 0, REWARDED = 1, REWARDED_INTER = 2, OPEN_ADS = 3 };
enum class GameLoggerAdsState { SHOW = 0, COMPLETE = 1, FAIL = 2 };
enum class GameLoggerLevelPlayState { PLAY = 0, WIN = 1, LOSE = 2 };

std::string ToText(GameLoggerAdsType v);
std::string ToText(GameLoggerAdsState v);
std::string ToText(GameLoggerLevelPlayState v);

class OrvaneSdk {
 public:
  using SCUserInfo = com::orvane::sdk::message::SCUserInfo;
  using SCLeaderBoard = com::orvane::sdk::message::SCLeaderBoard;
  using SCMyRank = com::orvane::sdk::message::SCMyRank;

  static inline int64_t timeFirstOpen = 0;
  static inline bool isInitialized = false;
  static inline int32_t abTestId = -1;
  static inline int32_t countPlay = 0;
  static inline float lastTimeLogAds = 0;
  static inline float lastTimeLogPlay = 0;

  static constexpr const char* PREF_TIME_FIRST_OPEN = "pref_time_first_open";
  static constexpr const char* PREF_COUNT_PLAY = "pref_count_play";

  // Starts the SDK's services in order. Throws SdkConfigError when the attribution token is
  // missing; the start-up then ends there and the SDK stays uninitialized.
  static void InitOnStartup();

  static void LogEvent(const std::string& eventName, const Pairs& keyValues = {});
  static void LogPlay(GameLoggerLevelPlayState state, const Pairs& keyValues = {});
  static void LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                     const Pairs& keyValues = {});
  void LogIAP(double localizedPrice, const std::string& isoCurrencyCode, const std::string& productId);

  // Requests through the socket session logger: answered with nullptr at once before the start-up
  // has completed or without a session logger; otherwise the callback stays attached to the reply
  // event and every later reply of that kind reaches it.
  static void UpdateUserInfo(const Pairs& keyValues);
  static void GetUserInfo(const std::optional<std::string>& userId, const std::vector<std::string>& keys,
                          std::function<void(std::shared_ptr<SCUserInfo>)> actionGetUserInfo);
  static void GetMyUserInfo(const std::vector<std::string>& keys,
                            std::function<void(std::shared_ptr<SCUserInfo>)> actionGetUserInfo);
  static void GetTopRank(int32_t boardId, int32_t numRow, const std::vector<std::string>& key,
                         std::function<void(std::shared_ptr<SCLeaderBoard>)> actionGetLeaderBoard);
  static void GetNearbyMyRank(int32_t boardId, int32_t numAbove, int32_t numBelow, const std::vector<std::string>& key,
                              std::function<void(std::shared_ptr<SCMyRank>)> actionGetMyRank);
  static void GetMyRank(int32_t boardId, const std::vector<std::string>& key,
                        std::function<void(std::shared_ptr<SCMyRank>)> actionGetMyRank);
  static void SetAbTestId(int32_t abTestId);

  // Clears the static state of a run (tests start each case from a fresh launch).
  static void ResetForTests();

 private:
  static bool PassesGates();
  static bool startupCompleted_;
};

}  // namespace Orvane
