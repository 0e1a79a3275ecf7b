// Known answers from Python's datetime and zoneinfo (tick counts, week days, zone offsets).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;

namespace {

// The time zone is one setting for the whole process, so these tests put back the one they found;
// TearDown runs even after a failed assertion.
class DateTimeZone : public ::testing::Test {
 protected:
  void SetUp() override { saved = engine::Time::TimeZoneStandardName(); }
  void TearDown() override { engine::Time::SetTimeZone(saved); }
  std::string saved;
};

TEST(DateTime, MinimumFieldsAndTicks) {
  DateTime min;
  EXPECT_EQ(min, DateTime::MinValue());
  EXPECT_EQ(min.Ticks(), 0);
  EXPECT_EQ(min.ToString("yyyy-MM-dd HH:mm:ss,fff"), "0001-01-01 00:00:00,000");
  EXPECT_EQ(min.GetDayOfWeek(), DayOfWeek::Monday);

  DateTime d(2026, 1, 1, 10, 0, 0);
  // Ticks are 100 nanoseconds each, counted from the start of year 1; the ten hours alone add
  // 360000000000 of them.
  EXPECT_EQ(d.Ticks(), 639028584000000000);
  EXPECT_EQ(d.Year(), 2026);
  EXPECT_EQ(d.Month(), 1);
  EXPECT_EQ(d.Day(), 1);
  EXPECT_EQ(d.Hour(), 10);
  EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime(2024, 2, 29).GetDayOfWeek(), DayOfWeek::Thursday);
  // The last tick before year 10000; seven decimals are needed to show it.
  EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");

  // A value made from Unix time is marked as UTC, and its 123 milliseconds survive the way there
  // and back.
  DateTime u = DateTime::FromUnixMilliseconds(1767261600123);
  EXPECT_EQ(u.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(u.ToString("yyyy-MM-dd HH:mm:ss,fff"), "2026-01-01 10:00:00,123");
  EXPECT_EQ(u.ToUnixMilliseconds(), 1767261600123);
  // The same count reaches back to year 1, where the tick count is zero.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-62135596800000), DateTime::MinValue());
}

// Bad fields and sums that leave the range throw instead of wrapping or being clamped. A sum
// inside the range carries over: one second after 23:59:59 on 28 February 2026 is 1 March, as 2026
// has no leap day.
TEST(DateTime, FieldsOutOfRangeAreRefused) {
  EXPECT_THROW(DateTime(2026, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1, 24), std::out_of_range);
  // The cast picks the constructor that takes ticks, not the one that takes date fields.
  EXPECT_THROW(DateTime(int64_t{-1}), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
  EXPECT_EQ(DateTime(2026, 2, 28, 23, 59, 59).AddSeconds(1), DateTime(2026, 3, 1));
}

// The kind plays no part in comparing: ten o'clock UTC equals ten o'clock local, with no
// conversion between them.
TEST(DateTime, ComparesInstantsByTicks) {
  DateTime a(2026, 1, 1, 10, 0, 0, 0, DateTimeKind::Utc);
  DateTime b(2026, 1, 1, 10, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(a, b);
  EXPECT_LT(DateTime::MinValue(), a);
  EXPECT_GT(a.AddTicks(1), b);
  EXPECT_NE(a, DateTime::MinValue());
}

TEST(DateTime, FormatPatterns) {
  // Single-digit month, day, minute and second show which patterns pad with a zero. The 42
  // milliseconds show that ff cuts to "04", while FFF keeps "042".
  DateTime d(2026, 7, 4, 15, 5, 9, 42, DateTimeKind::Utc);
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {
      {"yyyy-MM-dd HH:mm:ss,fff", "2026-07-04 15:05:09,042"},
      {"ddd, dd MMM yyyy HH:mm:ss 'GMT'", "Sat, 04 Jul 2026 15:05:09 GMT"},
      {"dddd d MMMM yy", "Saturday 4 July 26"},
      {"h:m:s tt", "3:5:9 PM"},
      {"hh t", "03 P"},
      {"M/d/y", "7/4/26"},
      {"HH:mm:ss.FFF", "15:05:09.042"},
      {"ss.ff", "09.04"},
      {"yyyyMMddTHHmmssK", "20260704T150509Z"},
      {"\"at\" HH\\h", "at 15h"},
      {"%d", "4"},
  };
  for (const auto& c : cases) EXPECT_EQ(d.ToString(c.format), c.text) << c.format;
  // Midnight is 12 AM on the twelve-hour clock, and FFF with no fraction drops its dot as well,
  // leaving "00".
  EXPECT_EQ(DateTime(2026, 7, 4, 0, 0, 0).ToString("hh:mm tt ss.FFF"), "12:00 AM 00");
  EXPECT_EQ(DateTime(2026, 7, 4, 15, 5, 9).ToString(), "07/04/2026 15:05:09");
  // K writes nothing for a value of unspecified kind, where the UTC value above gave Z.
  EXPECT_EQ(DateTime(2026, 7, 4).ToString("yyyyMMddK"), "20260704");
}

TEST(DateTime, ParseExactReadsOnlyItsOwnForm) {
  const char* http = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
  auto t = DateTime::ParseExact("Thu, 01 Jan 2026 10:00:00 GMT", http);
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, DateTime(2026, 1, 1, 10, 0, 0));
  // The quoted GMT is only text to be matched, so it does not make the result UTC.
  EXPECT_EQ(t->Kind(), DateTimeKind::Unspecified);
  EXPECT_TRUE(DateTime::ParseExact("thu, 01 JAN 2026 10:00:00 GMT", http));  // names ignore case

  const char* refused[] = {
      "Thu, 01 Jan 2026 10:00:00 UTC",   // another zone
      "Fri, 01 Jan 2026 10:00:00 GMT",   // the day name disagrees
      "Thu, 1 Jan 2026 10:00:00 GMT",    // dd takes two digits
      "Thu, 32 Jan 2026 10:00:00 GMT",   // no such day
      "Sun, 29 Feb 2026 10:00:00 GMT",   // not a leap year
      "Thu, 01 Jan 2026 24:00:00 GMT",   // no such hour
      "Thu, 01 Jan 2026 10:00:00 GMT ",  // text left over
      "Thursday, 01 Jan 2026 10:00:00 GMT",
      "2026-01-01T10:00:00Z",
      "",
  };
  // Each text differs from the accepted form in one respect or has another form altogether; the
  // result is empty, with no exception.
  for (const char* text : refused) EXPECT_FALSE(DateTime::ParseExact(text, http)) << text;
  // The counterpart of the refused 29 February: 2024 is a leap year and the day name agrees.
  EXPECT_TRUE(DateTime::ParseExact("Thu, 29 Feb 2024 00:00:00 GMT", http));

  auto full = DateTime::ParseExact("2026-07-04 15:05:09,042", "yyyy-MM-dd HH:mm:ss,fff");
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, DateTime(2026, 7, 4, 15, 5, 9, 42));
  // Single-letter fields take one digit, the two-digit year 26 becomes 2026, and 3 PM becomes hour
  // 15.
  auto twelve = DateTime::ParseExact("7/4/26 3:05 PM", "M/d/yy h:mm tt");
  ASSERT_TRUE(twelve);
  EXPECT_EQ(*twelve, DateTime(2026, 7, 4, 15, 5, 0));
  // Without a date in the pattern the result falls on the first day of year 1, and 12 AM becomes
  // hour 0.
  EXPECT_EQ(*DateTime::ParseExact("12:30 AM", "hh:mm tt"), DateTime(1, 1, 1, 0, 30, 0));
  // hh stops at 12, so 13 is refused even beside PM.
  EXPECT_FALSE(DateTime::ParseExact("13:30 PM", "hh:mm tt"));
  // K is understood when writing, but this pattern is refused when reading, even with a Z in the
  // text.
  EXPECT_FALSE(DateTime::ParseExact("2026-07-04Z", "yyyy-MM-ddK"));
}

TEST_F(DateTimeZone, LocalTimeThroughTheZoneSetting) {
  // Names of this family carry the reversed sign: GMT-7 means an offset of +07:00.
  engine::Time::SetTimeZone("Etc/GMT-7");  // seven hours ahead of UTC
  DateTime utc = DateTime::FromUnixMilliseconds(1767261600000);  // 2026-01-01 10:00:00Z
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToString("yyyy-MM-dd HH:mm:ss"), "2026-01-01 17:00:00");
  EXPECT_EQ(local.ToString("zzz K z zz"), "+07:00 +07:00 +7 +07");
  EXPECT_EQ(local.ToUniversalTime().ToString("yyyy-MM-dd HH:mm:ss K"), "2026-01-01 10:00:00 Z");
  // A value already local is returned unshifted, so converting twice does not add the seven hours
  // twice.
  EXPECT_EQ(local.ToLocalTime(), local);
  // An unspecified value is UTC for ToLocalTime and local for ToUniversalTime.
  DateTime plain(2026, 1, 1, 10, 0, 0);
  // The same ten o'clock goes both ways: 10 + 7 = 17 when taken as UTC, 10 - 7 = 3 when taken as
  // local.
  EXPECT_EQ(plain.ToLocalTime().Hour(), 17);
  EXPECT_EQ(plain.ToUniversalTime().Hour(), 3);
  // Beyond the range: clamped.
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
  // Seven hours more would pass the end of year 9999; the conversion stops at the limit, where
  // AddTicks would throw.
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
}

// The offset must come from the date being converted, not from today's: noon UTC is 08:00 in July
// at -04:00 and 07:00 in January at -05:00. The way back needs the same choice to return to noon.
TEST_F(DateTimeZone, SummerTimeOfAZoneWithTwoOffsets) {
  engine::Time::SetTimeZone("America/New_York");
  DateTime july(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  DateTime january(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(july.ToLocalTime().ToString("yyyy-MM-dd HH:mm zzz"), "2026-07-01 08:00 -04:00");
  EXPECT_EQ(january.ToLocalTime().ToString("yyyy-MM-dd HH:mm zzz"), "2026-01-15 07:00 -05:00");
  EXPECT_EQ(july.ToLocalTime().ToUniversalTime(), july);
  EXPECT_EQ(january.ToLocalTime().ToUniversalTime(), january);
}

// Runs outside the fixture, so it saves and restores the zone itself.
TEST(DateTimeClock, NowFollowsTheEnginesWallClock) {
  testing_support::TestWorld world;
  std::string saved = engine::Time::TimeZoneStandardName();
  engine::Time::SetTimeZone("Etc/GMT-7");
  // The test world's clock starts at this instant, which makes the results the same on each run.
  EXPECT_EQ(DateTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ss K"), "2026-01-01 00:00:00 Z");
  world.StepSeconds(90);
  // 90 seconds after midnight UTC is 00:01:30, or 07:01:30 seven hours ahead. Leaving out the
  // seconds keeps the check clear of small errors from adding up frames.
  EXPECT_EQ(DateTime::Now().ToString("yyyy-MM-dd HH:mm"), "2026-01-01 07:01");
  engine::Time::SetTimeZone(saved);
}

}  // namespace
