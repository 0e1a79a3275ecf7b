#include "engine/json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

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

namespace {

// Builds the tree from parser events: members are appended (a lookup per key would make a large
// object quadratic to read), duplicate keys are folded when the object closes (first position,
// last value, as assignment would give), and nesting deeper than kMaxJsonDepth stops the read.
class TreeBuilder {
 public:
  using Object = Json::object_t;
  using Members = std::vector<std::pair<const std::string, Json>>;

  explicit TreeBuilder(Json& root) : root_(root) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(Json::number_float_t v, const std::string&) { return Put(Json(v)); }
  bool string(std::string& v) { return Put(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return Put(Json(Json::binary_t(std::move(v)))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(std::string& k) {
    Members& members = stack_.back()->get_ref<Object&>();
    members.emplace_back(std::move(k), Json());
    slot_ = &members.back().second;
    return true;
  }
  bool end_object() {
    FoldDuplicates(stack_.back()->get_ref<Object&>());
    stack_.pop_back();
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = Excerpt(std::string_view(e.what()));
    return false;
  }

  std::string error;

 private:
  Json* Place(Json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    if (stack_.back()->is_array()) {
      auto& a = stack_.back()->get_ref<Json::array_t&>();
      a.push_back(std::move(v));
      return &a.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool Put(Json&& v) { return Place(std::move(v)) != nullptr; }
  bool Open(Json&& container) {
    if (stack_.size() >= kMaxJsonDepth) {
      error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels.";
      return false;
    }
    stack_.push_back(Place(std::move(container)));
    return true;
  }
  static void FoldDuplicates(Object& object) {
    Members& members = object;
    if (members.size() < 2) return;
    std::unordered_map<std::string_view, size_t> first;
    first.reserve(members.size());
    bool duplicates = false;
    for (size_t i = 0; i < members.size() && !duplicates; ++i)
      duplicates = !first.emplace(members[i].first, i).second;
    if (!duplicates) return;
    first.clear();
    Members folded;
    folded.reserve(members.size());
    for (auto& [k, v] : members) {
      auto [it, added] = first.emplace(k, folded.size());
      if (added)
        folded.emplace_back(k, std::move(v));
      else
        folded[it->second].second = std::move(v);
    }
    members.swap(folded);
  }

  Json& root_;
  std::vector<Json*> stack_;
  Json* slot_ = nullptr;
};

}  // namespace

bool Parse(std::string_view text, bool stopAtNul, Json& out, std::string& error) {
  if (stopAtNul) {
    size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
  }
  Json tree;
  TreeBuilder builder(tree);
  try {
    if (!Json::sax_parse(text.begin(), text.end(), &builder) || !builder.error.empty()) {
      error = builder.error.empty() ? "JSON could not be read." : builder.error;
      return false;
    }
  } catch (const std::exception& e) {
    error = Excerpt(std::string_view(e.what()));
    return false;
  }
  out = std::move(tree);
  return true;
}

std::string Dump(const Json& j, int indent) {
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json_detail

namespace engine {

using json_detail::Dump;

namespace {

// Appends text while below the limit and counts every byte.
struct Clipper {
  std::string out;
  size_t total = 0;
  void Add(std::string_view t) {
    total += t.size();
    if (out.size() < kExcerptLength) out.append(t.substr(0, kExcerptLength + 4 - out.size()));
  }
  std::string Finish() {
    if (total <= kExcerptLength) return std::move(out);
    return CutText(out) + "... (" + std::to_string(total) + " bytes)";
  }
  static std::string CutText(const std::string& s) {
    size_t n = std::min(s.size(), kExcerptLength);
    while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
  }
};

}  // namespace

std::string Excerpt(std::string_view text) {
  // At most kExcerptLength characters are shown, escapes included, cut between UTF-8 sequences.
  std::string shown;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    auto u = static_cast<unsigned char>(text[i]);
    if (shown.size() >= kExcerptLength && (u & 0xC0) != 0x80) break;
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      shown += buf;
    } else {
      shown += static_cast<char>(u);
    }
  }
  if (i < text.size()) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

std::string JsonExcerpt(const Json& j) {
  // Written without recursion, so any depth is safe; only the first characters are kept.
  Clipper clip;
  struct Frame {
    Json::const_iterator it, end;
    bool object;
    bool first = true;
  };
  std::vector<Frame> stack;
  auto visit = [&](const Json& v) {
    if (v.is_object() || v.is_array()) {
      clip.Add(v.is_object() ? "{" : "[");
      stack.push_back({v.cbegin(), v.cend(), v.is_object()});
    } else {
      clip.Add(Dump(v, -1));
    }
  };
  visit(j);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.it == f.end) {
      clip.Add(f.object ? "}" : "]");
      stack.pop_back();
      continue;
    }
    if (!f.first) clip.Add(",");
    f.first = false;
    const Json& child = f.it.value();
    if (f.object) {
      clip.Add(Dump(Json(f.it.key()), -1));
      clip.Add(":");
    }
    ++f.it;
    visit(child);  // may grow the stack; f is not used after this
  }
  return clip.Finish();
}

}  // namespace engine
