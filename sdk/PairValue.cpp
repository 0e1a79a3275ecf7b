/*
 * Turns the variant inside a PairValue into plain text or JSON by visiting it, so a new
 * alternative in Storage needs a fitting branch or Item overload here. Text drops the type, while
 * JSON keeps numbers and bools as such.
 */
#include "sdk/PairValue.h"

#include "engine/json/Json.h"
#include "engine/text/NumberText.h"

namespace Orvane {

namespace {

std::string Item(int32_t v) { return engine::text::ToText(v); }
std::string Item(int64_t v) { return engine::text::ToText(v); }
std::string Item(float v) { return engine::text::ToText(v, *engine::Culture::Current()); }
std::string Item(double v) { return engine::text::ToText(v, *engine::Culture::Current()); }
std::string Item(bool v) { return v ? "True" : "False"; }
std::string Item(const std::string& v) { return v; }

template <class T>
std::string Joined(const std::vector<T>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ';';
    // The cast yields a real bool even where a const vector of bool hands out a proxy object. {1,
    // 2, 3} gives 1;2;3.
    out += Item(static_cast<T>(items[i]));
  }
  return out;
}

}  // namespace

std::string PairValue::ToText() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // std::string also has size and value_type, so the list branch must exclude it: Joined
        // takes only vectors.
        if constexpr (std::is_same_v<V, std::monostate>)
          return "";
        else if constexpr (std::is_same_v<V, Plain>)
          return v.text;
        else if constexpr (requires { v.size(); typename V::value_type; } && !std::is_same_v<V, std::string>)
          return Joined(v);
        else
          return Item(v);
      },
      v_);
}

std::string PairsToJson(const Pairs& pairs) {
  engine::Json array = engine::Json::array();
  for (const PairValue& item : pairs) {
    // An absent item becomes null, so keys and values keep their positions. An unsigned 5 is held
    // as Plain and comes out as a string, an int32_t 5 as a number.
    array.push_back(std::visit(
        [](const auto& v) -> engine::Json {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>)
            return nullptr;
          else if constexpr (std::is_same_v<V, PairValue::Plain>)
            return v.text;
          else
            return engine::JsonConvert::ToValue(v);
        },
        item.value()));
  }
  return engine::json_detail::Dump(array, -1);
}

}  // namespace Orvane
