/*
 * Checks records that live in the player preferences as encrypted JSON, under an entry name that
 * is encrypted as well. Instance loads the stored entry or, when there is none, builds a record
 * and runs Init, and Save writes the shared instance back. That instance is static, so the tests
 * drop it to act out a new run while the preferences stay. The cipher is held to fixed answers
 * because a change in its output would leave stored entries unreadable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/PlayerPrefs.h"
#include "sdk/RemotePref.h"
#include "support/TestWorld.h"

namespace {

using Orvane::Core::Pref::BasePref;
using Orvane::Core::Pref::EncryptUtils;
using Orvane::Core::Pref::PrefReadError;
using Orvane::Core::Pref::RemotePref;

// Known answers made with the openssl command line:
//   K=$(printf 'Tq3VmX8kLr2NwB7zJd4F' | openssl md5 -r | cut -d' ' -f1)
//   printf 'TEXT' | openssl enc -des-ede -K $K -nosalt -base64 -A
constexpr const char* kEmpty = "Kgzzqk6vvZ8=";
// The encrypted form of the name remote_pref, used as it stands as the key in the preferences.
constexpr const char* kRemotePrefKey = "ehSj6aQ+m7UVezBuJESXfQ==";
// {"AccessToken":"tok","LaunchCount":3,"UserInfo":null,"RemoteConfigId":0}
constexpr const char* kStoredRecord =
    "OLkoI9Depm4khR0Ekb1DgMWxXx3FG9ty6j555E2TqZ+RY+paYwE/rDeZsHqjAnXANRw3d11Js775YR3mpIr4WTfODWffUSaMKgzzqk6vvZ8=";

// A record class that counts its Init calls.
class CountingPref : public BasePref<CountingPref> {
 public:
  static inline int inits = 0;
  int32_t value = 0;
  void Init() override {
    ++inits;
    // Differs from the member's initial 0, so the value shows whether Init ran or its result was
    // loaded.
    value = 42;
  }
  static constexpr auto Members() { return std::tuple{engine::Field("value", &CountingPref::value)}; }
  // The attribute carries the plain name; in the preferences the entry appears under the encrypted
  // form of counting_pref.
  static void Describe(engine::TypeBuilder<CountingPref>& t) {
    Orvane::Core::Pref::Pref name;
    name.Name = "counting_pref";
    t.Name("CountingPref").Attribute(name);
  }
};

class RemotePrefTest : public testing_support::WorldTest {
 protected:
  void SetUp() override { FreshRun(); }
  void TearDown() override {
    // The variable belongs to the process, so it is removed to give later tests the default pass
    // phrase again.
    unsetenv(EncryptUtils::PASSPHRASE_ENV);
    FreshRun();
  }
  // What a new run of the program starts from: nothing loaded.
  static void FreshRun() {
    // The preferences are left alone on purpose, so a record saved before this call is there to be
    // loaded after it.
    RemotePref::mInstance.reset();
    CountingPref::mInstance.reset();
    CountingPref::inits = 0;
  }
};

TEST_F(RemotePrefTest, CipherMatchesTheOpensslKnownAnswers) {
  EXPECT_EQ(EncryptUtils::Encrypt(""), kEmpty);
  EXPECT_EQ(std::string(kEmpty).size(), 12u);
  EXPECT_EQ(EncryptUtils::Decrypt(kEmpty), "");
  EXPECT_EQ(EncryptUtils::Encrypt("remote_pref"), kRemotePrefKey);
  EXPECT_EQ(EncryptUtils::Decrypt(kStoredRecord),
            R"({"AccessToken":"tok","LaunchCount":3,"UserInfo":null,"RemoteConfigId":0})");
  EXPECT_TRUE(EncryptUtils::IsNullOrEmpty(std::nullopt));
  EXPECT_TRUE(EncryptUtils::IsNullOrEmpty(std::string()));
  EXPECT_FALSE(EncryptUtils::IsNullOrEmpty(std::string(" ")));
  // The pass phrase is a setting (openssl with the phrase "swordfish").
  setenv(EncryptUtils::PASSPHRASE_ENV, "swordfish", 1);
  // The new phrase counts from the next call on, although this test has already encrypted with the
  // default one.
  EXPECT_EQ(EncryptUtils::Encrypt(""), "L3CYT52VqMs=");
}

TEST_F(RemotePrefTest, FreshRecordCallsInitOnceAndWritesNothingUntilSave) {
  RemotePref& r = RemotePref::Instance();
  EXPECT_FALSE(r.AccessToken);
  EXPECT_FALSE(r.UserInfo);
  EXPECT_EQ(r.LaunchCount, 0);
  EXPECT_EQ(r.RemoteConfigId, 0);
  EXPECT_EQ(RemotePref::prefName, kRemotePrefKey) << "the same key on every run and device";
  EXPECT_EQ(&RemotePref::Instance(), &r) << "one shared instance";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kRemotePrefKey));

  EXPECT_EQ(CountingPref::Instance().value, 42);
  CountingPref::Instance();
  EXPECT_EQ(CountingPref::inits, 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(EncryptUtils::Encrypt("counting_pref")));
  // The temporary's own value is 0, yet 42 is what comes back below, because Save writes the
  // shared instance and not the object it is called on.
  CountingPref().Save();  // any object saves the shared instance
  // Also sets the counter back to zero, so the 0 checked below means that loading did not run
  // Init.
  FreshRun();
  EXPECT_EQ(CountingPref::Instance().value, 42);
  EXPECT_EQ(CountingPref::inits, 0) << "a stored record is not fresh";
}

TEST_F(RemotePrefTest, SavedValuesComeBackInAFreshRun) {
  RemotePref& r = RemotePref::Instance();
  r.AccessToken = "granted";
  r.LaunchCount = 7;
  com::orvane::sdk::message::UserInfo user;
  user.id = "u1";
  user.rank = 4;
  user.country = "VN";
  user.properties = std::map<std::string, std::string>{{"level", "12"}};
  r.UserInfo = user;
  r.RemoteConfigId = 9;
  r.Save();
  ASSERT_TRUE(engine::PlayerPrefs::HasKey(kRemotePrefKey));
  // The JSON lists the members in a fixed order, and the whole text is compared, so a renamed or
  // moved member shows up here.
  EXPECT_EQ(EncryptUtils::Decrypt(engine::PlayerPrefs::GetString(kRemotePrefKey)),
            R"({"AccessToken":"granted","LaunchCount":7,"UserInfo":{"id":"u1","rank":4,"country":"VN",)"
            R"("properties":{"level":"12"}},"RemoteConfigId":9})");
  engine::PlayerPrefs::Close();
  // Ends the life of the record behind r, so r must not be used from here on and the values are
  // read through a new reference.
  FreshRun();
  RemotePref& back = RemotePref::Instance();
  EXPECT_EQ(back.AccessToken, "granted");
  EXPECT_EQ(back.LaunchCount, 7);
  EXPECT_EQ(back.UserInfo, user);
  EXPECT_EQ(back.RemoteConfigId, 9);

  // An entry written by another program with the same cipher reads the same way.
  engine::PlayerPrefs::SetString(kRemotePrefKey, kStoredRecord);
  // The loaded instance is cached, so a changed entry is not noticed until that instance is
  // dropped.
  FreshRun();
  EXPECT_EQ(RemotePref::Instance().AccessToken, "tok");
  EXPECT_EQ(RemotePref::Instance().LaunchCount, 3);
}

// The four entries fail at different layers: base64, cipher padding, JSON syntax, and a JSON null
// that holds no record. Each raises PrefReadError and leaves no instance behind, so the next call
// reads again and no half-made record is handed out.
TEST_F(RemotePrefTest, UnreadableRecordIsRaisedAndCanBeReplacedByAFreshOne) {
  const char* corrupt[] = {
      "not base64!",
      "g5J/oPQIevk=",              // "abcdefgh" without padding: invalid padding
      "79TbnuI9TrAqDPOqTq+9nw==",  // "not json"
      "b+NnMeACdsE=",              // "null"
  };
  for (const char* stored : corrupt) {
    engine::PlayerPrefs::SetString(kRemotePrefKey, stored);
    FreshRun();
    EXPECT_THROW(RemotePref::Instance(), PrefReadError) << stored;
    EXPECT_FALSE(RemotePref::mInstance) << stored;
    EXPECT_THROW(RemotePref::Instance(), PrefReadError) << "the next read tries again";
  }
  // The way out of an unreadable entry: a new record becomes the shared instance without the entry
  // being read. The stored text is replaced only when Save is called.
  RemotePref& fresh = RemotePref::InstallFresh();
  EXPECT_EQ(&RemotePref::Instance(), &fresh);
  fresh.LaunchCount = 1;
  fresh.Save();
  FreshRun();
  EXPECT_EQ(RemotePref::Instance().LaunchCount, 1) << "the save wrote over the unreadable entry";

  CountingPref::InstallFresh();
  EXPECT_EQ(CountingPref::inits, 1) << "Init runs for an installed record";
}

}  // namespace
