// Expected texts are the examples the game's number utilities are specified with (short
// forms, grouped map-card numbers, rounding cases that printf gets wrong).
#include <gtest/gtest.h>

#include "engine/text/NumberText.h"

using namespace engine;
using namespace engine::text;

namespace {
// A failed ASSERT returns from the test body early, but the destructor still runs, so a changed
// culture cannot leak into later tests.
struct CultureGuard {
  ~CultureGuard() { Culture::Reset(); }
};
const NumberFormat kCardFormat{",", ".", "-"};  // decimal ",", group "."
}  // namespace

// The argument's type decides how many digits are needed to read the same value back: 100/60 takes
// eight as a float and seventeen as a double.
TEST(NumberText, DefaultTextIsShortestForTheValuesOwnWidth) {
  EXPECT_EQ(ToText(2.0f), "2");
  EXPECT_EQ(ToText(1.5f), "1.5");
  EXPECT_EQ(ToText(100.0f / 60.0f), "1.6666666");
  EXPECT_EQ(ToText(0.1f), "0.1");
  EXPECT_EQ(ToText(-60.0f), "-60");
  EXPECT_EQ(ToText(16777216.0f), "16777216");
  // Size alone does not select the exponent form: 16777216 is larger yet written out, because its
  // eight significant digits fill every place, while 1e7f has one digit followed by zeros.
  EXPECT_EQ(ToText(1e7f), "1E+07");
  EXPECT_EQ(ToText(0.1), "0.1");
  EXPECT_EQ(ToText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(ToText(100.0 / 60.0), "1.6666666666666667");
  EXPECT_EQ(ToText(1e14), "100000000000000");
  EXPECT_EQ(ToText(1e15), "1E+15");
  EXPECT_EQ(ToText(0.0001), "0.0001");
  EXPECT_EQ(ToText(0.00001), "1E-05");
  EXPECT_EQ(ToText(1.5e-7f), "1.5E-07");
  EXPECT_EQ(ToText(0.0), "0");
  // The magnitude of INT64_MIN does not fit in int64_t, so negating the value before printing it
  // would overflow.
  EXPECT_EQ(ToText(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(ToText(int32_t{-7}), "-7");
}

TEST(NumberText, PatternsRoundHalfAwayFromZeroAfterSignificantDigits) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  // 1.125 is an exact half and goes up to 1.13, where half-to-even would give 1.12. The double
  // nearest 1.005 lies slightly below it, so rounding the exact value would give 1.00; reducing to
  // significant digits first restores 1.005, which becomes 1.01. A result that rounds to zero
  // drops its minus sign, as -0.001 shows. In patterns "0" forces a digit and "#" leaves out an
  // unneeded one, hence ".5" and "05".
  const Case cases[] = {
      {1.125, "0.00", "1.13"},  {1.005, "0.00", "1.01"},  {0.125, "0.00", "0.13"},
      {2.5, "0", "3"},          {-2.5, "0", "-3"},        {999.999, "0.##", "1000"},
      {1.5, "0.##", "1.5"},     {1.234567, "0.##", "1.23"}, {2.0, "0.##", "2"},
      {-5000, "0", "-5000"},    {999, "0", "999"},        {0.004, "0.##", "0"},
      {-0.001, "0.00", "0.00"}, {1050, "#,0", "1,050"},   {1234567, "#,0", "1,234,567"},
      {1234.5, "#,0.###", "1,234.5"}, {0, "#,0", "0"},    {5, "00", "05"},
      {123, "00", "123"},       {1500, "0.##", "1500"},   {0.5, "#.##", ".5"},
      {12.3456, "0.00 'pts'", "12.35 pts"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPattern(c.value, c.pattern, NumberFormat::Invariant()), c.text)
      << c.value << " " << c.pattern;
}

TEST(NumberText, FloatPatternsUseSevenSignificantDigits) {
  // 123456789012 as a float is 123456790528; a 32-bit division by 1e9 gives 123.45679.
  float big = static_cast<float>(123456789012.0);
  EXPECT_EQ(FormatPattern(big / 1e9f, "0.##"), "123.46");
  // Neither power of ten is exact as a float; seven significant digits absorb any error in the
  // quotient.
  EXPECT_EQ(FormatPattern(1e30f / 1e27f, "0.##"), "1000");
  EXPECT_EQ(FormatPattern(0.5f, "0.##"), "0.5");
  // 1.005f is 1.00499999523..., which is 1.005000 at seven digits.
  EXPECT_EQ(FormatPattern(1.005f, "0.00"), "1.01");
  // This is 2^53 + 1, which no double can hold. Formatting it by way of a double would end in 992.
  EXPECT_EQ(FormatPattern(int64_t{9007199254740993}, "#,0"), "9,007,199,254,740,993");
}

TEST(NumberText, FixedFormatArgumentIgnoresTheCulture) {
  // The map cards' grouped numbers use "." for groups and "," for decimals.
  EXPECT_EQ(FormatPattern(1050.0f, "#,0", kCardFormat), "1.050");
  EXPECT_EQ(FormatPattern(1100.0f, "#,0", kCardFormat), "1.100");
  EXPECT_EQ(FormatPattern(1234567.0f, "#,0", kCardFormat), "1.234.567");
  EXPECT_EQ(FormatPattern(1234.5f, "#,0.###", kCardFormat), "1.234,5");
  EXPECT_EQ(FormatPattern(0.0f, "#,0", kCardFormat), "0");
}

TEST(NumberText, CultureSettingChangesEveryDefaultFormatter) {
  CultureGuard guard;
  EXPECT_EQ(Culture::Current()->decimalSeparator, ".");
  EXPECT_EQ(Culture::Current()->groupSeparator, ",");
  Culture::SetCurrent(kCardFormat);
  EXPECT_EQ(ToText(1.5f), "1,5");
  EXPECT_EQ(ToText(0.25), "0,25");
  EXPECT_EQ(FormatPattern(1.5, "0.##"), "1,5");
  EXPECT_EQ(FormatPattern(1234567.0, "#,0"), "1.234.567");
  EXPECT_EQ(Format("{0:0.00}", {3.14159}), "3,14");
  float parsed = 0;
  // Parsing without a format argument follows the current culture too, so the comma is a decimal
  // separator here.
  ASSERT_TRUE(TryParseFloat("2,5", parsed));
  EXPECT_EQ(parsed, 2.5f);
  Culture::Reset();
  EXPECT_EQ(ToText(1.5f), "1.5");
}

TEST(NumberText, CompositeFormat) {
  EXPECT_EQ(Format("{0:00}", {5}), "05");
  EXPECT_EQ(Format("{0:0}", {3.7f}), "4");
  EXPECT_EQ(Format("{0:00}:{1:00}", {3, 7}), "03:07");
  EXPECT_EQ(Format("{0}/{1}", {1.5f, std::string("x")}), "1.5/x");
  // Doubled braces stand for literal ones, so this reads as "{", slot 0, "}".
  EXPECT_EQ(Format("{{{0}}} {1}", {1, true}), "{1} True");
  // Slot 2 has no argument and x is not an index; both stay in the text as written instead of
  // failing the call.
  EXPECT_EQ(Format("{2} {x}", {1}), "{2} {x}");
  EXPECT_EQ(Format("log/{0}/{1}/{2}", {"tok", "cid", "log_evt"}), "log/tok/cid/log_evt");
}

TEST(NumberText, ParsingIntegers) {
  int32_t i = 0;
  int64_t l = 0;
  EXPECT_TRUE(TryParseInt(" -12 ", i));
  EXPECT_EQ(i, -12);
  EXPECT_TRUE(TryParseInt("+7", i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(TryParseInt("-2147483648", i));
  EXPECT_EQ(i, INT32_MIN);
  EXPECT_TRUE(TryParseLong("-9223372036854775808", l));
  EXPECT_EQ(l, INT64_MIN);
  EXPECT_TRUE(TryParseLong("2147483648", l));
  // 2147483648 is one past INT32_MAX, so it fails here although TryParseLong accepts it above.
  for (const char* bad : {"", " ", "-", "1,000", "12a", "2147483648", "1.0", "--1", "0x10", "1 2"})
    EXPECT_FALSE(TryParseInt(bad, i)) << bad;
  EXPECT_FALSE(TryParseLong("9223372036854775808", l));
}

TEST(NumberText, ParsingBools) {
  bool b = false;
  for (const char* t : {"True", "true", " TRUE ", "tRuE"}) {
    // Cleared on each pass so that a true left by the previous text cannot hide a missing write.
    b = false;
    EXPECT_TRUE(TryParseBool(t, b)) << t;
    EXPECT_TRUE(b);
  }
  EXPECT_TRUE(TryParseBool("\tFalse\n", b));
  EXPECT_FALSE(b);
  // Byte 0xC5 is 'E' (0x45) with the high bit set, so case folding that ignores that bit would
  // accept the last text as "True".
  for (const char* bad : {"", "1", "yes", "truee", "t rue", "Tru\xC5"}) EXPECT_FALSE(TryParseBool(bad, b)) << bad;
}

TEST(NumberText, ParsingFloatingPoint) {
  double d = 0;
  float f = 0;
  EXPECT_TRUE(TryParseDouble(" 1.5 ", d, NumberFormat::Invariant()));
  EXPECT_EQ(d, 1.5);
  // Groups and an exponent may be combined: -1234.5 times ten is -12345.
  EXPECT_TRUE(TryParseDouble("-1,234.5e1", d, NumberFormat::Invariant()));
  EXPECT_EQ(d, -12345.0);
  EXPECT_TRUE(TryParseDouble("1.234,5", d, kCardFormat));
  EXPECT_EQ(d, 1234.5);
  EXPECT_TRUE(TryParseFloat("0.1", f, NumberFormat::Invariant()));
  EXPECT_EQ(f, 0.1f);
  EXPECT_TRUE(TryParseFloat("1E+07", f, NumberFormat::Invariant()));
  EXPECT_EQ(f, 1e7f);
  for (const char* bad : {"", "abc", "1.2.3", ".", "1e", "1,5x"})
    EXPECT_FALSE(TryParseDouble(bad, d, NumberFormat::Invariant())) << bad;
  // Default texts read back as the same value.
  for (float v : {0.1f, 100.0f / 60.0f, 1e7f, 1.5e-7f, -3.25f}) {
    // ToText uses the current culture while the parse is invariant, so this round trip relies on
    // the default culture being in place.
    ASSERT_TRUE(TryParseFloat(ToText(v), f, NumberFormat::Invariant()));
    EXPECT_EQ(f, v);
  }
}
