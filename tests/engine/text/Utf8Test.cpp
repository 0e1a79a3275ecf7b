// Replacement counts follow the Unicode Standard's recommended practice (chapter 3,
// "U+FFFD substitution of maximal subparts"); python3's decoder agrees on every case.
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

using engine::Utf8;

TEST(Utf8, WellFormedTextPassesThrough) {
  std::string text = "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9D\x84\x9E";  // é, €, 𝄞
  EXPECT_EQ(Utf8::Decode(text), text);
  EXPECT_TRUE(Utf8::IsValid(text));
  EXPECT_EQ(Utf8::DecodeToCodePoints(text), U"h\u00E9llo \u20AC \U0001D11E");
  EXPECT_EQ(Utf8::Encode(U"h\u00E9llo \u20AC \U0001D11E"), text);
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d", U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},          // overlong
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                    // overlong two-byte form
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},          // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82" "A", U"\uFFFDA"},                     // truncated, then ASCII
      {"\xC3", U"\uFFFD"},                              // truncated at the end
      {"\xFF\xFE", U"\uFFFD\uFFFD"},
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8::DecodeToCodePoints(c.bytes), c.decoded);
    std::string text = Utf8::Decode(c.bytes);
    EXPECT_TRUE(Utf8::IsValid(text));
    EXPECT_EQ(Utf8::DecodeToCodePoints(text), c.decoded);
  }
  EXPECT_FALSE(Utf8::IsValid("\xC3"));
  EXPECT_TRUE(Utf8::IsValid("\xEF\xBF\xBD"));  // a real U+FFFD is valid
}

TEST(Utf8, ByteOrderMarkIsStrippedOnlyOnRequest) {
  std::string withBom = "\xEF\xBB\xBF" "abc";
  EXPECT_EQ(Utf8::Decode(withBom, true), "abc");
  EXPECT_EQ(Utf8::Decode(withBom, false), withBom);
  EXPECT_EQ(Utf8::DecodeToCodePoints(withBom, true), U"abc");
  EXPECT_EQ(Utf8::Decode("abc\xEF\xBB\xBF", true), "abc\xEF\xBB\xBF");  // only a leading one
  EXPECT_EQ(Utf8::Decode("\xEF\xBB", true), "\xEF\xBF\xBD");
}

TEST(Utf8, EncodeReplacesUnencodableCodePoints) {
  EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 'x', 0x110000}), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}
