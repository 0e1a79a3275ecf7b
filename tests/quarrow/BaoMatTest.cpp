// Cipher bytes are checked against the openssl command line run by the test itself.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Oracle.h"
#include "quarrow/data/BaoMat.h"

using Quarrow::BaoMat;
using quarrow_test::OpenSslAes;

namespace {

// Builds the plaintext that the cipher is expected to work on: the UTF-8 byte order mark, the
// text, then zeros up to a multiple of 16. A length that already fits gets no extra block: 3 + 13
// = 16 stays 16, while 17 becomes 32.
std::string Padded(const std::string& text) {
  std::string plain = "\xEF\xBB\xBF" + text;
  plain.resize((plain.size() + 15) / 16 * 16, '\0');
  return plain;
}

TEST(BaoMat, MatchesOpenSslAndKeepsZeroPaddingOnDecrypt) {
  struct Case {
    std::string text;
    size_t cipherBytes;
    size_t trailingZeros;
  };
  const Case cases[] = {
      {"a", 16, 12},
      {"1234567890123", 16, 0},   // 3 + 13 fills one block exactly
      {"12345678901234", 32, 15}, // one byte over: a whole block of padding but one
      {"h\xC3\xA9llo \xE2\x82\xAC", 16, 3},  // 7 characters, 10 UTF-8 bytes
      {std::string(29, 'x'), 32, 0},
      {"{\"coins\":12,\"name\":\"Pip\"}", 32, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string bytes = BaoMat::MaHoa(c.text);
    EXPECT_EQ(bytes.size(), c.cipherBytes);
    auto expected = OpenSslAes(Padded(c.text), false);
    ASSERT_TRUE(expected) << "openssl failed";
    EXPECT_EQ(bytes, *expected);
    EXPECT_EQ(BaoMat::MaHoa(c.text), bytes);  // same text, same bytes

    std::string plain = BaoMat::GiaiMa(bytes);
    // Decryption drops the three mark bytes but can't tell padding from text, so the zeros remain:
    // "a" leaves 16 - 3 - 1 = 12 of them.
    EXPECT_EQ(plain, c.text + std::string(c.trailingZeros, '\0'));
    EXPECT_EQ(BaoMat::GiaiMa(bytes), plain);
  }
}

TEST(BaoMat, DecryptsWhatOpenSslEncrypts) {
  const std::string text = "000000000000001unsupporte{\"a\":1}";
  auto bytes = OpenSslAes(Padded(text), false);
  ASSERT_TRUE(bytes);
  // Skips the byte order mark, which GiaiMa doesn't return.
  EXPECT_EQ(BaoMat::GiaiMa(*bytes), Padded(text).substr(3));
  auto back = OpenSslAes(BaoMat::MaHoa(text), true);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Padded(text));
}

TEST(BaoMat, RejectsMissingArgumentsAndPartialBlocks) {
  // Written as try and catch because the message has to name the missing argument.
  try {
    BaoMat::MaHoa("");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("plainText"), std::string::npos);
  }
  try {
    BaoMat::GiaiMa("");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("cipherText"), std::string::npos);
  }
  // 20 characters and the mark make 23 bytes, padded to 32. Cutting to 31 or to 1 leaves a partial
  // block.
  std::string bytes = BaoMat::MaHoa("twenty characters!!!");
  EXPECT_THROW(BaoMat::GiaiMa(bytes.substr(0, 31)), Quarrow::CipherError);
  EXPECT_THROW(BaoMat::GiaiMa(bytes.substr(0, 1)), Quarrow::CipherError);
}

TEST(BaoMat, OtherKeyMaterialDecryptsToNoiseWithoutError) {
  auto foreign = OpenSslAes(Padded("{\"coins\":5}"), false, std::string(64, '1'), std::string(32, '2'));
  ASSERT_TRUE(foreign);
  std::string text;
  // Zero padding has no form that could be found invalid, so whole blocks decrypt under any key
  // and only the content shows the mismatch.
  EXPECT_NO_THROW(text = BaoMat::GiaiMa(*foreign));
  EXPECT_EQ(text.find("coins"), std::string::npos);
}

TEST(BaoMat, Md5IsUppercaseHexOfUtf8Bytes) {
  // RFC 1321 test suite, then openssl md5 for the others.
  EXPECT_EQ(BaoMat::GetMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(BaoMat::GetMD5("a"), "0CC175B9C0F1B6A831C399E269772661");
  EXPECT_EQ(BaoMat::GetMD5("message digest"), "F96B697D7CB7938D525A2F31AAF161D0");
  EXPECT_EQ(BaoMat::GetMD5("QuarrowPlayerData"), "C7DF087D88062723FAC9A57F159955DF");
  // The accented letter and the euro sign are hashed as two and three bytes.
  EXPECT_EQ(BaoMat::GetMD5("Quarrow\xC3\xA9\xE2\x82\xAC"), "D0C87496B02157E4F52484A96BE55E30");
}

}  // namespace
