#pragma once
// An explicit type registry in place of runtime reflection: simple and full names, module,
// abstractness, direct base and generic definition, attributes of types and methods, public
// methods with parameter types and an invoke, a parameterless factory, record members (from
// the one member list) and an enum's declared values.
//
// A type is described the first time TypeOf<T>() is asked for it; a type adds its own facts
// in a static Describe(engine::TypeBuilder<T>&):
//
//   class ServerLogger : public SocketConnection {
//    public:
//     void OnUserInfo(UserInfo info);
//     static void Describe(engine::TypeBuilder<ServerLogger>& t) {
//       t.Name("ServerLogger", "Orvane.ServerLogger").Module("sdk").Base<SocketConnection>()
//        .Method("OnUserInfo", &ServerLogger::OnUserInfo).WithAttribute(EventIO{"user_info"});
//     }
//   };
//
// Register<T>() also lists the type in its module, in registration order (for scans such as
// "every data class of the game"). Describe and Register run on the main thread at start-up.
#include <algorithm>
#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/json/Json.h"
#include "engine/reflect/Members.h"

namespace engine {

class TypeInfo;
template <class T>
class TypeBuilder;

// Base of every attribute placed on types or methods.
struct Attribute {
  virtual ~Attribute() = default;
};

// A registered object: its most-derived address and type.
struct ObjectHandle {
  void* ptr = nullptr;
  const TypeInfo* type = nullptr;
};

struct InvokeResult {
  std::any value;     // the method's result; empty for void
  std::string error;  // a wrong target or argument, or what the method threw
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

struct EnumValue {
  std::string name;
  int64_t value;   // as the underlying type's value
  uint64_t bits;   // the value as an unsigned number of the underlying width (the listing order)
};

struct MemberInfo {
  std::string name;
  MemberKind kind;
  const TypeInfo* type;
  uint32_t flags;
  std::string defaultJson;  // the member of a default-constructed record, as JSON; empty if none
};

class MethodInfo {
 public:
  std::string name;
  const TypeInfo* declaringType = nullptr;
  const TypeInfo* returnType = nullptr;
  std::vector<const TypeInfo*> parameterTypes;
  bool isStatic = false;
  std::vector<std::shared_ptr<const Attribute>> attributes;

  template <class A>
  const A* GetAttribute() const {
    for (const auto& a : attributes)
      if (auto p = dynamic_cast<const A*>(a.get())) return p;
    return nullptr;
  }
  // Calls the method on target (ignored for static methods) with arguments that hold exactly
  // the parameter types. Never throws: errors, and exceptions of the method, come back in the result.
  InvokeResult Invoke(ObjectHandle target, std::vector<std::any> args) const;

  std::function<InvokeResult(void* self, std::vector<std::any>& args)> call;
};

class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  const std::string& fullName() const { return fullName_; }
  const std::string& module() const { return module_; }
  std::type_index id() const { return id_; }
  bool isAbstract() const { return abstract_; }
  bool isEnum() const { return enum_; }
  bool isGenericDefinition() const { return genericDefinitionFlag_; }
  const TypeInfo* baseType() const { return base_; }
  // The generic definition this type was made from (BaseData`1 for BaseData<Player>), else null.
  const TypeInfo* genericTypeDefinition() const { return genericDefinition_; }
  const std::vector<const TypeInfo*>& genericArguments() const { return genericArguments_; }

  // Attributes declared on this type itself (not inherited).
  const std::vector<std::shared_ptr<const Attribute>>& attributes() const { return attributes_; }
  template <class A>
  const A* GetAttribute() const {
    for (const auto& a : attributes_)
      if (auto p = dynamic_cast<const A*>(a.get())) return p;
    return nullptr;
  }

  // Methods declared on this type, in declaration order.
  const std::vector<std::unique_ptr<MethodInfo>>& declaredMethods() const { return methods_; }
  // Public methods, inherited ones included: this type's in declaration order, then each base's,
  // leaving out a base method hidden by one of the same name and parameter types.
  std::vector<const MethodInfo*> GetMethods() const;
  const MethodInfo* GetMethod(std::string_view name) const;

  // Record members in declaration order (base members first when the record lists them so).
  const std::vector<MemberInfo>& members() const { return members_; }
  // Declared values in ascending unsigned order, a value declared under two names listed twice.
  const std::vector<EnumValue>& enumValues() const { return enumValues_; }

  bool IsSubclassOf(const TypeInfo& other) const;
  bool HasFactory() const { return static_cast<bool>(factory_); }
  // A new object from the parameterless constructor; null when the type has none or is abstract.
  std::shared_ptr<void> CreateInstance() const { return factory_ ? factory_() : nullptr; }

  // JSON through the type-erased record (engine utility) and values (general serializer).
  bool HasJson() const { return static_cast<bool>(fromJsonValue_); }
  JsonStatus FromJsonOverwrite(std::string_view json, void* obj) const;
  std::string ToJson(const void* obj) const;
  // A value of this type (held by value in the any) from a JSON tree.
  JsonResult<std::any> FromJsonValue(const Json& j) const;

 private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeRegistry;
  friend class MethodInfo;
  explicit TypeInfo(std::type_index id) : id_(id) {}

  std::type_index id_;
  std::string name_, fullName_, module_;
  bool abstract_ = false, enum_ = false, genericDefinitionFlag_ = false;
  const TypeInfo* base_ = nullptr;
  void* (*toBase_)(void*) = nullptr;
  const TypeInfo* genericDefinition_ = nullptr;
  std::vector<const TypeInfo*> genericArguments_;
  std::vector<std::shared_ptr<const Attribute>> attributes_;
  std::vector<std::unique_ptr<MethodInfo>> methods_;
  std::vector<MemberInfo> members_;
  std::vector<EnumValue> enumValues_;
  std::function<std::shared_ptr<void>()> factory_;
  std::function<JsonStatus(std::string_view, void*)> fromJsonOverwrite_;
  std::function<std::string(const void*)> toJson_;
  std::function<JsonResult<std::any>(const Json&)> fromJsonValue_;
};

class TypeRegistry {
 public:
  template <class T>
  static const TypeInfo& Describe();
  // Describes T and lists it in its module.
  template <class T>
  static const TypeInfo& Register();
  // The types registered in a module, in registration order.
  static std::vector<const TypeInfo*> TypesOf(std::string_view module);
  // By full name, else by simple name (the first registered); null when unknown.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index id);
  // The open generic type of that name (made on first use).
  static const TypeInfo& GenericDefinition(std::string_view name);

  static std::recursive_mutex& Mutex();
  // An entry for id, created when missing; created is set for a new entry.
  static TypeInfo& Entry(std::type_index id, bool& created);
  static void AddToModule(const TypeInfo& t);
  static std::string DefaultName(const std::type_info& ti, bool full);
};

// Not a plain function-local static: describing a type may ask for the same type again
// (a generic base naming its argument), which must get the entry being filled.
template <class T>
const TypeInfo& TypeOf() {
  static std::atomic<const TypeInfo*> cached{nullptr};
  if (const TypeInfo* p = cached.load(std::memory_order_acquire)) return *p;
  const TypeInfo& info = TypeRegistry::Describe<T>();
  cached.store(&info, std::memory_order_release);
  return info;
}

// The object with its most-derived type, when that type has been described (Register the
// classes whose objects are passed around by base reference at start-up); else its static type.
template <class T>
ObjectHandle HandleOf(T& obj) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (const TypeInfo* dyn = TypeRegistry::Find(std::type_index(typeid(obj))))
      return {dynamic_cast<void*>(&obj), dyn};
  }
  return {static_cast<void*>(&obj), &TypeOf<T>()};
}

// Declared values of E in the registry's order.
template <DeclaredEnum E>
std::vector<E> EnumValuesOf() {
  std::vector<E> out;
  for (const auto& e : EnumEntriesOf<E>()) out.push_back(e.value);
  using U = std::make_unsigned_t<std::underlying_type_t<E>>;
  std::stable_sort(out.begin(), out.end(), [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
  return out;
}

namespace reflect_detail {

template <class T>
concept SelfDescribing = requires(TypeBuilder<T>& b) { T::Describe(b); };

template <class P>
using Arg = std::decay_t<P>;

template <class... P, size_t... I>
bool CheckArgs(std::vector<std::any>& args, std::string& error, std::index_sequence<I...>) {
  if (args.size() != sizeof...(P)) {
    error = "expects " + std::to_string(sizeof...(P)) + " arguments, got " + std::to_string(args.size());
    return false;
  }
  bool ok = true;
  ((ok = ok && (std::any_cast<Arg<P>>(&args[I]) != nullptr ||
                (error = "argument " + std::to_string(I) + " is not a " + TypeOf<Arg<P>>().name(), false))),
   ...);
  return ok;
}

template <class R, class F, class... P, size_t... I>
InvokeResult Call(F&& f, std::vector<std::any>& args, std::index_sequence<I...>) {
  InvokeResult r;
  try {
    if constexpr (std::is_void_v<R>)
      f(static_cast<P&&>(*std::any_cast<Arg<P>>(&args[I]))...);
    else
      r.value = std::any(f(static_cast<P&&>(*std::any_cast<Arg<P>>(&args[I]))...));
  } catch (const std::exception& e) {
    r.error = e.what();
  } catch (...) {
    r.error = "unknown error";
  }
  return r;
}

}  // namespace reflect_detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Name(std::string simpleName, std::string fullName = {}) {
    info_.fullName_ = fullName.empty() ? simpleName : std::move(fullName);
    info_.name_ = std::move(simpleName);
    return *this;
  }
  TypeBuilder& Module(std::string module) {
    info_.module_ = std::move(module);
    return *this;
  }
  TypeBuilder& Abstract(bool on = true) {
    info_.abstract_ = on;
    if (on) info_.factory_ = nullptr;
    return *this;
  }
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of T");
    info_.base_ = &TypeOf<B>();
    info_.toBase_ = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
  }
  // T is the generic definition `definition` made with these type arguments.
  TypeBuilder& GenericOf(std::string_view definition, std::vector<const TypeInfo*> arguments) {
    info_.genericDefinition_ = &TypeRegistry::GenericDefinition(definition);
    info_.genericArguments_ = std::move(arguments);
    return *this;
  }
  template <class A>
  TypeBuilder& Attribute(A attribute) {
    info_.attributes_.push_back(std::make_shared<const A>(std::move(attribute)));
    return *this;
  }
  TypeBuilder& Factory(std::function<std::shared_ptr<T>()> make) {
    info_.factory_ = [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
    return *this;
  }

  template <class R, class C, class... P>
  TypeBuilder& Method(std::string name, R (C::*fn)(P...)) {
    return AddMethod<R, P...>(std::move(name), false, [fn](void* self, auto&&... a) -> R {
      return (static_cast<T*>(self)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }
  template <class R, class C, class... P>
  TypeBuilder& Method(std::string name, R (C::*fn)(P...) const) {
    return AddMethod<R, P...>(std::move(name), false, [fn](void* self, auto&&... a) -> R {
      return (static_cast<const T*>(self)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }
  template <class R, class... P>
  TypeBuilder& Method(std::string name, R (*fn)(P...)) {
    return AddMethod<R, P...>(std::move(name), true,
                              [fn](void*, auto&&... a) -> R { return fn(std::forward<decltype(a)>(a)...); });
  }
  // Adds an attribute to the method added last.
  template <class A>
  TypeBuilder& WithAttribute(A attribute) {
    if (!info_.methods_.empty())
      info_.methods_.back()->attributes.push_back(std::make_shared<const A>(std::move(attribute)));
    return *this;
  }

 private:
  template <class R, class... P, class F>
  TypeBuilder& AddMethod(std::string name, bool isStatic, F f) {
    auto m = std::make_unique<MethodInfo>();
    m->name = std::move(name);
    m->declaringType = &info_;
    m->returnType = &TypeOf<std::decay_t<R>>();
    (m->parameterTypes.push_back(&TypeOf<reflect_detail::Arg<P>>()), ...);
    m->isStatic = isStatic;
    m->call = [f](void* self, std::vector<std::any>& args) -> InvokeResult {
      InvokeResult r;
      if (!reflect_detail::CheckArgs<P...>(args, r.error, std::index_sequence_for<P...>{})) return r;
      auto bound = [&](auto&&... a) -> R { return f(self, std::forward<decltype(a)>(a)...); };
      return reflect_detail::Call<R, decltype(bound)&, P...>(bound, args, std::index_sequence_for<P...>{});
    };
    info_.methods_.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeRegistry::Describe() {
  std::lock_guard lock(Mutex());
  bool created = false;
  TypeInfo& info = Entry(std::type_index(typeid(T)), created);
  if (!created) return info;
  info.name_ = DefaultName(typeid(T), false);
  info.fullName_ = DefaultName(typeid(T), true);
  if constexpr (!std::is_void_v<T>) {
    info.abstract_ = std::is_abstract_v<T>;
    info.enum_ = std::is_enum_v<T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.factory_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    if constexpr (JsonValue<T> && std::is_default_constructible_v<T>) {
      info.fromJsonValue_ = [](const Json& j) {
        JsonResult<std::any> out;
        auto r = JsonConvert::FromValue<T>(j);
        out.error = std::move(r.error);
        if (r.ok()) out.value = r.value ? std::any(std::move(*r.value)) : std::any(T{});
        return out;
      };
    }
    if constexpr (Record<T>) {
      info.fromJsonOverwrite_ = [](std::string_view json, void* obj) {
        return JsonUtility::FromJsonOverwrite(json, *static_cast<T*>(obj));
      };
      info.toJson_ = [](const void* obj) { return JsonUtility::ToJson(*static_cast<const T*>(obj)); };
      ForEachMember<T>([&](const auto& m) {
        using M = typename std::remove_cvref_t<decltype(m)>::Type;
        MemberInfo mi{std::string(m.name), m.kind, &TypeOf<M>(), m.flags, {}};
        if constexpr (std::is_default_constructible_v<T> && JsonValue<M>) {
          T def{};
          mi.defaultJson = json_detail::Dump(JsonConvert::ToValue(m.Get(def)), -1);
        }
        info.members_.push_back(std::move(mi));
      });
    }
    if constexpr (DeclaredEnum<T>) {
      using U = std::underlying_type_t<T>;
      for (const auto& e : EnumEntriesOf<T>())
        info.enumValues_.push_back({std::string(e.name), static_cast<int64_t>(static_cast<U>(e.value)),
                                    static_cast<uint64_t>(static_cast<std::make_unsigned_t<U>>(e.value))});
      std::stable_sort(info.enumValues_.begin(), info.enumValues_.end(),
                       [](const EnumValue& a, const EnumValue& b) { return a.bits < b.bits; });
    }
    if constexpr (reflect_detail::SelfDescribing<T>) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
  }
  return info;
}

template <class T>
const TypeInfo& TypeRegistry::Register() {
  const TypeInfo& info = TypeOf<T>();
  AddToModule(info);
  return info;
}

}  // namespace engine
