// Expected texts follow the stored forms the game and SDK records are specified with: the
// room record "myRoom", the unlocked-slot list, the SDK's preference record, remote values
// that arrive as texts.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

#include "engine/json/Json.h"

using namespace engine;

namespace {

// Written as its number, so GOLD goes out as 1, and read back from a number, from digits in a text
// or from a name in any letter case. The explicit values are thus part of the stored form, and
// renumbering them would change the meaning of saved rooms.
enum class PetVariant { NORMAL = 0, GOLD = 1, DIAMOND = 2, RED = 3 };
// The pointer parameter is unnamed and never read; its type alone selects this table for
// PetVariant. The table does not follow the enum by itself, so a new enumerator has to be entered
// here as well.
constexpr auto EnumEntries(PetVariant*) {
  return std::array{EnumEntry{"NORMAL", PetVariant::NORMAL}, EnumEntry{"GOLD", PetVariant::GOLD},
                    EnumEntry{"DIAMOND", PetVariant::DIAMOND}, EnumEntry{"RED", PetVariant::RED}};
}

// The order of the tuple in Members sets the order of keys in the text. The order of the fields
// matters too, because the room test fills slots by position in braces.
struct PetSlotData {
  int id = 0;
  // Defaults to true so that a test can tell a kept default from a value reset to false when the
  // key is absent.
  bool unlock = true;
  bool hasPet = false;
  int petId = 0;
  PetVariant petVariant = PetVariant::NORMAL;
  int64_t currentCoin = 0;
  static constexpr auto Members() {
    return std::tuple{Field("id", &PetSlotData::id),         Field("unlock", &PetSlotData::unlock),
                      Field("hasPet", &PetSlotData::hasPet), Field("petId", &PetSlotData::petId),
                      Field("petVariant", &PetSlotData::petVariant), Field("currentCoin", &PetSlotData::currentCoin)};
  }
};

// Wraps an int in a shared pointer so that the error test can check which type name is reported
// for a pointer member.
struct Holder {
  std::shared_ptr<int> count;
  static constexpr auto Members() { return std::tuple{Field("count", &Holder::count)}; }
};

struct RoomData {
  int id = 0;
  std::vector<PetSlotData> listPetSlot;
  static constexpr auto Members() {
    return std::tuple{Field("id", &RoomData::id), Field("listPetSlot", &RoomData::listPetSlot)};
  }
};

struct AdsConfig {
  float timeStartToShowBanner = 0;
  bool showAppOpenFirst = true;
  // The default is not empty on purpose of the reading tests: [10] must give {10} and not {30, 22,
  // 10}, while an object without the key must leave {30, 22}.
  std::vector<float> listTimeBetweenShowInterstitial{30, 22};
  static constexpr auto Members() {
    return std::tuple{Field("timeStartToShowBanner", &AdsConfig::timeStartToShowBanner),
                      Field("showAppOpenFirst", &AdsConfig::showAppOpenFirst),
                      Field("listTimeBetweenShowInterstitial", &AdsConfig::listTimeBetweenShowInterstitial)};
  }
};

// The defaults -1, true and 1 differ from zero values. Members covers each kind of conversion from
// text: integer, optional text, bool, float and enum, with adsConfig listed but marked as not
// serialized.
struct RemoteValues {
  int upAppVersion = -1;
  std::optional<std::string> adsConfigStr;
  bool logEnable = true;
  AdsConfig adsConfig;  // decoded from adsConfigStr, never in the JSON
  float ratio = 1;
  PetVariant variant = PetVariant::NORMAL;
  static constexpr auto Members() {
    return std::tuple{Field("upAppVersion", &RemoteValues::upAppVersion),
                      Field("adsConfigStr", &RemoteValues::adsConfigStr), Field("logEnable", &RemoteValues::logEnable),
                      Field("adsConfig", &RemoteValues::adsConfig).NotSerialized(),
                      Field("ratio", &RemoteValues::ratio), Field("variant", &RemoteValues::variant)};
  }
};

struct UserInfo {
  std::string id;
  int rank = 0;
  static constexpr auto Members() { return std::tuple{Field("id", &UserInfo::id), Field("rank", &UserInfo::rank)}; }
};

// A record of properties, as the SDK's preference records are.
class RemotePref {
 public:
  const std::optional<std::string>& GetAccessToken() const { return accessToken_; }
  void SetAccessToken(std::optional<std::string> v) { accessToken_ = std::move(v); }
  int GetLaunchCount() const { return launchCount_; }
  void SetLaunchCount(int v) { launchCount_ = v; }
  const std::shared_ptr<UserInfo>& GetUserInfo() const { return userInfo_; }
  void SetUserInfo(std::shared_ptr<UserInfo> v) { userInfo_ = std::move(v); }
  int GetRemoteConfigId() const { return remoteConfigId_; }
  void SetRemoteConfigId(int v) { remoteConfigId_ = v; }
  // Each key is bound to a getter and a setter, so the private fields are reached only through
  // those and their own names do not show up in the text.
  static constexpr auto Members() {
    return std::tuple{Property("AccessToken", &RemotePref::GetAccessToken, &RemotePref::SetAccessToken),
                      Property("LaunchCount", &RemotePref::GetLaunchCount, &RemotePref::SetLaunchCount),
                      Property("UserInfo", &RemotePref::GetUserInfo, &RemotePref::SetUserInfo),
                      Property("RemoteConfigId", &RemotePref::GetRemoteConfigId, &RemotePref::SetRemoteConfigId)};
  }

 private:
  std::optional<std::string> accessToken_;
  int launchCount_ = 0;
  std::shared_ptr<UserInfo> userInfo_;
  int remoteConfigId_ = 0;
};

struct Response {
  int status = 0;
  std::string message;
  static constexpr auto Members() {
    return std::tuple{Field("status", &Response::status), Field("message", &Response::message)};
  }
};
// Its Members hides the one inherited from Response, so the base tuple has to be joined in
// explicitly. Without the tuple_cat, status and message would drop out of the record.
struct SessionStartResponse : Response {
  std::string sessionId;
  std::string baseUrl;
  static constexpr auto Members() {
    return std::tuple_cat(Response::Members(), std::tuple{Field("sessionId", &SessionStartResponse::sessionId),
                                                          Field("baseUrl", &SessionStartResponse::baseUrl)});
  }
};

// Gathers the integer widths at their limits, maps with text and integer keys, and a raw Json
// value whose shape is not fixed by a type.
struct Wide {
  int64_t small = 0;
  int64_t big = 0;
  uint64_t huge = 0;
  int32_t narrow = 0;
  std::map<std::string, int> counts;
  std::map<int, std::string> names;
  Json extra;
  static constexpr auto Members() {
    return std::tuple{Field("small", &Wide::small), Field("big", &Wide::big), Field("huge", &Wide::huge),
                      Field("narrow", &Wide::narrow), Field("counts", &Wide::counts), Field("names", &Wide::names),
                      Field("extra", &Wide::extra)};
  }
};

}  // namespace

TEST(JsonSerializer, RoomRecordIsCompactInDeclarationOrderAndRoundTrips) {
  RoomData room;
  room.id = 2;
  // The braces follow the field order of PetSlotData: id, unlock, hasPet, petId, petVariant,
  // currentCoin. A field inserted in the middle of that struct would shift these values.
  room.listPetSlot.push_back({0, true, true, 12, PetVariant::GOLD, 480});
  room.listPetSlot.push_back({1, true, false, 0, PetVariant::NORMAL, 0});
  const std::string text = JsonConvert::SerializeObject(room);
  EXPECT_EQ(text,
            "{\"id\":2,\"listPetSlot\":[{\"id\":0,\"unlock\":true,\"hasPet\":true,\"petId\":12,\"petVariant\":1,"
            "\"currentCoin\":480},{\"id\":1,\"unlock\":true,\"hasPet\":false,\"petId\":0,\"petVariant\":0,"
            "\"currentCoin\":0}]}");
  auto back = JsonConvert::DeserializeObject<RoomData>(text);
  ASSERT_TRUE(back) << back.error;
  ASSERT_EQ(back->listPetSlot.size(), 2u);
  EXPECT_EQ(back->listPetSlot[0].petVariant, PetVariant::GOLD);
  EXPECT_EQ(back->listPetSlot[0].currentCoin, 480);
  // Writing the record again compares all its members at once, without needing an equality
  // operator on RoomData.
  EXPECT_EQ(JsonConvert::SerializeObject(*back), text);
  // The engine utility writes the same record the same way.
  EXPECT_EQ(JsonUtility::ToJson(room), text);
}

TEST(JsonSerializer, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // Three cases in one text: petId matches exactly, color has no member and is skipped without an
  // error, and HASPET finds hasPet although the case differs.
  auto slot = JsonConvert::DeserializeObject<PetSlotData>(R"({"petId":7,"color":"red","HASPET":true})");
  ASSERT_TRUE(slot) << slot.error;
  EXPECT_EQ(slot->petId, 7);
  EXPECT_TRUE(slot->unlock);     // default kept
  EXPECT_TRUE(slot->hasPet);     // case-insensitive fallback
  auto ads = JsonConvert::DeserializeObject<AdsConfig>(R"({"listTimeBetweenShowInterstitial":[10]})");
  ASSERT_TRUE(ads);
  EXPECT_EQ(ads->listTimeBetweenShowInterstitial, std::vector<float>{10});  // replaced, not appended
  auto empty = JsonConvert::DeserializeObject<AdsConfig>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->listTimeBetweenShowInterstitial, (std::vector<float>{30, 22}));
}

TEST(JsonSerializer, ListsAndTopLevelNull) {
  EXPECT_EQ(JsonConvert::SerializeObject(std::vector<int>{0, 1, 2, 3}), "[0,1,2,3]");
  EXPECT_EQ(JsonConvert::SerializeObject(std::vector<int>{}), "[]");
  auto list = JsonConvert::DeserializeObject<std::vector<int>>("[0,1,2,3,7]");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<int>{0, 1, 2, 3, 7}));
  // JsonConvert treats null, empty and blank text as a successful read of nothing: ok() is true
  // but there is no value. A caller that checks only ok() must not go on to use the value.
  for (const char* absent : {"null", " null ", "", "  "}) {
    auto r = JsonConvert::DeserializeObject<AdsConfig>(absent);
    EXPECT_TRUE(r.ok()) << absent;
    EXPECT_FALSE(r.value.has_value()) << absent;
  }
  // An object is not taken as a list, not even as a list of its values.
  auto notList = JsonConvert::DeserializeObject<std::vector<int>>(R"({"a":1})");
  EXPECT_FALSE(notList.ok());
}

TEST(JsonSerializer, FloatsInTheirOwnShortestForm) {
  EXPECT_EQ(JsonConvert::SerializeObject(0.1f), "0.1");
  // The float 100/60 has to print with float precision as 1.6666666. Widened to double first, it
  // would print many more digits, and 0.1f would become 0.10000000149011612.
  EXPECT_EQ(JsonConvert::SerializeObject(std::vector<float>{0.1f, 1.5f, 100.f / 60.f}), "[0.1,1.5,1.6666666]");
  EXPECT_EQ(JsonConvert::SerializeObject(0.1), "0.1");
  AdsConfig ads;
  ads.timeStartToShowBanner = 2.3f;
  auto back = JsonConvert::DeserializeObject<AdsConfig>(JsonConvert::SerializeObject(ads));
  ASSERT_TRUE(back);
  // Exact comparison is right here, since the shortest form still holds enough digits to give back
  // the same float.
  EXPECT_EQ(back->timeStartToShowBanner, 2.3f);
}

TEST(JsonSerializer, TextValuesConvertToTheMembersType) {
  // Remote values all arrive as texts.
  auto r = JsonConvert::DeserializeObject<RemoteValues>(
      R"({"upAppVersion":" -12 ","logEnable":"  FaLsE ","ratio":"1.5","variant":"gold","adsConfigStr":"{}"})");
  ASSERT_TRUE(r) << r.error;
  // Blanks around the number are trimmed before conversion, and the sign is kept.
  EXPECT_EQ(r->upAppVersion, -12);
  EXPECT_FALSE(r->logEnable);
  EXPECT_EQ(r->ratio, 1.5f);
  EXPECT_EQ(r->variant, PetVariant::GOLD);
  // The text stays a text even though it holds JSON; reading does not decode it into adsConfig.
  EXPECT_EQ(r->adsConfigStr, "{}");
  // Digits in a text select an enumerator by its number, so "2" is DIAMOND. A leading plus sign is
  // accepted for integers.
  auto byNumber = JsonConvert::DeserializeObject<RemoteValues>(R"({"variant":"2","upAppVersion":"+3","logEnable":"True"})");
  ASSERT_TRUE(byNumber) << byNumber.error;
  EXPECT_EQ(byNumber->variant, PetVariant::DIAMOND);
  EXPECT_EQ(byNumber->upAppVersion, 3);
  EXPECT_TRUE(byNumber->logEnable);
  // A number read into a text member becomes its text.
  auto text = JsonConvert::DeserializeObject<RemoteValues>(R"({"adsConfigStr":12})");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->adsConfigStr, "12");
}

TEST(JsonSerializer, TypeErrorsAreReportedWithTheirPath) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // The fragments name either the path or the wanted type. 2147483648 is one above the largest
  // int32, "1,000" shows that group separators are refused, and null is an error for a plain int
  // although optional and shared members accept it.
  const Case cases[] = {
      {R"({"logEnable":"maybe"})", "Path 'logEnable'"},
      {R"({"upAppVersion":"1,000"})", "Path 'upAppVersion'"},
      {R"({"upAppVersion":"2147483648"})", "Path 'upAppVersion'"},
      {R"({"upAppVersion":1.5})", "'int32'"},
      {R"({"upAppVersion":1.1111711111111111e23})", "'int32'"},  // beyond any 64-bit integer
      {R"({"upAppVersion":-1e300})", "'int32'"},
      {R"({"upAppVersion":null})", "upAppVersion"},
      {R"({"variant":"PURPLE"})", "Path 'variant'"},
      {R"({"ratio":[1]})", "Path 'ratio'"},
  };
  for (const auto& c : cases) {
    auto r = JsonConvert::DeserializeObject<RemoteValues>(c.json);
    EXPECT_FALSE(r.ok()) << c.json;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
  auto held = JsonConvert::DeserializeObject<Holder>(R"({"count":1.5})");
  EXPECT_NE(held.error.find("'int32'"), std::string::npos) << "a shared member names its element type: " << held.error;
  // The first element is an empty object and reads without trouble, so the error belongs to index
  // 1. The path must carry both the index and the member inside the element.
  auto nested = JsonConvert::DeserializeObject<RoomData>(R"({"listPetSlot":[{},{"petId":"x"}]})");
  EXPECT_NE(nested.error.find("Path 'listPetSlot[1].petId'"), std::string::npos) << nested.error;
  // In order: an object left open, a key without a value, an array left open, and extra text after
  // a complete object.
  for (const char* broken : {"{", "{\"a\":}", "[1,2", "{} x"}) EXPECT_FALSE(JsonConvert::DeserializeObject<RoomData>(broken).ok());
  // A failed populate leaves the target as it was.
  RemoteValues target;
  target.upAppVersion = 9;
  // upAppVersion is valid and stands before the bad logEnable. The target still holding 9 shows
  // that values read before the error do not reach it.
  EXPECT_FALSE(JsonConvert::PopulateObject(R"({"upAppVersion":5,"logEnable":"maybe"})", target));
  EXPECT_EQ(target.upAppVersion, 9);
}

TEST(JsonSerializer, PropertiesAndAbsentValues) {
  RemotePref pref;
  // An empty optional and a null shared pointer are written as null rather than left out, so the
  // set of keys stays the same whatever the record holds.
  EXPECT_EQ(JsonConvert::SerializeObject(pref),
            R"({"AccessToken":null,"LaunchCount":0,"UserInfo":null,"RemoteConfigId":0})");
  pref.SetAccessToken("tok");
  pref.SetLaunchCount(3);
  pref.SetUserInfo(std::make_shared<UserInfo>(UserInfo{"u1", 5}));
  std::string text = JsonConvert::SerializeObject(pref);
  EXPECT_EQ(text, R"({"AccessToken":"tok","LaunchCount":3,"UserInfo":{"id":"u1","rank":5},"RemoteConfigId":0})");
  auto back = JsonConvert::DeserializeObject<RemotePref>(text);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back->GetAccessToken(), "tok");
  ASSERT_TRUE(back->GetUserInfo());
  EXPECT_EQ(back->GetUserInfo()->rank, 5);
  // An explicit null is a valid value for these two members and reads as absent, in contrast to
  // the null for an int in the error cases.
  auto cleared = JsonConvert::DeserializeObject<RemotePref>(R"({"AccessToken":null,"UserInfo":null})");
  ASSERT_TRUE(cleared);
  EXPECT_FALSE(cleared->GetAccessToken().has_value());
  EXPECT_FALSE(cleared->GetUserInfo());
  // The engine utility sees fields only; this record has none.
  EXPECT_EQ(JsonUtility::ToJson(pref), "{}");
}

TEST(JsonSerializer, IndentedForm) {
  UserInfo u{"a", 1};
  // The two writers indent differently: two spaces per level here, four from JsonUtility in the
  // next check.
  EXPECT_EQ(JsonConvert::SerializeObject(u, Formatting::Indented), "{\n  \"id\": \"a\",\n  \"rank\": 1\n}");
  EXPECT_EQ(JsonUtility::ToJson(u, true), "{\n    \"id\": \"a\",\n    \"rank\": 1\n}");
}

TEST(JsonSerializer, WideIntegersMapsAndRawValues) {
  Wide w;
  // These limits lie far beyond 2^53, above which a double can no longer hold each integer. A
  // detour through floating point anywhere would change the last digits.
  w.small = std::numeric_limits<int64_t>::min();
  w.big = std::numeric_limits<int64_t>::max();
  w.huge = std::numeric_limits<uint64_t>::max();
  // std::map sorts its keys, so "a" is written before "b" although it is listed second here.
  w.counts = {{"b", 2}, {"a", 1}};
  // JSON keys are texts, so the integer key 3 is written as "3" and has to be converted back when
  // read.
  w.names = {{3, "three"}};
  w.extra = Json::parse(R"({"k":[1,"x"]})");
  std::string text = JsonConvert::SerializeObject(w);
  EXPECT_EQ(text,
            R"({"small":-9223372036854775808,"big":9223372036854775807,"huge":18446744073709551615,"narrow":0,)"
            R"("counts":{"a":1,"b":2},"names":{"3":"three"},"extra":{"k":[1,"x"]}})");
  auto back = JsonConvert::DeserializeObject<Wide>(text);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back->small, w.small);
  EXPECT_EQ(back->big, w.big);
  EXPECT_EQ(back->huge, w.huge);
  EXPECT_EQ(back->names.at(3), "three");
  EXPECT_EQ(back->extra, w.extra);
  // One above the int32 maximum must be an error and not wrap to a negative number; in the same
  // way -1 must not wrap to a huge unsigned value in the next check.
  EXPECT_FALSE(JsonConvert::DeserializeObject<Wide>(R"({"narrow":2147483648})").ok());
  EXPECT_FALSE(JsonConvert::DeserializeObject<Wide>(R"({"huge":-1})").ok());
}

TEST(JsonSerializer, InvalidUtf8IsWrittenWithoutThrowing) {
  // The byte C3 opens a two-byte UTF-8 sequence that never gets its second byte. It is written as
  // the replacement character U+FFFD, which is EF BF BD in UTF-8, and the text before it is kept.
  UserInfo u{"bad\xC3", 0};
  std::string text;
  EXPECT_NO_THROW(text = JsonConvert::SerializeObject(u));
  EXPECT_EQ(text, "{\"id\":\"bad\xEF\xBF\xBD\",\"rank\":0}");
}

TEST(JsonUtilityFacility, ReadingStopsAtTheFirstNulBehindTheObject) {
  // Adds five zero bytes behind the object, as a buffer of fixed size would have. The length is
  // passed explicitly because a literal would end at its first zero byte.
  std::string padded = std::string(R"({"id":"x","rank":4})") + std::string(5, '\0');
  auto r = JsonUtility::FromJson<UserInfo>(padded);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r->rank, 4);
  // Whatever follows the zero byte is ignored, even if it is not JSON. The last check shows the
  // limit of this: the same kind of text directly behind the object, with no zero byte between, is
  // an error.
  auto junk = JsonUtility::FromJson<UserInfo>(std::string(R"({"rank":4})") + '\0' + "garbage");
  EXPECT_TRUE(junk) << junk.error;
  EXPECT_FALSE(JsonUtility::FromJson<UserInfo>(R"({"rank":4} garbage)").ok());
}

TEST(JsonUtilityFacility, OverwriteOnlyMembersPresent) {
  SessionStartResponse resp;
  resp.status = 5;
  resp.sessionId = "keep";
  // status is present and replaces 5, while sessionId is absent and keeps its value. Inherited and
  // own members are handled alike.
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"status":1,"baseUrl":"https://h:8181/log/v1"})", resp));
  EXPECT_EQ(resp.status, 1);
  EXPECT_EQ(resp.sessionId, "keep");
  EXPECT_EQ(resp.baseUrl, "https://h:8181/log/v1");
  auto fresh = JsonUtility::FromJson<SessionStartResponse>(R"({"sessionId":"s1","message":"ok"})");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->status, 0);  // a reply without status reads as 0
  EXPECT_EQ(fresh->sessionId, "s1");
}

TEST(JsonUtilityFacility, ErrorsAreReportedNotThrown) {
  UserInfo u{"a", 1};
  // Stricter than JsonConvert: empty text and null are errors here instead of an absent value, and
  // the text "4" is not converted for an int member.
  for (const char* bad : {"", "null", "[1]", "5", "{", R"({"rank":"4"})", R"({"rank":true})"}) {
    JsonStatus st;
    EXPECT_NO_THROW(st = JsonUtility::FromJsonOverwrite(bad, u));
    EXPECT_FALSE(st.ok()) << bad;
  }
  // The same record went through all the failed reads, so one partial write in any of them would
  // show up here.
  EXPECT_EQ(u.rank, 1);
  EXPECT_EQ(u.id, "a");
}

// --- limits on outside text -------------------------------------------------------------------

namespace {
// Gives depth opening signs followed by as many closing ones: Nested(2) is "[[]]". The text is
// therefore twice depth bytes long.
std::string Nested(size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}
}  // namespace

TEST(JsonLimits, NestingBeyondTheLimitIsAnErrorAtEveryEntryPoint) {
  // A 100k-deep value (200 KB) once overflowed the stack; at the limit it still reads.
  Json j;
  std::string error;
  // The limit itself is allowed: 256 levels read and 257 fail.
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), j, error)) << error;
  EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1), j, error));
  EXPECT_NE(error.find("deeper than 256"), std::string::npos) << error;

  // The same deep text goes through reading, populating and overwriting below, because each of
  // these takes text from outside. The target's id must survive both failures.
  std::string deep = "{\"listPetSlot\":" + Nested(100000) + "}";
  auto room = JsonConvert::DeserializeObject<RoomData>(deep);
  EXPECT_FALSE(room.ok());
  EXPECT_NE(room.error.find("deeper than 256"), std::string::npos);
  RoomData target;
  target.id = 7;
  EXPECT_FALSE(JsonConvert::PopulateObject(deep, target).ok());
  EXPECT_FALSE(JsonUtility::FromJsonOverwrite(deep, target).ok());
  EXPECT_EQ(target.id, 7);
  std::string objects;
  // Opens 100000 objects; the closing braces are added in the call below. This shows that nested
  // objects count towards the limit as arrays do.
  for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
  EXPECT_FALSE(ParseJson(objects + "1" + std::string(100000, '}'), j, error));
}

TEST(JsonLimits, ErrorsShowAShortExcerptOfTheBadValue) {
  // A deep value within the limit that is the wrong type: the message stays short.
  auto deep = JsonConvert::DeserializeObject<RoomData>("{\"id\":" + Nested(250) + "}");
  // The 250 arrays and the outer object make 251 levels, so the text parses and fails only on the
  // type of id. The excerpt reports the full size of the value, 2 * 250 = 500 bytes.
  ASSERT_FALSE(deep.ok());
  EXPECT_LT(deep.error.size(), 300u) << deep.error;
  EXPECT_NE(deep.error.find("... (500 bytes)"), std::string::npos) << deep.error;

  auto longText = JsonConvert::DeserializeObject<RoomData>("{\"id\":\"" + std::string(100000, 'x') + "\"}");
  ASSERT_FALSE(longText.ok());
  EXPECT_LT(longText.error.size(), 300u);
  // A long text is cut after 200 characters, and the size note stands inside the closing quote.
  // The size counts the text without its quotes.
  EXPECT_NE(longText.error.find("\"" + std::string(200, 'x') + "... (100000 bytes)\""), std::string::npos);

  // A syntax error inside a huge token and control bytes are not echoed whole.
  Json j;
  std::string error;
  // A raw control byte is not allowed inside a JSON text, so parsing fails at the end of a token
  // of 100000 characters. The message may neither repeat that token nor contain the raw byte.
  EXPECT_FALSE(ParseJson("[\"" + std::string(100000, 'y') + "\x01\"]", j, error));
  EXPECT_LT(error.size(), 300u) << error.size();
  EXPECT_EQ(error.find('\x01'), std::string::npos);
  // The escape byte comes out as the four visible characters \x1b, so printing a message cannot
  // send a control sequence to a terminal.
  EXPECT_EQ(Excerpt(std::string_view("a\x1b[2Jb")), "a\\x1b[2Jb");
  // Escapes count towards the 200 characters.
  std::string shown = Excerpt(std::string(1000, '\x7f'));
  // One 7f byte takes four characters as \x7f, so about 50 of the 1000 bytes fit into 200
  // characters. With the size note of 16 characters the result stays below 230; counting input
  // bytes instead would give some 800.
  EXPECT_LT(shown.size(), 230u) << shown;
  EXPECT_NE(shown.find("... (1000 bytes)"), std::string::npos);
  EXPECT_EQ(JsonExcerpt(Json::parse(R"({"a":[1,{"b":null}]})")), R"({"a":[1,{"b":null}]})");
}

TEST(JsonLimits, LargeObjectsKeepOrderAndTheLastOfDuplicateKeys) {
  Json j;
  std::string error;
  ASSERT_TRUE(ParseJson(R"({"b":1,"a":2,"b":3,"c":{"x":1,"x":[2]}})", j, error)) << error;
  // A repeated key keeps the place of its first appearance and takes the last value: b stays in
  // front with 3. The nested x does the same, and its value may even change type.
  EXPECT_EQ(j.dump(), R"({"b":3,"a":2,"c":{"x":[2]}})");

  std::string text = "{";
  // The comma goes before each key except the first. With 300000 keys, a search through all
  // earlier keys at each insertion would need about 45 billion comparisons, so finding duplicates
  // has to be cheaper than that.
  for (int i = 0; i < 300000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  ASSERT_TRUE(ParseJson(text, j, error)) << error;
  // j still held the small object from above; the exact count shows that parsing replaces the old
  // content instead of adding to it.
  ASSERT_EQ(j.size(), 300000u);
  EXPECT_EQ(j.begin().key(), "k0");
  EXPECT_EQ(j["k299999"], 299999);
}
