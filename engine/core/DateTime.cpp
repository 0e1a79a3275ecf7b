/*
 * Converts between tick counts, calendar fields, Unix milliseconds, local time and text. Dates
 * pass through a day number relative to 1970: DaysFromCivil makes it from year, month and day, and
 * CivilFromDays takes it apart again. The public constructors throw on bad input, while the
 * clamping conversions limit the value first and then use the private constructor, which checks
 * nothing. ToString and ParseExact each walk the pattern with the same rules for quotes,
 * backslashes, percent signs and letter runs, so a change of syntax has to be made in both.
 */
#include "engine/core/DateTime.h"

#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int64_t kDaysTo1970 = 719'162;  // from 0001-01-01
constexpr int64_t kTicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;

// Sunday comes first to match the DayOfWeek values, which index both day tables and are compared
// with the index that ParseExact finds.
constexpr std::array<const char*, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kDayAbbr = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> kMonthAbbr = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March here, so the leap day falls at the end and month lengths follow
  // one formula. January and February therefore belong to the year before: 1970-01-01 becomes year
  // 1969, day 306, and the result is 0.
  y -= m <= 2;
  // Eras are blocks of 400 years, or 146097 days. Division truncates toward zero, so negative
  // years are shifted first to round down.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year, month, day;
};

// Inverse of DaysFromCivil. Day 0 gives era 4, year 369 of the era and day 306 counted from March
// 1, which comes out as 1970-01-01.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes out the leap days gathered so far, so that dividing by 365 cannot run into the next year
  // on the last day of a leap cycle.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(y + (m <= 2)), m, d};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must already be known to lie in 1 to 12, since it indexes the table.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Rounds toward negative infinity, where plain division rounds toward zero. One tick before 1970
// thus belongs to second -1, not to second 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t UtcSecondsOf(int64_t ticks) { return FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond); }

// Offset of the time zone setting, in ticks, at the instant whose local fields are `localTicks`.
int64_t OffsetAtLocal(int64_t localTicks) {
  // The offset depends on the instant, but only local fields are known. They are first read as if
  // they were UTC, and the offset found is used to correct the instant for a second lookup. With
  // one hour of offset, local second 7200 is looked up at 7200 and then at 3600.
  int64_t localSeconds = UtcSecondsOf(localTicks);
  int64_t first = Time::UtcOffsetSeconds(localSeconds);
  return Time::UtcOffsetSeconds(localSeconds - first) * DateTime::TicksPerSecond;
}

// The sign does not count toward the width: -5 at width 2 gives -05.
void Pad(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out += '-';
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

// How often the character at `i` repeats from there.
int RunLength(std::string_view s, size_t i) {
  size_t j = i;
  while (j < s.size() && s[j] == s[i]) ++j;
  return static_cast<int>(j - i);
}

bool IsPatternLetter(char c) {
  switch (c) {
    case 'd': case 'f': case 'F': case 'g': case 'h': case 'H': case 'K':
    case 'm': case 'M': case 's': case 't': case 'y': case 'z':
      return true;
    default:
      return false;
  }
}

// A quoted literal starting at the quote at `i`; advances `i` past the closing quote.
std::string QuotedText(std::string_view format, size_t& i) {
  // The character at `i` decides which quote closes the text, so the other kind may stand inside.
  // A backslash takes the next character literally, and a missing closing quote lets the text run
  // to the end of the pattern.
  char quote = format[i++];
  std::string out;
  while (i < format.size() && format[i] != quote) {
    if (format[i] == '\\' && i + 1 < format.size()) ++i;
    out += format[i++];
  }
  if (i < format.size()) ++i;  // closing quote
  return out;
}

// An offset of five and a half hours gives +5, +05 or +05:30 for a count of 1, 2 or 3 and more.
// The sign is written separately because the minutes are split from the absolute value.
void AppendOffset(std::string& out, int64_t offsetTicks, int count) {
  out += offsetTicks < 0 ? '-' : '+';
  int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / kTicksPerMinute;
  if (count == 1) {
    Pad(out, minutes / 60, 1);
  } else {
    Pad(out, minutes / 60, 2);
    if (count >= 3) {
      out += ':';
      Pad(out, minutes % 60, 2);
    }
  }
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("ticks outside the range of a date and time");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  // The month test must stay ahead of DaysInMonth: the short circuit keeps a bad month from
  // indexing outside its table.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    throw std::out_of_range("date or time field out of range");
  // Moves the origin from 1970 to 0001-01-01, which is day 0 of the tick count.
  int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  ticks_ = days * TicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * TicksPerSecond +
           millisecond * TicksPerMillisecond;
}

DateTime DateTime::Clamped(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0) ticks = 0;
  if (ticks > MaxTicks) ticks = MaxTicks;
  // The extra int argument selects the private constructor without a range check; the value was
  // limited just above.
  return DateTime(ticks, kind, 0);
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
  constexpr int64_t kMinMs = -UnixEpochTicks / TicksPerMillisecond;
  constexpr int64_t kMaxMs = (MaxTicks - UnixEpochTicks) / TicksPerMillisecond;
  // Limiting the milliseconds before the multiplication keeps extreme inputs from overflowing,
  // which clamping the ticks afterwards could not undo.
  if (ms < kMinMs) ms = kMinMs;
  if (ms > kMaxMs) ms = kMaxMs;
  return DateTime(UnixEpochTicks + ms * TicksPerMillisecond, DateTimeKind::Utc, 0);
}

DateTime DateTime::UtcNow() { return FromUnixMilliseconds(Time::UtcNowMillis()); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay - kDaysTo1970).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay - kDaysTo1970).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay - kDaysTo1970).day; }

// Rounds down, so a value half a millisecond before 1970 gives -1 rather than 0.
int64_t DateTime::ToUnixMilliseconds() const { return FloorDiv(ticks_ - UnixEpochTicks, TicksPerMillisecond); }

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // The ticks are read as UTC here, so one lookup is enough; the opposite direction needs
  // OffsetAtLocal.
  int64_t offset = Time::UtcOffsetSeconds(UtcSecondsOf(ticks_)) * TicksPerSecond;
  return Clamped(ticks_ + offset, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return Clamped(ticks_ - OffsetAtLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares with the room left on either side instead of adding first, so the test itself cannot
  // overflow for any argument.
  if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_))
    throw std::out_of_range("date and time out of range");
  return DateTime(ticks_ + ticks, kind_, 0);
}

std::string DateTime::ToString(std::string_view format) const {
  Civil c = CivilFromDays(ticks_ / TicksPerDay - kDaysTo1970);
  int64_t fraction = ticks_ % TicksPerSecond;
  std::string out;
  // The loop has no step of its own: each branch must move `i` past what it used.
  for (size_t i = 0; i < format.size();) {
    char ch = format[i];
    if (ch == '\'' || ch == '"') {
      out += QuotedText(format, i);
      continue;
    }
    if (ch == '\\') {
      if (i + 1 < format.size()) out += format[i + 1];
      i += 2;
      continue;
    }
    // A percent sign writes nothing, so %d gives the same text as d.
    if (ch == '%') {
      ++i;
      continue;
    }
    if (!IsPatternLetter(ch)) {
      out += ch;
      ++i;
      continue;
    }
    int n = RunLength(format, i);
    i += static_cast<size_t>(n);
    switch (ch) {
      case 'd':
        if (n <= 2) Pad(out, c.day, n);
        else out += (n == 3 ? kDayAbbr : kDayNames)[static_cast<size_t>(GetDayOfWeek())];
        break;
      case 'M':
        if (n <= 2) Pad(out, c.month, n);
        else out += (n == 3 ? kMonthAbbr : kMonthNames)[static_cast<size_t>(c.month - 1)];
        break;
      case 'y':
        // Year 2005 gives 5 for y and 05 for yy; longer runs write the whole year, padded to at
        // least their length.
        if (n <= 2) Pad(out, c.year % 100, n);
        else Pad(out, c.year, n);
        break;
      case 'h': {
        int h = Hour() % 12;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        Pad(out, h == 0 ? 12 : h, n > 2 ? 2 : n);
        break;
      }
      case 'H':
        Pad(out, Hour(), n > 2 ? 2 : n);
        break;
      case 'm':
        Pad(out, Minute(), n > 2 ? 2 : n);
        break;
      case 's':
        Pad(out, Second(), n > 2 ? 2 : n);
        break;
      case 'f':
      case 'F': {
        int digits = n > 7 ? 7 : n;
        int64_t v = fraction;
        // Cuts digits off without rounding: a fraction of 1234567 ticks becomes 123 for fff.
        // Padding then restores leading zeros, and F removes trailing ones.
        for (int k = digits; k < 7; ++k) v /= 10;
        std::string text;
        Pad(text, v, digits);
        if (ch == 'F') {
          while (!text.empty() && text.back() == '0') text.pop_back();
          // An empty fraction takes its separating dot with it.
          if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += text;
        break;
      }
      case 't':
        if (n == 1) out += Hour() < 12 ? 'A' : 'P';
        else out += Hour() < 12 ? "AM" : "PM";
        break;
      case 'g':
        out += "A.D.";
        break;
      case 'K':
        // An unspecified value writes nothing for K, whereas z treats it as local.
        if (kind_ == DateTimeKind::Utc) out += 'Z';
        else if (kind_ == DateTimeKind::Local) AppendOffset(out, OffsetAtLocal(ticks_), 3);
        break;
      case 'z':
        AppendOffset(out, kind_ == DateTimeKind::Utc ? 0 : OffsetAtLocal(ticks_), n);
        break;
      default:
        break;
    }
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  // Fields that the pattern leaves out keep these defaults, so a time alone lands on 0001-01-01.
  // The -1 values below mark parts that were not read.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int hour12 = -1, pm = -1, dayOfWeek = -1;
  int64_t fraction = 0;
  size_t p = 0;

  // Takes as many digits as allowed without looking ahead. With the pattern Hmm, the text 930
  // fails: H takes 93 and leaves one digit for mm.
  auto digits = [&](int minCount, int maxCount, int& value) {
    int count = 0;
    value = 0;
    while (count < maxCount && p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
      value = value * 10 + (text[p++] - '0');
      ++count;
    }
    return count >= minCount;
  };
  auto literal = [&](std::string_view lit) {
    // A rest shorter than the literal compares unequal, and on failure `p` stays where it was.
    if (text.substr(p, lit.size()) != lit) return false;
    p += lit.size();
    return true;
  };
  // One of the names, letter case ignored; the longest match wins.
  auto name = [&](const auto& names, int& index) {
    size_t best = 0;
    for (size_t k = 0; k < names.size(); ++k) {
      std::string_view nm(names[k]);
      // The length test also keeps the comparison below within the text.
      if (nm.size() <= best || text.size() - p < nm.size()) continue;
      bool same = true;
      for (size_t j = 0; j < nm.size() && same; ++j)
        same = std::tolower(static_cast<unsigned char>(text[p + j])) == std::tolower(static_cast<unsigned char>(nm[j]));
      if (same) {
        best = nm.size();
        index = static_cast<int>(k);
      }
    }
    p += best;
    return best > 0;
  };

  for (size_t i = 0; i < format.size();) {
    char ch = format[i];
    if (ch == '\'' || ch == '"') {
      if (!literal(QuotedText(format, i))) return std::nullopt;
      continue;
    }
    if (ch == '\\') {
      if (i + 1 >= format.size() || !literal(format.substr(i + 1, 1))) return std::nullopt;
      i += 2;
      continue;
    }
    if (ch == '%') {
      ++i;
      continue;
    }
    if (!IsPatternLetter(ch)) {
      if (!literal(format.substr(i, 1))) return std::nullopt;
      ++i;
      continue;
    }
    int n = RunLength(format, i);
    i += static_cast<size_t>(n);
    bool ok = true;
    int v = 0;
    switch (ch) {
      case 'd':
        if (n <= 2) ok = digits(n, 2, day);
        else ok = name(n == 3 ? kDayAbbr : kDayNames, dayOfWeek);
        break;
      case 'M':
        if (n <= 2) {
          ok = digits(n, 2, month);
        } else {
          ok = name(n == 3 ? kMonthAbbr : kMonthNames, v);
          month = v + 1;
        }
        break;
      case 'y':
        if (n <= 2) {
          ok = digits(n, 2, v);
          year = v < 50 ? 2000 + v : 1900 + v;  // two-digit years up to 2049
        } else {
          // Three letters accept three or four digits; four or more need exactly that many.
          ok = digits(n, n > 4 ? n : 4, year);
        }
        break;
      case 'h':
        ok = digits(n > 2 ? 2 : n, 2, hour12);
        break;
      case 'H':
        ok = digits(n > 2 ? 2 : n, 2, hour);
        break;
      case 'm':
        ok = digits(n > 2 ? 2 : n, 2, minute);
        break;
      case 's':
        ok = digits(n > 2 ? 2 : n, 2, second);
        break;
      case 'f':
      case 'F': {
        int count = 0;
        fraction = 0;
        while (count < n && p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
          fraction = fraction * 10 + (text[p++] - '0');
          ++count;
        }
        // f needs every digit, while F accepts fewer or none.
        ok = n <= 7 && (ch == 'F' || count == n);
        // Scales to ticks: 123 read by fff becomes 1230000, which is 123 milliseconds.
        for (int k = count; k < 7; ++k) fraction *= 10;
        break;
      }
      case 't':
        if (p < text.size() && (text[p] == 'A' || text[p] == 'a' || text[p] == 'P' || text[p] == 'p')) {
          pm = (text[p] == 'P' || text[p] == 'p') ? 1 : 0;
          ++p;
          // `++p` runs only once the M has matched, and its nonzero result leaves the condition
          // true.
          if (n >= 2) ok = p < text.size() && (text[p] == 'M' || text[p] == 'm') && ++p;
        } else {
          ok = false;
        }
        break;
      default:  // g, K, z are not read
        ok = false;
        break;
    }
    if (!ok) return std::nullopt;
  }
  // Text left over after the pattern ends is a mismatch.
  if (p != text.size()) return std::nullopt;
  if (hour12 >= 0) {
    if (hour12 < 1 || hour12 > 12) return std::nullopt;
    // A 12-hour value replaces anything read by H. 12 AM becomes 0, 12 PM stays 12 and 3 PM
    // becomes 15; without a marker the hour counts as AM.
    hour = hour12 % 12 + (pm == 1 ? 12 : 0);
  } else if (pm >= 0 && hour > 12) {
    // A 24-hour value above 12 is refused next to any marker, even a matching one such as 15 with
    // PM.
    return std::nullopt;
  } else if (pm == 1 && hour < 12) {
    hour += 12;
  }
  try {
    // The constructor does the range checks, so February 30 throws here and ends as nullopt.
    DateTime result(year, month, day, hour, minute, second);
    // At most 9999999 ticks are added to a whole second, so the sum cannot pass MaxTicks.
    result.ticks_ += fraction;
    // The day name can only be checked now, because it may stand before the date in the text.
    if (dayOfWeek >= 0 && static_cast<int>(result.GetDayOfWeek()) != dayOfWeek) return std::nullopt;
    return result;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace engine
