/*
 * Converts numbers to text and back with the signs and separators of a NumberFormat, either passed
 * in or taken from the process-wide culture. Finite floating-point values, and integers given a
 * pattern, first become a Decimal, a digit string with a scale; GeneralText or Render then lays it
 * out, so rounding and grouping work on decimal characters. Format hands each usable placeholder
 * to FormatArg::Render, which picks the conversion by kind. A failed parse leaves its output
 * untouched.
 */
#include "engine/text/NumberText.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

const NumberFormat& NumberFormat::Invariant() {
  static const NumberFormat f;
  return f;
}

namespace {
std::atomic<std::shared_ptr<const NumberFormat>>& CultureSlot() {
  static std::atomic<std::shared_ptr<const NumberFormat>> slot{std::make_shared<const NumberFormat>()};
  return slot;
}
}  // namespace

// Hands out shared ownership, so a caller's format stays alive and unchanged even when another
// thread swaps the current one meanwhile.
std::shared_ptr<const NumberFormat> Culture::Current() { return CultureSlot().load(std::memory_order_acquire); }
void Culture::SetCurrent(NumberFormat format) {
  CultureSlot().store(std::make_shared<const NumberFormat>(std::move(format)), std::memory_order_release);
}
void Culture::Reset() { SetCurrent(NumberFormat{}); }

namespace text {
namespace {

// value = 0.digits x 10^scale; digits has no leading or trailing zeros ("" for zero).
struct Decimal {
  // 1200 is held as "12" with scale 4, and 0.05 as "5" with scale -1.
  std::string digits;
  int scale = 0;
  bool negative = false;
};

// Dropping trailing zeros does not move the scale, since it counts from the left end of the
// digits. Zero gets scale 0, so it has one form apart from its sign.
void Trim(Decimal& d) {
  size_t end = d.digits.find_last_not_of('0');
  d.digits.resize(end == std::string::npos ? 0 : end + 1);
  if (d.digits.empty()) d.scale = 0;
}

// Reads "d.ddde[+-]xx" as printed by to_chars or printf.
Decimal FromScientific(std::string_view s) {
  Decimal d;
  size_t i = 0;
  if (i < s.size() && s[i] == '-') {
    d.negative = true;
    ++i;
  }
  int exp = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      d.digits += c;
    } else if (c == 'e' || c == 'E') {
      std::from_chars(s.data() + i + 1 + (s[i + 1] == '+'), s.data() + s.size(), exp);
      break;
    }
  }
  // The printed form has one digit before the point and a Decimal has none, hence the extra one:
  // 1.25e+02 gives "125" with scale 3.
  d.scale = exp + 1;
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
  } else {
    d.digits.erase(0, lead);
    d.scale -= static_cast<int>(lead);
  }
  Trim(d);
  return d;
}

// Yields the fewest digits that read back as the same F. The type matters: 0.1f gives "1" as a
// float, but 0.10000000149011612 would appear once it is widened to double.
template <class F>
Decimal Shortest(F v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  Decimal d = FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
  d.negative = std::signbit(v);
  return d;
}

// Rounds to a fixed number of significant digits, which hides binary noise: 2.675 at 15 digits
// becomes "2675", so a later rounding to two decimals sees a 5 and gives 2.68.
Decimal Significant(double v, int digits) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  Decimal d = FromScientific(std::string_view(buf, static_cast<size_t>(n)));
  d.negative = std::signbit(v);
  return d;
}

Decimal FromInteger(int64_t v) {
  Decimal d;
  char buf[32];
  // Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude does not fit
  // in the signed type.
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  auto r = std::to_chars(buf, buf + sizeof buf, mag);
  d.digits.assign(buf, r.ptr);
  d.scale = static_cast<int>(d.digits.size());
  d.negative = v < 0;
  if (d.digits == "0") d.digits.clear();
  Trim(d);
  return d;
}

const char* NonFinite(double v) {
  // Tested first because NaN is not greater than zero and would otherwise come out as -Infinity.
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "Infinity" : "-Infinity";
}

// The precision does not round; it sets where the exponent form begins. With precision 7, 1e7 has
// scale 8 and prints as 1E+07, while 12345678 has eight digits of its own and prints in full.
std::string GeneralText(const Decimal& d, int precision, const NumberFormat& f) {
  std::string out;
  if (d.negative) out += f.negativeSign;
  if (d.digits.empty()) return out + "0";
  int n = static_cast<int>(d.digits.size());
  int maxDigits = std::max(n, precision);
  if (d.scale > maxDigits || d.scale < -3) {
    out += d.digits[0];
    if (n > 1) {
      out += f.decimalSeparator;
      out.append(d.digits, 1, std::string::npos);
    }
    int exp = d.scale - 1;
    out += exp < 0 ? "E-" : "E+";
    int a = std::abs(exp);
    if (a < 10) out += '0';
    out += std::to_string(a);
    return out;
  }
  if (d.scale <= 0) {
    out += '0';
    out += f.decimalSeparator;
    out.append(static_cast<size_t>(-d.scale), '0');
    out += d.digits;
    return out;
  }
  if (n <= d.scale) {
    out += d.digits;
    out.append(static_cast<size_t>(d.scale - n), '0');
  } else {
    out.append(d.digits, 0, static_cast<size_t>(d.scale));
    out += f.decimalSeparator;
    out.append(d.digits, static_cast<size_t>(d.scale), std::string::npos);
  }
  return out;
}

struct Pattern {
  std::string prefix, suffix;
  int minInt = 0;
  int minFrac = 0;
  int maxFrac = 0;
  bool grouping = false;
  bool hasDigits = false;
};

// Reads the pattern in one pass. In #,##0.00 the first 0 is at index 3 of four integer
// placeholders, so minInt is 1; the comma turns grouping on and both fraction limits are 2. Quoted
// or escaped text is literal, and an unclosed quote runs to the end.
Pattern ParsePattern(std::string_view p) {
  Pattern pat;
  int intPlaceholders = 0;
  int firstIntZero = -1;
  bool inFraction = false;
  bool pendingComma = false;
  // Literals met before the first placeholder or point form the prefix; later ones go to the
  // suffix.
  auto literal = [&](std::string_view s) { (pat.hasDigits || inFraction ? pat.suffix : pat.prefix) += s; };
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (c == '\'' || c == '"') {
      size_t end = p.find(c, i + 1);
      if (end == std::string_view::npos) end = p.size();
      literal(p.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '\\' && i + 1 < p.size()) {
      literal(p.substr(++i, 1));
    } else if (c == '0' || c == '#') {
      if (inFraction) {
        ++pat.maxFrac;
        if (c == '0') pat.minFrac = pat.maxFrac;
      } else {
        // A comma counts for grouping only once another integer placeholder follows it; a trailing
        // one has no effect.
        if (pendingComma) pat.grouping = true;
        pendingComma = false;
        if (c == '0' && firstIntZero < 0) firstIntZero = intPlaceholders;
        ++intPlaceholders;
      }
      pat.hasDigits = true;
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else if (c == ',' && !inFraction && pat.hasDigits) {
      pendingComma = true;
    } else {
      literal(p.substr(i, 1));
    }
  }
  // Each integer placeholder from the first 0 onwards must show a digit, so 0## pads to three.
  pat.minInt = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
  return pat;
}

// Half away from zero, keeping `keep` digits of d.digits.
void RoundAt(Decimal& d, int keep) {
  int n = static_cast<int>(d.digits.size());
  if (keep >= n) return;
  // The value is below a tenth of the last kept place, so it cannot round up: 0.05 with no
  // decimals has keep -1 and becomes zero.
  if (keep < 0) {
    d.digits.clear();
    Trim(d);
    return;
  }
  bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    // Carries leftwards through nines. When the carry runs off the front, a 1 is added and the
    // scale grows: 9.96 to one decimal goes from "99" to "100" with scale 2, which is 10. With
    // keep 0 the loop is skipped and 0.5 becomes 1.
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (d.digits[static_cast<size_t>(i)] == '9') {
        d.digits[static_cast<size_t>(i)] = '0';
      } else {
        ++d.digits[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  Trim(d);
}

std::string Render(Decimal d, std::string_view pattern, const NumberFormat& f) {
  Pattern pat = ParsePattern(pattern);
  if (!pat.hasDigits) return pat.prefix + pat.suffix;
  // Rounding comes before the split into integer and fraction, since a carry can add an integer
  // digit and change the scale read below.
  RoundAt(d, d.scale + pat.maxFrac);
  std::string intDigits;
  if (d.scale > 0) {
    intDigits = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.scale)));
    intDigits.append(static_cast<size_t>(d.scale) - intDigits.size(), '0');
  }
  if (static_cast<int>(intDigits.size()) < pat.minInt)
    intDigits.insert(0, static_cast<size_t>(pat.minInt) - intDigits.size(), '0');
  std::string frac;
  for (int k = 0; k < pat.maxFrac; ++k) {
    // A negative index stands for a zero between the point and the first digit: 0.05 has scale -1,
    // so its first decimal is 0 and its second is 5.
    int idx = d.scale + k;
    frac += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(idx)] : '0';
  }
  while (static_cast<int>(frac.size()) > pat.minFrac && frac.back() == '0') frac.pop_back();

  std::string out = pat.prefix;
  // A value rounded away to zero loses its sign, so -0.001 under 0.00 prints as 0.00.
  if (d.negative && !d.digits.empty()) out += f.negativeSign;
  if (pat.grouping && intDigits.size() > 3) {
    size_t first = intDigits.size() % 3;
    if (first == 0) first = 3;
    out.append(intDigits, 0, first);
    for (size_t i = first; i < intDigits.size(); i += 3) {
      out += f.groupSeparator;
      out.append(intDigits, i, 3);
    }
  } else {
    out += intDigits;
  }
  if (!frac.empty()) {
    out += f.decimalSeparator;
    out += frac;
  }
  return out + pat.suffix;
}

std::string_view TrimBlanks(std::string_view s) {
  const char* ws = " \t\n\v\f\r";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// Takes one sign off and reads the rest as an unsigned magnitude, so a second sign is refused;
// separators, decimals and trailing text fail the end check.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
  std::string_view s = TrimBlanks(text);
  bool neg = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  uint64_t mag = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), mag);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  using U = std::make_unsigned_t<T>;
  // The negative side reaches one further: for int32_t the limit is 2147483648 after a minus and
  // 2147483647 otherwise.
  uint64_t limit = neg ? static_cast<uint64_t>(static_cast<U>(std::numeric_limits<T>::max())) + 1
                       : static_cast<uint64_t>(std::numeric_limits<T>::max());
  if (mag > limit) return false;
  out = neg ? static_cast<T>(0 - static_cast<U>(mag)) : static_cast<T>(mag);
  return true;
}

template <class T>
bool ParseFloating(std::string_view text, T& out, const NumberFormat& f) {
  std::string_view s = TrimBlanks(text);
  bool neg = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s == "NaN" && !neg) {
    out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  if (s == "Infinity" || s == "\u221E") {
    out = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return true;
  }
  // Rewrite into the invariant form from_chars reads.
  std::string plain;
  bool seenDecimal = false, seenExp = false, seenDigit = false;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      seenDigit = true;
      ++i;
    } else if (!seenDecimal && !seenExp && !f.decimalSeparator.empty() && s.substr(i).starts_with(f.decimalSeparator)) {
      plain += '.';
      seenDecimal = true;
      i += f.decimalSeparator.size();
    } else if (!seenDecimal && !seenExp && seenDigit && !f.groupSeparator.empty() &&
               s.substr(i).starts_with(f.groupSeparator)) {
      // Group separators are dropped without checking the group size. With a comma as decimal and
      // a point as group separator, 1.234,5 becomes 1234.5.
      i += f.groupSeparator.size();
    } else if ((c == 'e' || c == 'E') && seenDigit && !seenExp) {
      plain += 'e';
      seenExp = true;
      ++i;
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    } else {
      return false;
    }
  }
  if (!seenDigit) return false;
  T v{};
  auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  // Refuses leftovers such as an e with no digits after it. An out-of-range number is still read
  // to its end, so it passes on to the range test.
  if (r.ptr != plain.data() + plain.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow reads as infinity, underflow as zero, as the platform's parser does.
    bool tiny = plain.find("e-") != std::string::npos;
    v = tiny ? T(0) : std::numeric_limits<T>::infinity();
  } else if (r.ec != std::errc()) {
    return false;
  }
  out = neg ? -v : v;
  return true;
}

}  // namespace

std::string ToText(float value, const NumberFormat& f) {
  if (!std::isfinite(value)) return NonFinite(value);
  // The 7 here and the 15 for double are exponent thresholds, not digit limits; Shortest may yield
  // up to 9 and 17 digits.
  return GeneralText(Shortest(value), 7, f);
}
std::string ToText(double value, const NumberFormat& f) {
  if (!std::isfinite(value)) return NonFinite(value);
  return GeneralText(Shortest(value), 15, f);
}
std::string ToText(float value) { return ToText(value, *Culture::Current()); }
std::string ToText(double value) { return ToText(value, *Culture::Current()); }
std::string ToText(int64_t value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}
std::string ToText(uint64_t value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string FormatPattern(double value, std::string_view pattern, const NumberFormat& f) {
  if (!std::isfinite(value)) return NonFinite(value);
  // Unlike ToText, a pattern sees just 15 significant digits of a double, or 7 of a float, and
  // places beyond them print as zeros.
  return Render(Significant(value, 15), pattern, f);
}
std::string FormatPattern(float value, std::string_view pattern, const NumberFormat& f) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Render(Significant(value, 7), pattern, f);
}
std::string FormatPattern(int64_t value, std::string_view pattern, const NumberFormat& f) {
  return Render(FromInteger(value), pattern, f);
}
std::string FormatPattern(double value, std::string_view pattern) {
  return FormatPattern(value, pattern, *Culture::Current());
}
std::string FormatPattern(float value, std::string_view pattern) {
  return FormatPattern(value, pattern, *Culture::Current());
}
std::string FormatPattern(int64_t value, std::string_view pattern) {
  return FormatPattern(value, pattern, *Culture::Current());
}

std::string FormatArg::Render(std::string_view pattern, const NumberFormat& f) const {
  switch (kind_) {
    case Kind::Float:
      // Narrowed to float first so that the float digit rules apply and widening noise does not
      // show.
      return pattern.empty() ? ToText(static_cast<float>(d_), f) : FormatPattern(static_cast<float>(d_), pattern, f);
    case Kind::Double:
      return pattern.empty() ? ToText(d_, f) : FormatPattern(d_, pattern, f);
    case Kind::Int:
      return pattern.empty() ? ToText(i_) : FormatPattern(i_, pattern, f);
    case Kind::UInt:
      if (pattern.empty()) return ToText(u_);
      // The integer path takes signed values; larger ones go through double and keep 15
      // significant digits.
      if (u_ <= static_cast<uint64_t>(INT64_MAX)) return FormatPattern(static_cast<int64_t>(u_), pattern, f);
      return FormatPattern(static_cast<double>(u_), pattern, f);
    case Kind::Text:
      return std::string(s_);
  }
  return {};
}

// Scans once from left to right. Doubled braces are tested first, so {{0}} gives the text {0}. A
// placeholder with a bad index or no closing brace is copied out as written instead of failing.
std::string Format(std::string_view composite, std::initializer_list<FormatArg> args, const NumberFormat& f) {
  std::string out;
  out.reserve(composite.size() + 16);
  for (size_t i = 0; i < composite.size(); ++i) {
    char c = composite[i];
    if (c == '{' && i + 1 < composite.size() && composite[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < composite.size() && composite[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      size_t close = composite.find('}', i);
      if (close == std::string_view::npos) {
        out.append(composite.substr(i));
        break;
      }
      std::string_view body = composite.substr(i + 1, close - i - 1);
      size_t colon = body.find(':');
      std::string_view indexText = body.substr(0, colon);
      std::string_view pattern = colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
      size_t index = 0;
      auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
      if (r.ec != std::errc() || r.ptr != indexText.data() + indexText.size() || index >= args.size()) {
        out.append(composite.substr(i, close - i + 1));
      } else {
        out += (args.begin() + index)->Render(pattern, f);
      }
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Format(std::string_view composite, std::initializer_list<FormatArg> args) {
  return Format(composite, args, *Culture::Current());
}

bool TryParseBool(std::string_view text, bool& out) {
  std::string_view t = TrimBlanks(text);
  // Setting bit 0x20 lowers ASCII capitals, so the word compared with must itself be in lower
  // case.
  auto is = [&](std::string_view word) {
    if (t.size() != word.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
      if ((t[i] | 0x20) != word[i]) return false;
    return true;
  };
  if (is("true")) {
    out = true;
    return true;
  }
  if (is("false")) {
    out = false;
    return true;
  }
  return false;
}

// Integer parsing takes no format, so 1,000 is refused whatever the culture.
bool TryParseInt(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool TryParseLong(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool TryParseFloat(std::string_view text, float& out, const NumberFormat& f) { return ParseFloating(text, out, f); }
bool TryParseDouble(std::string_view text, double& out, const NumberFormat& f) { return ParseFloating(text, out, f); }
bool TryParseFloat(std::string_view text, float& out) { return TryParseFloat(text, out, *Culture::Current()); }
bool TryParseDouble(std::string_view text, double& out) { return TryParseDouble(text, out, *Culture::Current()); }

}  // namespace text
}  // namespace engine
