#pragma once
// The SDK's session logger over the socket connection: announces the installation and session
// when the connection comes up, reports the play session on focus loss and pause, sends logged
// events, user properties and leaderboard and user-info requests, and raises one event per kind
// of server reply. Its stored state is the RemotePref record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "sdk/ILogger.h"
#include "sdk/SocketConnection.h"
#include "sdk/message/Messages.h"

namespace Orvane::Core::Pref {
class RemotePref;
}

class ServerLogger : public SocketConnection, public ILogger {
 public:
  using SCInitSession = com::orvane::sdk::message::SCInitSession;
  using SCGameSession = com::orvane::sdk::message::SCGameSession;
  using SCLeaderBoard = com::orvane::sdk::message::SCLeaderBoard;
  using SCMyRank = com::orvane::sdk::message::SCMyRank;
  using SCRangeBoard = com::orvane::sdk::message::SCRangeBoard;
  using SCRankNotify = com::orvane::sdk::message::SCRankNotify;
  using SCUpdateRank = com::orvane::sdk::message::SCUpdateRank;
  using SCUserInfo = com::orvane::sdk::message::SCUserInfo;

  static ServerLogger* Instance() { return instance_.get(); }

  std::vector<int32_t> sessionActions;
  float sessionTime = 0;
  std::optional<std::string> sessionId;
  int32_t appVersion = 1;
  int32_t appId = 1;
  std::optional<std::vector<std::string>> userProperties;
  engine::UnityEventT<const SCLeaderBoard&> OnLeaderBoard;
  engine::UnityEventT<const SCMyRank&> OnMyRank;
  engine::UnityEventT<const SCRangeBoard&> OnRangeBoard;
  engine::UnityEventT<const SCRankNotify&> OnRankNotify;
  engine::UnityEventT<const SCUpdateRank&> OnUpdateRank;
  engine::UnityEventT<const SCUserInfo&> OnUserInfo;
  // Never filled: kept as the events to replay after a "game_session" reply.
  std::vector<EventCache> listEventLogOffline;

  // Writes "Init ServerLogger"; sets the live logger's appId to -1 and its appVersion from
  // GetAppVersion (whose error reaches the caller).
  static void Init();
  // The version code of the app's version text; throws for a text of another format.
  static int32_t GetAppVersion();
  void AddGameSession(const std::vector<int32_t>& actions);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnServerConnect(const engine::SocketArgs& args) override;
  void OnReconnect(const engine::SocketArgs& args) override;

  void Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters) override;
  void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                    const std::optional<Orvane::Pairs>& otherParameters) override;
  void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
              const std::string& receipt, const std::optional<Orvane::Pairs>& otherParameters) override;

  void UpdateProperty(const Orvane::Pairs& keyValues);
  void UpdateProperty(const std::optional<std::vector<std::string>>& properties, const Orvane::Pairs& keyValues);
  void GetLeaderBoard(int32_t leaderBoardId, int32_t from, int32_t to,
                      const std::optional<std::vector<std::string>>& properties);
  void GetMyRank(int32_t leaderBoardId, int32_t above, int32_t below,
                 const std::optional<std::vector<std::string>>& properties);
  void FetchRank(int32_t leaderBoardId, const std::optional<std::string>& userId);
  void GetRangeBoard(int32_t leaderBoardId, double startScore, bool startScoreInclusive, double endScore,
                     bool endScoreInclusive, int32_t offset, int32_t count,
                     const std::optional<std::vector<std::string>>& properties);
  void GetUserInfo(const std::optional<std::string>& userId, const std::optional<std::vector<std::string>>& properties);

  // Reply handlers, attached through their parameter types.
  void OnInitSession(SCInitSession sc);
  void OnGameSession(SCGameSession sc);
  void ReceiveLeaderBoard(SCLeaderBoard sc);
  void ReceiveMyRank(SCMyRank sc);
  void ReceiveRangeBoard(SCRangeBoard sc);
  void ReceiveRankNotify(SCRankNotify sc);
  void ReceiveUpdateRank(SCUpdateRank sc);
  void ReceiveUserInfo(SCUserInfo sc);

  static void Describe(engine::TypeBuilder<ServerLogger>& t);

 private:
  void SendInitSession();
  void SendGameSession();
  // The stored record; an unreadable one is logged once and replaced by a fresh record, which
  // the next Save writes over it.
  static Orvane::Core::Pref::RemotePref& Pref();

  static inline engine::Ref<ServerLogger> instance_;
};
