#pragma once
// The two JSON facilities, both driven by a record's one member list (engine/reflect/Members.h):
//
// JsonUtility — the engine utility: fields only, compact (or pretty with 4 spaces), a new
//   object or an overwrite of only the members present; reading stops at the first U+0000
//   behind the object (padding of decrypted files). No text-to-number conversion.
// JsonConvert — the general serializer: fields and properties in declaration order, compact
//   or indented (2 spaces), enums as integers, absent values as null, a top-level null (or an
//   empty text) read as absent, and texts converted to the member's type ("True " -> bool,
//   " -12" -> int, "1.5" -> float, an enum's name or number -> enum).
//
// Both write 32-bit floats in their own shortest form (0.1f -> 0.1), read member names exactly
// (the serializer falls back to a case-insensitive match), keep members missing from the text
// and ignore unknown ones. Errors come back in the result; nothing is thrown to the caller.
//
// Supported member types: bool, integers (64-bit included), float, double, std::string, enums,
// records, std::vector, std::map/unordered_map with text or integer keys, std::optional,
// std::shared_ptr/unique_ptr (absent = null) and engine::Json for raw values.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Members.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct JsonStatus {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

template <class T>
struct JsonResult {
  std::optional<T> value;  // absent for a JSON null (serializer) or on error
  std::string error;       // empty when the text was read
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok() && value.has_value(); }
  T& operator*() { return *value; }
  const T& operator*() const { return *value; }
  T* operator->() { return &*value; }
  const T* operator->() const { return &*value; }
};

enum class JsonFacility { Utility, Serializer };

// Values nested deeper than this are refused by the reader like any other bad text.
inline constexpr size_t kMaxJsonDepth = 256;
// Error lines show at most this many characters of an outside value.
inline constexpr size_t kExcerptLength = 200;

// The first kExcerptLength characters of text, control bytes escaped, then "... (N bytes)" when cut.
std::string Excerpt(std::string_view text);
// The compact text of a value of any depth, cut the same way; never recurses.
std::string JsonExcerpt(const Json& j);
enum class Formatting { None, Indented };

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsPointer : std::false_type {};
template <class T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsPointer<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

Json FloatToJson(float value);
bool ParseBoolText(std::string_view text, bool& out);
bool ParseIntegerText(std::string_view text, long long& out, unsigned long long& uout, bool& isUnsigned);
bool ParseDoubleText(std::string_view text, double& out);
bool ParseFloatText(std::string_view text, float& out);
std::string NumberAsText(const Json& j);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Parses, catching every error; stopAtNul truncates at the first U+0000. Objects are read in time
// linear in their size and nesting is limited to kMaxJsonDepth.
bool Parse(std::string_view text, bool stopAtNul, Json& out, std::string& error);
std::string Dump(const Json& j, int indent);

template <class T>
constexpr bool Supported() {
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, Json>)
    return true;
  else if constexpr (IsVector<T>::value || IsOptional<T>::value)
    return Supported<typename T::value_type>();
  else if constexpr (IsPointer<T>::value)
    return Supported<typename T::element_type>();
  else if constexpr (IsMap<T>::value)
    return Supported<typename T::mapped_type>() &&
           (std::is_same_v<typename T::key_type, std::string> || std::is_integral_v<typename T::key_type>);
  else
    return Record<T>;
}

template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_integral_v<T>) return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else if constexpr (std::is_enum_v<T>) return "enum";
  else if constexpr (IsVector<T>::value) return "list of " + TypeName<typename T::value_type>();
  else if constexpr (IsMap<T>::value) return "map";
  else if constexpr (IsOptional<T>::value) return TypeName<typename T::value_type>();
  else if constexpr (IsPointer<T>::value) return TypeName<typename T::element_type>();
  else return "object";
}

template <class M>
bool Included(const M& m, JsonFacility f) {
  if (m.flags & member_flags::kNotSerialized) return false;
  return f == JsonFacility::Serializer || M::kind == MemberKind::Field;
}

template <class T>
Json ToValue(const T& v, JsonFacility f) {
  if constexpr (std::is_same_v<T, bool>) {
    return Json(v);
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatToJson(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return Json(static_cast<double>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(v);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(v);
  } else if constexpr (std::is_same_v<T, Json>) {
    return v;
  } else if constexpr (IsOptional<T>::value || IsPointer<T>::value) {
    if (!v) return Json(nullptr);
    return ToValue(*v, f);
  } else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(ToValue(static_cast<const typename T::value_type&>(e), f));
    return a;
  } else if constexpr (IsMap<T>::value) {
    Json o = Json::object();
    for (const auto& [k, e] : v) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(k)>, std::string>)
        o[k] = ToValue(e, f);
      else
        o[std::to_string(k)] = ToValue(e, f);
    }
    return o;
  } else if constexpr (Record<T>) {
    Json o = Json::object();
    ForEachMember<T>([&](const auto& m) {
      if (Included(m, f)) o[std::string(m.name)] = ToValue(m.Get(v), f);
    });
    return o;
  } else {
    static_assert(kAlwaysFalse<T>, "type not supported by the JSON facilities");
  }
}

// Reading context: the facility, the member path and the first error.
struct Reader {
  JsonFacility facility;
  std::string path;
  std::string error;

  bool Fail(const Json& j, const std::string& type) {
    if (error.empty()) {
      std::string shown = j.is_string() ? "\"" + Excerpt(j.get_ref<const std::string&>()) + "\"" : JsonExcerpt(j);
      error = "Error converting value " + shown + " to type '" + type + "'. Path '" + Excerpt(path) + "'.";
    }
    return false;
  }
  bool lenient() const { return facility == JsonFacility::Serializer; }
};

struct PathScope {
  Reader& r;
  size_t len;
  PathScope(Reader& reader, std::string_view member) : r(reader), len(reader.path.size()) {
    if (!r.path.empty()) r.path += '.';
    r.path += member;
  }
  PathScope(Reader& reader, size_t index) : r(reader), len(reader.path.size()) {
    r.path += '[' + std::to_string(index) + ']';
  }
  ~PathScope() { r.path.resize(len); }
};

template <class T>
bool FromValue(const Json& j, T& out, Reader& r);

template <class T>
bool ReadInteger(const Json& j, T& out, Reader& r) {
  long long s = 0;
  unsigned long long u = 0;
  bool isUnsigned = false;
  if (j.is_number_unsigned()) {
    u = j.get<unsigned long long>();
    isUnsigned = true;
  } else if (j.is_number_integer()) {
    s = j.get<long long>();
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    // Range first: converting a double outside the range of long long is undefined.
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) ||
        d != static_cast<double>(static_cast<long long>(d)))
      return r.Fail(j, TypeName<T>());
    s = static_cast<long long>(d);
  } else if (j.is_string() && r.lenient()) {
    if (!ParseIntegerText(j.get_ref<const std::string&>(), s, u, isUnsigned)) return r.Fail(j, TypeName<T>());
  } else {
    return r.Fail(j, TypeName<T>());
  }
  if (isUnsigned) {
    if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return r.Fail(j, TypeName<T>());
    out = static_cast<T>(u);
    return true;
  }
  if constexpr (std::is_unsigned_v<T>) {
    if (s < 0 || static_cast<unsigned long long>(s) > std::numeric_limits<T>::max()) return r.Fail(j, TypeName<T>());
  } else {
    if (s < static_cast<long long>(std::numeric_limits<T>::min()) ||
        s > static_cast<long long>(std::numeric_limits<T>::max()))
      return r.Fail(j, TypeName<T>());
  }
  out = static_cast<T>(s);
  return true;
}

template <class E>
bool ReadEnum(const Json& j, E& out, Reader& r) {
  using U = std::underlying_type_t<E>;
  if (j.is_string() && r.lenient()) {
    const std::string& text = j.get_ref<const std::string&>();
    if constexpr (DeclaredEnum<E>) {
      std::string_view t = text;
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      for (const auto& e : EnumEntriesOf<E>()) {
        if (EqualsIgnoreCase(e.name, t)) {
          out = e.value;
          return true;
        }
      }
    }
  }
  U u{};
  if (!ReadInteger(j, u, r)) {
    r.error.clear();
    return r.Fail(j, TypeName<E>());
  }
  out = static_cast<E>(u);
  return true;
}

template <class T>
bool ReadRecord(const Json& j, T& out, Reader& r) {
  if (!j.is_object()) return r.Fail(j, TypeName<T>());
  bool ok = true;
  ForEachMember<T>([&](const auto& m) {
    if (!ok || !Included(m, r.facility)) return;
    auto it = j.find(m.name);
    if (it == j.end() && r.lenient()) {
      for (auto k = j.begin(); k != j.end(); ++k)
        if (EqualsIgnoreCase(k.key(), m.name)) {
          it = k;
          break;
        }
    }
    if (it == j.end()) return;
    PathScope scope(r, m.name);
    using M = typename std::remove_cvref_t<decltype(m)>::Type;
    if constexpr (std::remove_cvref_t<decltype(m)>::kind == MemberKind::Field) {
      ok = FromValue(*it, out.*(m.ptr), r);
    } else {
      M value = m.Get(out);
      ok = FromValue(*it, value, r);
      if (ok) m.Set(out, std::move(value));
    }
  });
  return ok;
}

template <class T>
bool FromValue(const Json& j, T& out, Reader& r) {
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) {
      out = j.get<bool>();
      return true;
    }
    if (r.lenient() && j.is_string() && ParseBoolText(j.get_ref<const std::string&>(), out)) return true;
    if (r.lenient() && (j.is_number_integer() || j.is_number_unsigned())) {
      out = j.get<long long>() != 0;
      return true;
    }
    return r.Fail(j, "bool");
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(j, out, r);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_number()) {
      out = static_cast<T>(j.get<double>());
      return true;
    }
    if (r.lenient() && j.is_string()) {
      if constexpr (std::is_same_v<T, float>) {
        if (ParseFloatText(j.get_ref<const std::string&>(), out)) return true;
      } else {
        if (ParseDoubleText(j.get_ref<const std::string&>(), out)) return true;
      }
    }
    return r.Fail(j, TypeName<T>());
  } else if constexpr (std::is_enum_v<T>) {
    return ReadEnum(j, out, r);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) {
      out = j.get<std::string>();
    } else if (j.is_null()) {
      out.clear();
    } else if (j.is_number()) {
      out = NumberAsText(j);
    } else if (j.is_boolean()) {
      out = j.get<bool>() ? "true" : "false";
    } else {
      return r.Fail(j, "string");
    }
    return true;
  } else if constexpr (std::is_same_v<T, Json>) {
    out = j;
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type v = out ? *out : typename T::value_type{};
    if (!FromValue(j, v, r)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsPointer<T>::value) {
    using V = typename T::element_type;
    if (j.is_null()) {
      out.reset();
      return true;
    }
    if (!out) out.reset(new V());
    return FromValue(j, *out, r);
  } else if constexpr (IsVector<T>::value) {
    if (j.is_null()) {
      out.clear();
      return true;
    }
    if (!j.is_array()) return r.Fail(j, TypeName<T>());
    T items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PathScope scope(r, i);
      typename T::value_type e{};
      if (!FromValue(j[i], e, r)) return false;
      items.push_back(std::move(e));
    }
    out = std::move(items);
    return true;
  } else if constexpr (IsMap<T>::value) {
    using K = typename T::key_type;
    if (j.is_null()) {
      out.clear();
      return true;
    }
    if (!j.is_object()) return r.Fail(j, "map");
    T items;
    for (auto it = j.begin(); it != j.end(); ++it) {
      PathScope scope(r, it.key());
      K key{};
      if constexpr (std::is_same_v<K, std::string>) {
        key = it.key();
      } else {
        Reader keyReader{JsonFacility::Serializer, r.path, {}};
        if (!FromValue(Json(it.key()), key, keyReader)) return r.Fail(Json(it.key()), TypeName<K>());
      }
      typename T::mapped_type v{};
      if (!FromValue(it.value(), v, r)) return false;
      items[std::move(key)] = std::move(v);
    }
    out = std::move(items);
    return true;
  } else if constexpr (Record<T>) {
    if (j.is_null()) {
      if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) out = T{};
      return true;
    }
    return ReadRecord(j, out, r);
  } else {
    static_assert(kAlwaysFalse<T>, "type not supported by the JSON facilities");
  }
}

// Reads into target; on failure the target is left as it was when it can be copied.
template <class T>
bool ReadInto(const Json& j, T& target, Reader& r) {
  if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
    T copy = target;
    if (!FromValue(j, copy, r)) return false;
    target = std::move(copy);
    return true;
  } else {
    return FromValue(j, target, r);
  }
}

}  // namespace json_detail

// Types the JSON facilities can read and write.
template <class T>
concept JsonValue = json_detail::Supported<T>();

// Reads any JSON text into a tree with the limits of the facilities below; false with a short
// error for bad text.
inline bool ParseJson(std::string_view text, Json& out, std::string& error) {
  return json_detail::Parse(text, false, out, error);
}

class JsonUtility {
 public:
  template <Record T>
  static std::string ToJson(const T& obj, bool prettyPrint = false) {
    return json_detail::Dump(json_detail::ToValue(obj, JsonFacility::Utility), prettyPrint ? 4 : -1);
  }

  template <Record T>
  static JsonResult<T> FromJson(std::string_view json) {
    JsonResult<T> result;
    T obj{};
    JsonStatus st = FromJsonOverwrite(json, obj);
    if (!st) {
      result.error = std::move(st.error);
      return result;
    }
    result.value = std::move(obj);
    return result;
  }

  // Overwrites only the members present in json; obj is unchanged on error.
  template <Record T>
  static JsonStatus FromJsonOverwrite(std::string_view json, T& obj) {
    JsonStatus st;
    Json j;
    if (!json_detail::Parse(json, true, j, st.error)) return st;
    if (!j.is_object()) {
      st.error = "JSON must represent an object type.";
      return st;
    }
    json_detail::Reader r{JsonFacility::Utility, {}, {}};
    if (!json_detail::ReadInto(j, obj, r)) st.error = std::move(r.error);
    return st;
  }
};

class JsonConvert {
 public:
  template <class T>
  static std::string SerializeObject(const T& value, Formatting formatting = Formatting::None) {
    return json_detail::Dump(ToValue(value), formatting == Formatting::Indented ? 2 : -1);
  }

  // A new T read from json; value absent (and no error) for a top-level null or an empty text.
  template <class T>
  static JsonResult<T> DeserializeObject(std::string_view json) {
    JsonResult<T> result;
    Json j;
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) return result;
    if (!json_detail::Parse(json, false, j, result.error)) return result;
    if (j.is_null()) return result;
    return FromValue<T>(j);
  }

  // Reads the members present in json into target (unchanged on error).
  template <class T>
  static JsonStatus PopulateObject(std::string_view json, T& target) {
    JsonStatus st;
    Json j;
    if (!json_detail::Parse(json, false, j, st.error)) return st;
    json_detail::Reader r{JsonFacility::Serializer, {}, {}};
    if (!json_detail::ReadInto(j, target, r)) st.error = std::move(r.error);
    return st;
  }

  // Conversions between values and JSON trees (socket payloads, raw members).
  template <class T>
  static Json ToValue(const T& value) {
    return json_detail::ToValue(value, JsonFacility::Serializer);
  }
  template <class T>
  static JsonResult<T> FromValue(const Json& j) {
    JsonResult<T> result;
    if (j.is_null()) return result;
    T v{};
    json_detail::Reader r{JsonFacility::Serializer, {}, {}};
    if (!json_detail::FromValue(j, v, r)) {
      result.error = std::move(r.error);
      return result;
    }
    result.value = std::move(v);
    return result;
  }
};

}  // namespace engine
