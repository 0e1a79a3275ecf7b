#include "engine/json/Json.h"

#include <charconv>
#include <cmath>

#include "engine/text/NumberText.h"

namespace engine::json_detail {

Json FloatToJson(float value) {
  if (!std::isfinite(value)) return Json(nullptr);
  // Through the float's own shortest text, so 0.1f is written 0.1, not 0.10000000149011612.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return Json(d);
}

namespace {
std::string_view Blankless(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool ParseBoolText(std::string_view text, bool& out) { return text::TryParseBool(text, out); }

bool ParseIntegerText(std::string_view text, long long& out, unsigned long long& uout, bool& isUnsigned) {
  int64_t v = 0;
  if (text::TryParseLong(text, v)) {
    out = v;
    isUnsigned = false;
    return true;
  }
  std::string_view t = Blankless(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  auto r = std::from_chars(t.data(), t.data() + t.size(), uout);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  isUnsigned = true;
  return true;
}

bool ParseDoubleText(std::string_view text, double& out) {
  return text::TryParseDouble(text, out, NumberFormat::Invariant());
}
bool ParseFloatText(std::string_view text, float& out) {
  return text::TryParseFloat(text, out, NumberFormat::Invariant());
}

std::string NumberAsText(const Json& j) {
  if (j.is_number_unsigned()) return std::to_string(j.get<unsigned long long>());
  if (j.is_number_integer()) return std::to_string(j.get<long long>());
  return text::ToText(j.get<double>(), NumberFormat::Invariant());
}

bool Parse(std::string_view text, bool stopAtNul, Json& out, std::string& error) {
  if (stopAtNul) {
    size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
  }
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

std::string Dump(const Json& j, int indent) {
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json_detail
