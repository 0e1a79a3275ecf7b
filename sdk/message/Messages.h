/*
 * Defines the records exchanged over the socket session together with what serialisation and the
 * type registry need to know about them. Each class pairs a Members tuple, which ties wire names
 * to fields, with a Describe function that registers its type name and event. Where a request and
 * a reply share an event, as with init_session, they remain separate classes told apart by
 * direction. A field that is declared but not listed in Members is not part of the described
 * record.
 */
#pragma once
// The socket session's messages: client-to-server (CS) and server-to-client (SC) records, each
// named by its EventIO event; on the wire the JSON object of its fields in declaration order.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/reflect/Members.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/SocketConnection.h"
#include "sdk/message/UserInfo.h"

namespace com::orvane::sdk::message {

using Texts = std::optional<std::vector<std::string>>;
using Text = std::optional<std::string>;

// Class must be the bare class name, since it is turned into text: CSMyRank registers as
// "CSMyRank" and "com.orvane.sdk.message.CSMyRank". Renaming a class therefore changes its
// registered names, while the event stays as given.
#define ORVANE_MESSAGE(Class, event)                                                        \
  static void Describe(engine::TypeBuilder<Class>& t) {                                     \
    t.Name(#Class, "com.orvane.sdk.message." #Class).Module("sdk").Attribute(EventIO(event)); \
  }

// ---- client to server

class CSInitSession {
 public:
  // Optional texts can be absent, which differs from being empty; the plain numbers have no such
  // state and stay 0 until set.
  Text accessToken;
  int32_t platform = 0;
  int32_t version = 0;
  // Read when the message is constructed, so the sender need not fill it in; packageName below
  // works the same way.
  Text timeZone = engine::Time::TimeZoneStandardName();
  Text advertId;
  int32_t remoteConfigId = 0;
  int32_t launchCount = 0;
  Text packageName = engine::Application::identifier();
  int32_t appId = 0;
  Texts properties;
  // Holds pointers to members, not values, so the same tuple serves every instance for both
  // reading and writing. Its order is the wire order and has to follow the declarations when a
  // field is added.
  static constexpr auto Members() {
    using C = CSInitSession;
    using engine::Field;
    return std::tuple{Field("accessToken", &C::accessToken), Field("platform", &C::platform),
                      Field("version", &C::version),         Field("timeZone", &C::timeZone),
                      Field("advertId", &C::advertId),       Field("remoteConfigId", &C::remoteConfigId),
                      Field("launchCount", &C::launchCount), Field("packageName", &C::packageName),
                      Field("appId", &C::appId),             Field("properties", &C::properties)};
  }
  ORVANE_MESSAGE(CSInitSession, "init_session")
};

// Reports play time for a session; its reply, SCGameSession, carries only an id.
class CSGameSession {
 public:
  float sessionTime = 0;
  int32_t launchCount = 0;
  Text sessionId;
  // No list and an empty list are different states here.
  std::optional<std::vector<int32_t>> actions;
  static constexpr auto Members() {
    using C = CSGameSession;
    using engine::Field;
    return std::tuple{Field("sessionTime", &C::sessionTime), Field("launchCount", &C::launchCount),
                      Field("sessionId", &C::sessionId), Field("actions", &C::actions)};
  }
  ORVANE_MESSAGE(CSGameSession, "game_session")
};

class CSUpdateProperty {
 public:
  // Starts as an empty object, so a message with nothing added still carries an object.
  engine::Json keyValues = engine::Json::object();  // text to text, in the order given
  Texts properties;
  static constexpr auto Members() {
    return std::tuple{engine::Field("keyValues", &CSUpdateProperty::keyValues),
                      engine::Field("properties", &CSUpdateProperty::properties)};
  }
  ORVANE_MESSAGE(CSUpdateProperty, "update_property")
};

// Asks for part of a board by position, where CSRangeBoard selects by score. Nothing here orders
// or limits from and to, so the caller has to supply sensible bounds.
class CSLeaderBoard {
 public:
  int32_t leaderBoardId = 0;
  int32_t from = 0;
  int32_t to = 0;
  Texts properties;
  static constexpr auto Members() {
    using C = CSLeaderBoard;
    using engine::Field;
    return std::tuple{Field("leaderBoardId", &C::leaderBoardId), Field("from", &C::from), Field("to", &C::to),
                      Field("properties", &C::properties)};
  }
  ORVANE_MESSAGE(CSLeaderBoard, "leader_board")
};

// Names no user, so the message alone does not say whose rank is meant; CSFetchRank carries a
// userId for that.
class CSMyRank {
 public:
  int32_t leaderBoardId = 0;
  int32_t above = 0;
  int32_t below = 0;
  Texts properties;
  static constexpr auto Members() {
    using C = CSMyRank;
    using engine::Field;
    return std::tuple{Field("leaderBoardId", &C::leaderBoardId), Field("above", &C::above), Field("below", &C::below),
                      Field("properties", &C::properties)};
  }
  ORVANE_MESSAGE(CSMyRank, "my_rank")
};

class CSFetchRank {
 public:
  int32_t leaderBoardId = 0;
  Text userId;
  static constexpr auto Members() {
    return std::tuple{engine::Field("leaderBoardId", &CSFetchRank::leaderBoardId),
                      engine::Field("userId", &CSFetchRank::userId)};
  }
  ORVANE_MESSAGE(CSFetchRank, "fetch_rank")
};

// Selects entries by score, with offset and count to page through the matches. Each bound has its
// own inclusive flag: 100 to 200 with only startScoreInclusive set asks for 100 but not for 200.
class CSRangeBoard {
 public:
  int32_t leaderBoardId = 0;
  double startScore = 0;
  // Both flags start false, so a bound is left out unless the caller includes it.
  bool startScoreInclusive = false;
  double endScore = 0;
  bool endScoreInclusive = false;
  int32_t offset = 0;
  // Starts at 0, so the caller has to set the number of entries wanted.
  int32_t count = 0;
  Texts properties;
  static constexpr auto Members() {
    using C = CSRangeBoard;
    using engine::Field;
    return std::tuple{Field("leaderBoardId", &C::leaderBoardId),
                      Field("startScore", &C::startScore),
                      Field("startScoreInclusive", &C::startScoreInclusive),
                      Field("endScore", &C::endScore),
                      Field("endScoreInclusive", &C::endScoreInclusive),
                      Field("offset", &C::offset),
                      Field("count", &C::count),
                      Field("properties", &C::properties)};
  }
  ORVANE_MESSAGE(CSRangeBoard, "range_board")
};

class CSUserInfo {
 public:
  Text userId;
  Texts properties;
  static constexpr auto Members() {
    return std::tuple{engine::Field("userId", &CSUserInfo::userId), engine::Field("properties", &CSUserInfo::properties)};
  }
  ORVANE_MESSAGE(CSUserInfo, "user_info")
};

// ---- server to client

class SCInitSession {
 public:
  Text accessToken;
  // Check for presence before use. Being held by value, it needs the full UserInfo definition from
  // the include above.
  std::optional<UserInfo> userInfo;
  static constexpr auto Members() {
    return std::tuple{engine::Field("accessToken", &SCInitSession::accessToken),
                      engine::Field("userInfo", &SCInitSession::userInfo)};
  }
  ORVANE_MESSAGE(SCInitSession, "init_session")
};

class SCGameSession {
 public:
  Text id;
  static constexpr auto Members() { return std::tuple{engine::Field("id", &SCGameSession::id)}; }
  ORVANE_MESSAGE(SCGameSession, "game_session")
};

// Has the same fields as SCMyRank; only the event tells the two apart on the wire.
class SCLeaderBoard {
 public:
  std::optional<std::vector<UserInfo>> userInfos;
  // Lets a receiver match the reply to its board when requests for several boards are open.
  int32_t leaderBoardId = 0;
  static constexpr auto Members() {
    return std::tuple{engine::Field("userInfos", &SCLeaderBoard::userInfos),
                      engine::Field("leaderBoardId", &SCLeaderBoard::leaderBoardId)};
  }
  ORVANE_MESSAGE(SCLeaderBoard, "leader_board")
};

class SCMyRank {
 public:
  std::optional<std::vector<UserInfo>> userInfos;
  int32_t leaderBoardId = 0;
  static constexpr auto Members() {
    return std::tuple{engine::Field("userInfos", &SCMyRank::userInfos),
                      engine::Field("leaderBoardId", &SCMyRank::leaderBoardId)};
  }
  ORVANE_MESSAGE(SCMyRank, "my_rank")
};

// Returns the board, offset and count but not the score bounds, so a receiver that needs those has
// to keep its own request.
class SCRangeBoard {
 public:
  std::optional<std::vector<UserInfo>> userInfos;
  int32_t leaderBoardId = 0;
  int32_t offset = 0;
  int32_t count = 0;
  static constexpr auto Members() {
    using C = SCRangeBoard;
    using engine::Field;
    return std::tuple{Field("userInfos", &C::userInfos), Field("leaderBoardId", &C::leaderBoardId),
                      Field("offset", &C::offset), Field("count", &C::count)};
  }
  ORVANE_MESSAGE(SCRangeBoard, "range_board")
};

// No request class in this header shares this event, so a handler should not expect a matching
// request.
class SCRankNotify {
 public:
  // Ranks are 64-bit here, while positions in the requests are 32-bit, so copying one into such a
  // request can lose high bits.
  int64_t rankBelowFrom = 0;
  int64_t rankBelowTo = 0;
  // Either neighbour can be absent independently of the other, so each needs its own check.
  std::optional<UserInfo> below;
  std::optional<UserInfo> above;
  int64_t rankAboveFrom = 0;
  int64_t rankAboveTo = 0;
  int32_t leaderBoardId = 0;
  static constexpr auto Members() {
    using C = SCRankNotify;
    using engine::Field;
    return std::tuple{Field("rankBelowFrom", &C::rankBelowFrom), Field("rankBelowTo", &C::rankBelowTo),
                      Field("below", &C::below),                 Field("above", &C::above),
                      Field("rankAboveFrom", &C::rankAboveFrom), Field("rankAboveTo", &C::rankAboveTo),
                      Field("leaderBoardId", &C::leaderBoardId)};
  }
  ORVANE_MESSAGE(SCRankNotify, "rank_notify")
};

// Like SCRankNotify, it has no request class with its event here; rank and total are 64-bit as
// well.
class SCUpdateRank {
 public:
  Text id;
  int64_t rank = 0;
  int64_t total = 0;
  int32_t leaderBoardId = 0;
  static constexpr auto Members() {
    using C = SCUpdateRank;
    using engine::Field;
    return std::tuple{Field("id", &C::id), Field("rank", &C::rank), Field("total", &C::total),
                      Field("leaderBoardId", &C::leaderBoardId)};
  }
  ORVANE_MESSAGE(SCUpdateRank, "update_rank")
};

class SCUserInfo {
 public:
  std::optional<UserInfo> userInfo;
  // Stands beside userInfo, so a reply without user details can still name the user it concerns.
  Text userId;
  static constexpr auto Members() {
    return std::tuple{engine::Field("userInfo", &SCUserInfo::userInfo), engine::Field("userId", &SCUserInfo::userId)};
  }
  ORVANE_MESSAGE(SCUserInfo, "user_info")
};

#undef ORVANE_MESSAGE

}  // namespace com::orvane::sdk::message
