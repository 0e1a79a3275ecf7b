// Known answers below were computed with the openssl command line (md5, enc -des-ede,
// enc -aes-256-cbc -nopad, dgst -hmac) and RFC 4648's Base64 vectors.
#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"

namespace c = engine::crypto;

namespace {
// Turns each pair of hex digits into one raw byte, so "233f" gives 0x23 and 0x3f. A last digit
// without a partner is dropped, and std::stoi throws if a pair does not start with a hex digit.
std::string Unhex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}
// 32 digits make 16 raw bytes, the key length of two-key triple DES, which uses the first 8 bytes
// again for its third pass.
const std::string kPrefKey = Unhex("233f667f10c389eb15b96be383b5eb5f");  // MD5("pilwort")
}  // namespace

TEST(Crypto, Md5KnownAnswers) {
  EXPECT_EQ(c::Md5Hex("pilwort"), "233f667f10c389eb15b96be383b5eb5f");
  // Md5 returns the 16 raw bytes where Md5Hex returns text, so it is compared with the unhexed
  // key.
  EXPECT_EQ(c::Md5("pilwort"), kPrefKey);
  EXPECT_EQ(c::Md5Hex("QuarrowPlayerData", true), "C7DF087D88062723FAC9A57F159955DF");
  EXPECT_EQ(c::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");  // RFC 1321 test suite
}

TEST(Crypto, TripleDesKnownAnswersAndRoundTrip) {
  struct Case {
    std::string plain, base64;
  };
  const Case cases[] = {
      {"3", "Gd/hSzaaaBc="},
      {"12345678", "DR8uQb9gOANYXx/0NzlbYw=="},  // a whole block gets a full padding block
      {"[0,1,2,3]", "0rId5eUJzZQRVXvhoq7QNA=="},
      {"-9223372036854775808", "fYdqOvNUWVB3hKefdYeWY5Icvm9NC+rN"},
  };
  for (const auto& tc : cases) {
    auto enc = c::TripleDesEcbEncrypt(kPrefKey, tc.plain);
    ASSERT_TRUE(enc) << tc.plain;
    // Integer division counts the full blocks, and padding adds one more: 1 byte gives 8, 8 bytes
    // give 16, and the 20 characters of the last case give 24.
    EXPECT_EQ(enc->size(), 8 * (tc.plain.size() / 8 + 1));
    EXPECT_EQ(c::Base64Encode(*enc), tc.base64);
    auto dec = c::TripleDesEcbDecrypt(kPrefKey, *c::Base64Decode(tc.base64));
    ASSERT_TRUE(dec);
    EXPECT_EQ(*dec, tc.plain);
  }
}

TEST(Crypto, TripleDesRejectsBadInput) {
  auto enc = *c::TripleDesEcbEncrypt(kPrefKey, "3");
  EXPECT_FALSE(c::TripleDesEcbDecrypt(kPrefKey, enc.substr(0, 7)));  // not a multiple of 8
  // Zero is a multiple of 8, but padded output has at least one block, so empty input is refused
  // too.
  EXPECT_FALSE(c::TripleDesEcbDecrypt(kPrefKey, ""));
  // Under another key the padding is almost surely wrong.
  EXPECT_FALSE(c::TripleDesEcbDecrypt(c::Md5("other"), enc));
  EXPECT_FALSE(c::TripleDesEcbEncrypt("short", "3"));
}

TEST(Crypto, AesCbcWithoutPaddingKnownAnswer) {
  std::string key = Unhex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  std::string iv = Unhex("f0e0d0c0b0a090807060504030201000");
  // Exactly 32 characters, two AES blocks, because this mode adds no padding; the ciphertext is 32
  // bytes as well.
  std::string plain = "The quick brown fox jumps over!!";
  auto enc = c::Aes256CbcEncryptNoPadding(key, iv, plain);
  ASSERT_TRUE(enc);
  EXPECT_EQ(c::ToHex(*enc), "4ff940b891a431d59bcc45144396b13cd35d4c416716be6417bf920457e9206c");
  EXPECT_EQ(c::Aes256CbcDecryptNoPadding(key, iv, *enc), plain);
  EXPECT_FALSE(c::Aes256CbcEncryptNoPadding(key, iv, "not a block"));
  // 17 bytes is one past a block. The next call passes half of the 32-byte key, which must be
  // refused rather than used as a shorter AES key.
  EXPECT_FALSE(c::Aes256CbcDecryptNoPadding(key, iv, enc->substr(0, 17)));
  EXPECT_FALSE(c::Aes256CbcEncryptNoPadding(key.substr(0, 16), iv, plain));
}

TEST(Crypto, HmacSha256KnownAnswer) {
  // HMAC treats key and message differently, so swapping the two arguments would change the
  // digest.
  EXPECT_EQ(c::ToHex(c::HmacSha256("com.kelmora.petheist", "machine-id-sample")),
            "b7a27d9f177452c79268a2bf4ccdebd8236ac6dfce401cc2a484df1f4f35cc79");
}

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, text] : vectors) {
    EXPECT_EQ(c::Base64Encode(plain), text);
    EXPECT_EQ(c::Base64Decode(text), std::string(plain));
  }
  // Every byte value goes through once, including NUL and those above 127, where a signed char
  // could go wrong.
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(c::Base64Decode(c::Base64Encode(all)), all);
}

TEST(Base64, StrictDecoderRejectsMalformedText) {
  // Beyond bad length, misplaced padding, whitespace and the URL-safe alphabet, "Zh==" and "Zm9="
  // are refused because their last digit has nonzero bits that no output byte uses; "Zg==" and
  // "Zm8=" are the proper forms.
  for (const char* bad : {"Zg=", "Zg", "Zm9", "Zg==Zg==", "Z===", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "Zh==", "Zm9=",
                          "=Zm9"}) {
    EXPECT_FALSE(c::Base64Decode(bad)) << bad;
  }
}
