// The encrypted store against stored forms made with the openssl command line:
//   printf '%s' TEXT | openssl enc -e -des-ede-ecb -K $(printf pilwort | md5sum | cut -c1-32) | base64
#include <gtest/gtest.h>

#include <climits>

#include "engine/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "game/common/AntiCheatPref.h"
#include "support/TestWorld.h"

using engine::PlayerPrefs;

namespace {

// Prefix and passphrase are static and outlive a test. They are set before each test and put back
// after it, so neither a failed test nor another suite sees a changed value.
class AntiCheatPrefTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    AntiCheatPref::prefix = "anticheat_";
    AntiCheatPref::ResetKey();
  }
  void TearDown() override {
    AntiCheatPref::prefix = "anticheat_";
    AntiCheatPref::ResetKey();
  }
};

// A plain text with the Base64 form it must have in the store.
struct KnownAnswer {
  const char* text;
  const char* stored;
};
// The cipher works on 8-byte blocks and always pads. "3" fills one block, which is 12 Base64
// characters; the 9 characters of "[0,1,2,3]" need two blocks, and the 20 of the smallest 64-bit
// number need three, which is 32 characters.
const KnownAnswer kKnown[] = {
    {"3", "Gd/hSzaaaBc="},
    {"[0,1,2,3]", "0rId5eUJzZQRVXvhoq7QNA=="},
    {"[]", "/eUxnHMLbtU="},
    {"1500", "Tp4nf5nuhIQ="},
    {"-9223372036854775808", "fYdqOvNUWVB3hKefdYeWY5Icvm9NC+rN"},
};

TEST_F(AntiCheatPrefTest, StoredFormMatchesOpenssl) {
  for (const auto& k : kKnown) {
    EXPECT_EQ(AntiCheatPref::Encrypt(k.text), k.stored) << k.text;
    EXPECT_EQ(AntiCheatPref::Decrypt(k.stored).value_or("<none>"), k.text) << k.text;
  }
  // Empty text is a case of its own: it stays empty instead of becoming a block of padding, and
  // decrypting it gives no value rather than an empty one.
  EXPECT_EQ(AntiCheatPref::Encrypt(""), "");
  EXPECT_FALSE(AntiCheatPref::Decrypt("").has_value());
}

TEST_F(AntiCheatPrefTest, TypedSettersWriteThePrefixedKey) {
  AntiCheatPref::SetInt("rebirth", 3);
  // Numbers are stored as encrypted decimal text, so this is the known answer for "3".
  EXPECT_EQ(PlayerPrefs::GetString("anticheat_rebirth"), "Gd/hSzaaaBc=");
  EXPECT_EQ(AntiCheatPref::GetInt("rebirth", 99), 3);
  // Lists are written as a JSON array without spaces; a space would change the stored form.
  AntiCheatPref::SetList<int>("listSlotUnlock", {0, 1, 2, 3});
  EXPECT_EQ(PlayerPrefs::GetString("anticheat_listSlotUnlock"), "0rId5eUJzZQRVXvhoq7QNA==");
  // The smallest value has a magnitude one above LLONG_MAX, so a parser that reads the digits
  // first and negates afterwards would overflow.
  AntiCheatPref::SetLong("coin", LLONG_MIN);
  EXPECT_EQ(PlayerPrefs::GetString("anticheat_coin"), "fYdqOvNUWVB3hKefdYeWY5Icvm9NC+rN");
  EXPECT_EQ(AntiCheatPref::GetLong("coin", 0), LLONG_MIN);

  // The prefix is looked up at each call, so the change applies from the next write on.
  AntiCheatPref::prefix = "";
  AntiCheatPref::SetInt("coin", 1500);
  EXPECT_EQ(PlayerPrefs::GetString("coin"), "Tp4nf5nuhIQ=");
}

// The texts go in through PlayerPrefs directly, so reading is checked without help from the
// setters.
TEST_F(AntiCheatPrefTest, ValuesStoredOutsideTheProgramAreRead) {
  PlayerPrefs::SetString("garden_coin", "7WBar5wTlVs=");  // "12345"
  PlayerPrefs::SetString("garden_listSlotUnlock", "0rId5eUJzZQRVXvhoq7QNA==");
  AntiCheatPref::prefix = "garden_";
  EXPECT_EQ(AntiCheatPref::GetLong("coin", 0), 12345);
  EXPECT_EQ(AntiCheatPref::GetList<int>("listSlotUnlock"), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(AntiCheatPrefTest, EmptyTextAndMissingKeysGiveTheDefault) {
  // The key exists afterwards, yet reading it gives the default: callers of GetString cannot tell
  // a stored empty text from a missing key.
  AntiCheatPref::SetString("name", "");
  EXPECT_TRUE(PlayerPrefs::HasKey("anticheat_name"));
  EXPECT_EQ(PlayerPrefs::GetString("anticheat_name", "?"), "");
  EXPECT_EQ(AntiCheatPref::GetString("name", "x"), "x");
  EXPECT_EQ(AntiCheatPref::GetInt("never", -4), -4);
  EXPECT_TRUE(AntiCheatPref::GetList<int>("never").empty());
  EXPECT_TRUE(AntiCheatPref::GetIntArr("never").empty());
  // An empty list is stored as the encrypted "[]", unlike an empty string.
  AntiCheatPref::SetList<int>("list", {});
  EXPECT_EQ(PlayerPrefs::GetString("anticheat_list"), "/eUxnHMLbtU=");
  EXPECT_TRUE(AntiCheatPref::GetList<int>("list").empty());
}

// A text may fail at any stage: Base64, block size, decryption, parsing or range. The caller gets
// its default in each case, and reading must not write, so the stored text survives.
TEST_F(AntiCheatPrefTest, UnreadableStoredTextsGiveTheDefaultAndStayAsTheyAre) {
  const std::vector<std::string> corrupt = {
      "not base64!",                  // not Base64
      "Gd/hSzaa",                     // 6 bytes: not a whole block
      "KRCJv5aFSvY=",                 // "3" under another passphrase
      "A3z+PJIG9hs=",                 // "abc": not a number
      "bdmrMEvttpoJbuESF2qZEg==",     // "99999999999": out of the int range
      "0rId5eUJzZQRVXvhoq7QNA==",     // "[0,1,2,3]": not a number
  };
  for (const auto& stored : corrupt) {
    PlayerPrefs::SetString("anticheat_rebirth", stored);
    EXPECT_EQ(AntiCheatPref::GetInt("rebirth", 42), 42) << stored;
    EXPECT_EQ(PlayerPrefs::GetString("anticheat_rebirth"), stored) << "rewritten: " << stored;
  }
  PlayerPrefs::SetString("anticheat_list", "A3z+PJIG9hs=");  // "abc"
  EXPECT_TRUE(AntiCheatPref::GetList<int>("list").empty());
  // This decrypts and parses well, but a single number is not taken as a list of one.
  PlayerPrefs::SetString("anticheat_list", "Gd/hSzaaaBc=");  // "3": not an array
  EXPECT_TRUE(AntiCheatPref::GetList<int>("list").empty());
}

TEST_F(AntiCheatPrefTest, AnUnreadableValueIsReportedOncePerKeyByItsKeyOnly) {
  // The two bad values fail at different stages, the first in Base64 and the second as a number;
  // both must be reported the same way.
  PlayerPrefs::SetString("anticheat_rebirth", "not base64!");
  PlayerPrefs::SetString("anticheat_coin", "A3z+PJIG9hs=");  // "abc"
  PlayerPrefs::SetString("anticheat_level", "Gd/hSzaaaBc=");  // "3"
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AntiCheatPref::GetInt("rebirth", 7), 7);
    EXPECT_EQ(AntiCheatPref::GetLong("coin", 8), 8);
    EXPECT_EQ(AntiCheatPref::GetInt("level", 0), 3);
    EXPECT_EQ(AntiCheatPref::GetInt("missing", 9), 9);
  }
  // Six failing reads give two warnings, one for each key. The good key and the missing key give
  // none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("anticheat_rebirth", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("anticheat_coin", engine::LogLevel::Warning));
  // Neither the stored text nor the decrypted one may reach the log.
  EXPECT_FALSE(log.Contains("not base64", engine::LogLevel::Warning));
  EXPECT_FALSE(log.Contains("abc", engine::LogLevel::Warning));
}

TEST_F(AntiCheatPrefTest, IntArrIgnoresBracketsAndSkipsNonNumbers) {
  // GetIntArr is more lenient than GetList: it drops the entry it cannot read and keeps the others
  // in order.
  PlayerPrefs::SetString("anticheat_arr", "FGZFyqMKsNY=");  // "[1,x,3]"
  EXPECT_EQ(AntiCheatPref::GetIntArr("arr"), (std::vector<int>{1, 3}));
  AntiCheatPref::SetList<int>("arr", {4, -5, 6});
  EXPECT_EQ(AntiCheatPref::GetIntArr("arr"), (std::vector<int>{4, -5, 6}));
}

TEST_F(AntiCheatPrefTest, PrefixSeparatesMapsAndEqualValuesStoreEqualTexts) {
  AntiCheatPref::prefix = "garden_";
  AntiCheatPref::SetInt("coin", 7);
  AntiCheatPref::SetInt("rebirth", 7);
  // The key's name takes no part in the encryption, so 7 has one stored form under every key.
  EXPECT_EQ(PlayerPrefs::GetString("garden_coin"), PlayerPrefs::GetString("garden_rebirth"));
  EXPECT_EQ(PlayerPrefs::GetString("garden_coin"), "k2m7nEocSLI=");
  // Switching the prefix hides the other map's values without deleting them: 7 is there again
  // after switching back.
  AntiCheatPref::prefix = "harbor_";
  EXPECT_EQ(AntiCheatPref::GetInt("coin", -1), -1);
  AntiCheatPref::prefix = "garden_";
  EXPECT_EQ(AntiCheatPref::GetInt("coin", -1), 7);
}

TEST_F(AntiCheatPrefTest, PassphraseIsASetting) {
  AntiCheatPref::SetKey("otherkey");
  // This is the text that the unreadable cases use as "3" under another passphrase.
  EXPECT_EQ(AntiCheatPref::Encrypt("3"), "KRCJv5aFSvY=");
  AntiCheatPref::ResetKey();
  EXPECT_EQ(AntiCheatPref::Encrypt("3"), "Gd/hSzaaaBc=");
}

TEST_F(AntiCheatPrefTest, FloatsInTheCurrentCulture) {
  AntiCheatPref::SetFloat("f", 1.5f);
  // GetString shows the decimal text behind the float. 1.5 is exact in binary, so no rounding
  // digits appear.
  EXPECT_EQ(AntiCheatPref::GetString("f", ""), "1.5");
  EXPECT_FLOAT_EQ(AntiCheatPref::GetFloat("f", 0), 1.5f);
}

}  // namespace
