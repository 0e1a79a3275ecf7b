#pragma once
// The one declaration of a record's members, read by both JSON facilities and the type
// registry. A record lists its members, in declaration order, in a static Members():
//
//   struct PetSlotData {
//     int id = 0;
//     bool unlock = true;
//     PetVariant petVariant = PetVariant::NORMAL;
//     static constexpr auto Members() {
//       return std::tuple{engine::Field("id", &PetSlotData::id), engine::Field("unlock", &PetSlotData::unlock),
//                         engine::Field("petVariant", &PetSlotData::petVariant)};
//     }
//   };
//
// Defaults are the values of a default-constructed record. A derived record lists its base's
// members with std::tuple_cat(Base::Members(), std::tuple{...}). Properties are getter/setter
// pairs; the engine JSON utility reads and writes fields only, the general serializer both.
//
// An enum's declared values come from a function found next to the enum by lookup:
//   constexpr auto EnumEntries(PetState*) { return std::array{engine::EnumEntry{"NON", PetState::NON}, ...}; }
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

enum class MemberKind { Field, Property };

namespace member_flags {
inline constexpr uint32_t kNotSerialized = 1;  // listed for the registry, never read from or written to JSON
}

template <class C, class M>
struct FieldMember {
  using Class = C;
  using Type = M;
  static constexpr MemberKind kind = MemberKind::Field;
  std::string_view name;
  M C::*ptr;
  uint32_t flags = 0;

  const M& Get(const C& obj) const { return obj.*ptr; }
  void Set(C& obj, M value) const { obj.*ptr = std::move(value); }
  constexpr FieldMember NotSerialized() const {
    FieldMember m = *this;
    m.flags |= member_flags::kNotSerialized;
    return m;
  }
};

template <class C, class M, class G, class S>
struct PropertyMember {
  using Class = C;
  using Type = M;
  static constexpr MemberKind kind = MemberKind::Property;
  std::string_view name;
  G getter;
  S setter;
  uint32_t flags = 0;

  M Get(const C& obj) const { return std::invoke(getter, obj); }
  void Set(C& obj, M value) const { std::invoke(setter, obj, std::move(value)); }
  constexpr PropertyMember NotSerialized() const {
    PropertyMember m = *this;
    m.flags |= member_flags::kNotSerialized;
    return m;
  }
};

template <class C, class M>
constexpr FieldMember<C, M> Field(std::string_view name, M C::*ptr) {
  return {name, ptr, 0};
}

template <class C, class R, class S>
constexpr auto Property(std::string_view name, R (C::*getter)() const, S setter) {
  using M = std::remove_cvref_t<R>;
  return PropertyMember<C, M, R (C::*)() const, S>{name, getter, setter, 0};
}

template <class T>
concept Record = requires { T::Members(); };

template <Record T>
constexpr auto MembersOf() {
  return T::Members();
}

// Calls f(member) for each member in declaration order.
template <Record T, class F>
constexpr void ForEachMember(F&& f) {
  std::apply([&](const auto&... m) { (f(m), ...); }, T::Members());
}

template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};
template <class E>
EnumEntry(const char*, E) -> EnumEntry<E>;

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires { EnumEntries(static_cast<E*>(nullptr)); };

// The enum's declared entries, in declaration order.
template <DeclaredEnum E>
constexpr auto EnumEntriesOf() {
  return EnumEntries(static_cast<E*>(nullptr));
}

}  // namespace engine
