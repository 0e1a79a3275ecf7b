#pragma once
// One item of a Pairs array: keys at even positions, each followed by its value. The event log
// encodes values by their exact type, so 32- and 64-bit ints, floats and doubles stay apart.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Orvane {

class PairValue {
 public:
  // A value without a typed encoding (an enumeration name, an unsigned or narrow int): sent as
  // its text, escaped, with no prefix.
  struct Plain {
    std::string text;
    bool operator==(const Plain&) const = default;
  };

  using Storage = std::variant<std::monostate, int32_t, int64_t, float, double, bool, std::string, Plain,
                               std::vector<int32_t>, std::vector<int64_t>, std::vector<float>,
                               std::vector<double>, std::vector<bool>, std::vector<std::string>>;

  PairValue() = default;  // absent
  PairValue(bool v) : v_(v) {}
  PairValue(float v) : v_(v) {}
  PairValue(double v) : v_(v) {}
  PairValue(const char* v) : v_(v ? Storage(std::string(v)) : Storage()) {}
  PairValue(std::string v) : v_(std::move(v)) {}
  PairValue(std::string_view v) : v_(std::string(v)) {}
  PairValue(Plain v) : v_(std::move(v)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  PairValue(T v) {
    if constexpr (std::same_as<T, int32_t>)
      v_ = v;
    else if constexpr (std::is_signed_v<T> && sizeof(T) == 8)
      v_ = static_cast<int64_t>(v);
    else
      v_ = Plain{std::to_string(v)};
  }
  PairValue(std::vector<int32_t> v) : v_(std::move(v)) {}
  PairValue(std::vector<int64_t> v) : v_(std::move(v)) {}
  PairValue(std::vector<float> v) : v_(std::move(v)) {}
  PairValue(std::vector<double> v) : v_(std::move(v)) {}
  PairValue(std::vector<bool> v) : v_(std::move(v)) {}
  PairValue(std::vector<std::string> v) : v_(std::move(v)) {}

  const Storage& value() const { return v_; }
  bool IsAbsent() const { return std::holds_alternative<std::monostate>(v_); }
  template <class T>
  bool Is() const { return std::holds_alternative<T>(v_); }
  template <class T>
  const T& Get() const { return std::get<T>(v_); }

  // The plain text form (numbers in the current culture, bools as "True"/"False", arrays
  // joined by ";"); used for keys and for logging.
  std::string ToText() const;

  bool operator==(const PairValue&) const = default;

 private:
  Storage v_;
};

using Pairs = std::vector<PairValue>;

// The array as the general JSON serializer writes it, compact: ["level",3,"on",true].
std::string PairsToJson(const Pairs& pairs);

}  // namespace Orvane
