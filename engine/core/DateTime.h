#pragma once
// A date and time: 100-nanosecond ticks since 0001-01-01 00:00:00 and a kind (UTC, local or
// unspecified). Local values are converted through the time zone setting of Time. Text goes
// through custom format patterns ("yyyy-MM-dd HH:mm:ss,fff") with English names; ParseExact
// reads the same patterns back.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // The minimum value, 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  // std::out_of_range outside [0, MaxTicks].
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // std::out_of_range for a field outside its range (month 13, February 30, hour 24...).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  // A UTC value from Unix milliseconds (clamped to the representable range).
  static DateTime FromUnixMilliseconds(int64_t ms);
  // The engine's wall clock, as UTC and as local time.
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind, 0); }

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / (TicksPerSecond * 3600) % 24); }
  int Minute() const { return static_cast<int>(ticks_ / (TicksPerSecond * 60) % 60); }
  int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TicksPerDay + 1) % 7); }
  // The value's fields read as UTC, in Unix milliseconds.
  int64_t ToUnixMilliseconds() const;

  // Local time of the same instant; an unspecified value is taken as UTC, a local one is kept.
  // Results beyond the range are clamped to the minimum or maximum.
  DateTime ToLocalTime() const;
  // UTC of the same instant; an unspecified value is taken as local, a UTC one is kept.
  DateTime ToUniversalTime() const;

  DateTime AddTicks(int64_t ticks) const;  // std::out_of_range beyond the range
  DateTime AddSeconds(double seconds) const { return AddTicks(static_cast<int64_t>(seconds * TicksPerSecond)); }

  // Instants compare by ticks alone, whatever their kind.
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

  // Custom pattern: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh H HH, m mm, s ss, f..fffffff,
  // F..FFFFFFF, t tt, K, z zz zzz, ':' '/', 'quoted' or "quoted" text, \c, and any other character
  // as it is. A one-letter pattern is taken as a custom one.
  std::string ToString(std::string_view format) const;
  // "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

  // Reads `text` in exactly the pattern `format` (English names, letter case ignored in names);
  // nullopt when it does not match, a field is out of range, or a day name disagrees with the
  // date. K and z are not read. The result is unspecified.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

 private:
  constexpr DateTime(int64_t ticks, DateTimeKind kind, int) : ticks_(ticks), kind_(kind) {}
  static DateTime Clamped(int64_t ticks, DateTimeKind kind);

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
