/*
 * Keeps a game session in step with a server over a socket and sends it events, property changes
 * and leaderboard queries. Init sets the app id and version and Start raises the stored launch
 * count; SendInitSession copies all three when the socket connects or reconnects. The reply stores
 * an access token in the preference record, and the next opening message carries it. Queries
 * return nothing: answers arrive in the Receive handlers, which pass them to listeners and then
 * log them. Losing focus or pausing reports the session's actions and time.
 */
#include "sdk/ServerLogger.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/services/AttributionService.h"
#include "sdk/AppUtils.h"
#include "sdk/Events.h"
#include "sdk/OrvaneSdk.h"
#include "sdk/RemotePref.h"

using Orvane::Core::Pref::PrefReadError;
using Orvane::Core::Pref::RemotePref;
namespace msg = com::orvane::sdk::message;

namespace {

std::string Json(const auto& value) { return engine::JsonConvert::SerializeObject(value); }

}  // namespace

// Goes through here rather than RemotePref::Instance so that an unreadable record costs only the
// stored values, not the session. Other exception types still reach the caller.
RemotePref& ServerLogger::Pref() {
  try {
    return RemotePref::Instance();
  } catch (const PrefReadError& e) {
    engine::Debug::LogError(std::string("remote_pref cannot be read, starting from a fresh record: ") + e.what());
    return RemotePref::InstallFresh();
  }
}

void ServerLogger::Init() {
  engine::Debug::Log("Init ServerLogger");
  // Without an instance there is nothing to set up. SendInitSession copies these fields, so values
  // set after it has run wait for the next opening message.
  if (ServerLogger* self = Instance()) {
    self->appId = -1;
    self->appVersion = GetAppVersion();
  }
}

int32_t ServerLogger::GetAppVersion() {
  std::optional<std::string> text = Orvane::AppUtils::versionTextOverride
                                        ? *Orvane::AppUtils::versionTextOverride
                                        : std::optional<std::string>(engine::Application::version());
  // The result depends on the A/B test id as well as the version text. Init stores it, so a later
  // change of the id does not alter appVersion by itself.
  return Orvane::AppUtils::VersionCode(text, Orvane::OrvaneSdk::abTestId);
}

void ServerLogger::AddGameSession(const std::vector<int32_t>& actions) {
  sessionActions.insert(sessionActions.end(), actions.begin(), actions.end());
}

void ServerLogger::Awake() {
  SocketConnection::Awake();
  instance_ = this;
  // Described before the registration looks this object up by its dynamic type.
  engine::TypeOf<ServerLogger>();
}

void ServerLogger::Start() {
  SocketConnection::Start();
  RemotePref& pref = Pref();
  // Saved at once, so the launch is counted even if no connection follows.
  pref.LaunchCount += 1;
  pref.Save();
}

void ServerLogger::Update() { sessionTime += engine::Time::deltaTime(); }

void ServerLogger::OnApplicationFocus(bool focus) {
  if (!focus) SendGameSession();
}

void ServerLogger::OnApplicationPause(bool pause) {
  if (pause) SendGameSession();
}

void ServerLogger::OnServerConnect(const engine::SocketArgs& args) {
  SocketConnection::OnServerConnect(args);
  SendInitSession();
}

void ServerLogger::OnReconnect(const engine::SocketArgs&) {
  // Sets the flag itself, as this handler does not call the base class, and opens the session
  // again with the token stored by then.
  isConnected = true;
  SendInitSession();
}

void ServerLogger::SendInitSession() {
  RemotePref& pref = Pref();
  msg::CSInitSession cs;
  cs.appId = appId;
  // Token, counts and properties are copied now; changes made while the ad id is awaited are not
  // in this message.
  cs.accessToken = pref.AccessToken;
  cs.platform = 4;
  cs.properties = userProperties;
  cs.version = appVersion;
  cs.launchCount = pref.LaunchCount;
  cs.remoteConfigId = pref.RemoteConfigId;
  // Nothing goes out before the attribution service has answered.
  engine::Ref<ServerLogger> self(this);
  // The callback may run after this object is gone, so it holds a Ref and checks it instead of
  // using this. It is mutable because it fills in the id on its own copy of the message.
  engine::AttributionService::GetAdid([self, cs](std::optional<std::string> adid) mutable {
    ServerLogger* logger = self.get();
    if (!logger) return;
    cs.advertId = std::move(adid);
    logger->Send(cs);
  });
}

void ServerLogger::SendGameSession() {
  msg::CSGameSession cs;
  cs.sessionId = sessionId;
  // Neither the actions nor the time is reset here, so a later report repeats what this one held
  // and adds to it.
  cs.actions = sessionActions;
  cs.sessionTime = sessionTime;
  cs.launchCount = Pref().LaunchCount;
  Send(cs);
}

void ServerLogger::OnInitSession(SCInitSession sc) {
  RemotePref& pref = Pref();
  // Saved before anything else so that the next SendInitSession, even after a restart, can present
  // this token.
  pref.AccessToken = sc.accessToken;
  pref.UserInfo = sc.userInfo;
  pref.Save();
  // The token is a credential: the line shows that one came, not what it is.
  SCInitSession shown = sc;
  if (shown.accessToken) shown.accessToken = "***";
  engine::Debug::Log("OnInitSession: " + Json(shown));
}

void ServerLogger::OnGameSession(SCGameSession sc) {
  engine::Debug::Log("ServerLogger: OnGameSession, sessionId=" + sc.id.value_or(""));
  sessionId = sc.id;
  // Runs over a copy, so a change to the offline list during sending cannot invalidate the loop.
  std::vector<EventCache> replay = listEventLogOffline;
  for (const EventCache& e : replay) Log(e.eventName, e.parameters);
}

void ServerLogger::ReceiveLeaderBoard(SCLeaderBoard sc) {
  // Listeners run before the log line, so an exception from one of them would skip it.
  OnLeaderBoard.Invoke(sc);
  engine::Debug::Log("ReceiveLeaderBoard: " + Json(sc));
}

void ServerLogger::ReceiveMyRank(SCMyRank sc) {
  OnMyRank.Invoke(sc);
  engine::Debug::Log("ReceiveMyRank: " + Json(sc));
}

void ServerLogger::ReceiveRangeBoard(SCRangeBoard sc) {
  OnRangeBoard.Invoke(sc);
  engine::Debug::Log("ReceiveRangeBoard: " + Json(sc));
}

void ServerLogger::ReceiveRankNotify(SCRankNotify sc) {
  OnRankNotify.Invoke(sc);
  engine::Debug::Log("ReceiveRankNotify: " + Json(sc));
}

void ServerLogger::ReceiveUpdateRank(SCUpdateRank sc) {
  OnUpdateRank.Invoke(sc);
  engine::Debug::Log("ReceiveUpdateRank: " + Json(sc));
}

void ServerLogger::ReceiveUserInfo(SCUserInfo sc) {
  OnUserInfo.Invoke(sc);
  engine::Debug::Log("ReceiveUserInfo: " + Json(sc));
}

void ServerLogger::Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters) {
  // An event without parameters is not sent at all, nor is one with an odd item count, since its
  // keys and values could not be paired.
  if (!parameters || parameters->empty() || parameters->size() % 2 != 0 || !socketManager) return;
  // A key given twice keeps its first place and its last value, "event" included.
  engine::Json map = engine::Json::object();
  for (size_t i = 0; i + 1 < parameters->size(); i += 2) {
    const Orvane::PairValue& key = (*parameters)[i];
    const Orvane::PairValue& value = (*parameters)[i + 1];
    // Only this pair is dropped; the event still goes out with the others.
    if (key.IsAbsent() || value.IsAbsent()) continue;
    map[key.ToText()] = value.ToText();
  }
  // Written last so that the event name wins over a parameter that is also called "event".
  map["event"] = eventName;
  Send(Events::LOG, map);
}

void ServerLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                                const std::optional<Orvane::Pairs>& otherParameters) {
  Orvane::Pairs pairs{"source", source, "revenue", revenue, "currency", currencyCode};
  // Extras come after the fixed pairs, so an extra "currency" replaces the value above. They must
  // be even in number: 6 fixed items plus 3 make 9, and Log then drops the whole event.
  if (otherParameters) pairs.insert(pairs.end(), otherParameters->begin(), otherParameters->end());
  Log("ad_revenue", pairs);
}

void ServerLogger::LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                          const std::string& receipt, const std::optional<Orvane::Pairs>& otherParameters) {
  // The same rules for extras hold as in LogAdRevenue: later keys win and an odd count loses the
  // event.
  Orvane::Pairs pairs{"product_id", productId, "receipt", receipt, "revenue", revenue, "currency", currencyCode};
  if (otherParameters) pairs.insert(pairs.end(), otherParameters->begin(), otherParameters->end());
  Log("in_app_purchase", pairs);
}

// Passes no property list, which the message keeps distinct from an empty one.
void ServerLogger::UpdateProperty(const Orvane::Pairs& keyValues) { UpdateProperty(std::nullopt, keyValues); }

void ServerLogger::UpdateProperty(const std::optional<std::vector<std::string>>& properties,
                                  const Orvane::Pairs& keyValues) {
  // A lone unpaired item passes this check and sends a message with no key values. Unlike in Log,
  // an absent value is not skipped but sent as empty text.
  if (keyValues.empty()) return;
  msg::CSUpdateProperty cs;
  // An unpaired last item is left out; a key given twice keeps its last value.
  for (size_t i = 0; i + 1 < keyValues.size(); i += 2) cs.keyValues[keyValues[i].ToText()] = keyValues[i + 1].ToText();
  cs.properties = properties;
  Send(cs);
}

// Only sends the request; the board comes back later through ReceiveLeaderBoard to every
// OnLeaderBoard listener, not just to this caller.
void ServerLogger::GetLeaderBoard(int32_t leaderBoardId, int32_t from, int32_t to,
                                  const std::optional<std::vector<std::string>>& properties) {
  msg::CSLeaderBoard cs;
  cs.leaderBoardId = leaderBoardId;
  cs.from = from;
  cs.to = to;
  cs.properties = properties;
  Send(cs);
}

void ServerLogger::GetMyRank(int32_t leaderBoardId, int32_t above, int32_t below,
                             const std::optional<std::vector<std::string>>& properties) {
  msg::CSMyRank cs;
  cs.leaderBoardId = leaderBoardId;
  cs.above = above;
  cs.below = below;
  cs.properties = properties;
  Send(cs);
}

void ServerLogger::FetchRank(int32_t leaderBoardId, const std::optional<std::string>& userId) {
  msg::CSFetchRank cs;
  cs.leaderBoardId = leaderBoardId;
  // An absent user id is passed on as absent rather than replaced with the player's own.
  cs.userId = userId;
  Send(cs);
}

void ServerLogger::GetRangeBoard(int32_t leaderBoardId, double startScore, bool startScoreInclusive, double endScore,
                                 bool endScoreInclusive, int32_t offset, int32_t count,
                                 const std::optional<std::vector<std::string>>& properties) {
  msg::CSRangeBoard cs;
  cs.leaderBoardId = leaderBoardId;
  // Each bound has its own inclusive flag, so a range such as 100 up to but not including 200 can
  // be asked for. The values go out as given.
  cs.startScore = startScore;
  cs.startScoreInclusive = startScoreInclusive;
  cs.endScore = endScore;
  cs.endScoreInclusive = endScoreInclusive;
  cs.offset = offset;
  cs.count = count;
  cs.properties = properties;
  Send(cs);
}

void ServerLogger::GetUserInfo(const std::optional<std::string>& userId,
                               const std::optional<std::vector<std::string>>& properties) {
  msg::CSUserInfo cs;
  cs.userId = userId;
  cs.properties = properties;
  Send(cs);
}

void ServerLogger::Describe(engine::TypeBuilder<ServerLogger>& t) {
  // These strings are the names under which the type description offers the handlers. A handler
  // added to the class needs its own entry here, and a renamed one keeps its old name until the
  // string changes too.
  t.Name("ServerLogger").Module("sdk").Base<SocketConnection>()
      .Method("AddGameSession", &ServerLogger::AddGameSession)
      .Method("OnInitSession", &ServerLogger::OnInitSession)
      .Method("OnGameSession", &ServerLogger::OnGameSession)
      .Method("ReceiveLeaderBoard", &ServerLogger::ReceiveLeaderBoard)
      .Method("ReceiveMyRank", &ServerLogger::ReceiveMyRank)
      .Method("ReceiveRangeBoard", &ServerLogger::ReceiveRangeBoard)
      .Method("ReceiveRankNotify", &ServerLogger::ReceiveRankNotify)
      .Method("ReceiveUpdateRank", &ServerLogger::ReceiveUpdateRank)
      .Method("ReceiveUserInfo", &ServerLogger::ReceiveUserInfo);
}
