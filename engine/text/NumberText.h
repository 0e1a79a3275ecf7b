#pragma once
// Number text for every label, log line and wire value: the culture setting, the default text
// of numbers, number patterns ("0", "0.##", "#,0.###", ...) and parsing.
//
// Patterns round as the platform's own: the value is first taken to 15 significant digits
// (7 for a 32-bit float), then rounded half away from zero at the pattern's last digit, so
// 1.005 with "0.00" gives "1.01" where printf gives "1.00".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct NumberFormat {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string negativeSign = "-";

  static const NumberFormat& Invariant();
};

// The device's current number format. Tests may set another one; Reset goes back to "." and ",".
class Culture {
 public:
  static std::shared_ptr<const NumberFormat> Current();
  static void SetCurrent(NumberFormat format);
  static void Reset();
};

namespace text {

// Default text: the shortest text that reads back as the same value of the value's own width
// (2 -> "2", 1.5 -> "1.5", 100/60f -> "1.6666666"), switching to "1E+15" / "1E-05" forms as
// the platform does (beyond 15 integer digits for a double, 7 for a float; below 0.0001).
std::string ToText(float value, const NumberFormat& format);
std::string ToText(double value, const NumberFormat& format);
std::string ToText(float value);
std::string ToText(double value);
// Integers: plain decimal digits, no group separators.
std::string ToText(int64_t value);
inline std::string ToText(int32_t value) { return ToText(static_cast<int64_t>(value)); }
std::string ToText(uint64_t value);

// A custom number pattern: '0' (digit, always written), '#' (digit when significant), '.'
// (decimal separator), ',' between integer placeholders (groups of three); other characters,
// and text in quotes, are written as they are around the number.
std::string FormatPattern(double value, std::string_view pattern, const NumberFormat& format);
std::string FormatPattern(float value, std::string_view pattern, const NumberFormat& format);
std::string FormatPattern(int64_t value, std::string_view pattern, const NumberFormat& format);
std::string FormatPattern(double value, std::string_view pattern);
std::string FormatPattern(float value, std::string_view pattern);
std::string FormatPattern(int64_t value, std::string_view pattern);

// One argument of Format: a number (with the width it came with) or a text.
class FormatArg {
 public:
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T v) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_same_v<T, float>) {
      kind_ = Kind::Float;
      d_ = v;
    } else if constexpr (std::is_floating_point_v<T>) {
      kind_ = Kind::Double;
      d_ = static_cast<double>(v);
    } else if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Int;
      i_ = v;
    } else {
      kind_ = Kind::UInt;
      u_ = v;
    }
  }
  FormatArg(bool v) : kind_(Kind::Text), s_(v ? "True" : "False") {}  // NOLINT
  FormatArg(std::string_view s) : kind_(Kind::Text), s_(s) {}          // NOLINT
  FormatArg(const std::string& s) : kind_(Kind::Text), s_(s) {}        // NOLINT
  FormatArg(const char* s) : kind_(Kind::Text), s_(s ? s : "") {}      // NOLINT

  std::string Render(std::string_view pattern, const NumberFormat& format) const;

 private:
  enum class Kind { Float, Double, Int, UInt, Text } kind_;
  double d_ = 0;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  std::string_view s_;
};

// Composite format: "{0}" the default text of argument 0, "{0:00}" argument 0 through a
// pattern, "{{" and "}}" literal braces. A missing argument or a bad placeholder is written as is.
std::string Format(std::string_view composite, std::initializer_list<FormatArg> args, const NumberFormat& format);
std::string Format(std::string_view composite, std::initializer_list<FormatArg> args);

// Integers: blanks around, an optional leading sign, decimal digits, no group separators;
// false when the text is not such a number or does not fit.
bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseLong(std::string_view text, int64_t& out);
// Floating point in the given format: blanks around, a sign, group separators in the integer
// part, the decimal separator, an exponent; "NaN", "Infinity", "-Infinity".
bool TryParseFloat(std::string_view text, float& out, const NumberFormat& format);
bool TryParseDouble(std::string_view text, double& out, const NumberFormat& format);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
// "true" or "false" in any letter case, blanks around allowed.
bool TryParseBool(std::string_view text, bool& out);

}  // namespace text
}  // namespace engine
