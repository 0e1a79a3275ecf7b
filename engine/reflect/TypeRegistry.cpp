/*
 * Holds the process-wide table of type descriptions, finds them by type id, name or module, and
 * runs method calls and JSON conversion through the functions stored in each entry. Describe
 * obtains an entry from Entry and fills it; Register then lists it under its module. Entries live
 * on the heap and are never removed here, so pointers to them stay valid as the containers grow.
 * The lookups share one recursive mutex, but Entry does not lock, so its caller must hold it.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

// byId and generics own their entries, while order and modules only point at them. std::less<>
// lets the maps be searched by string_view without building a string.
struct Store {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byId;
  std::vector<const TypeInfo*> order;  // description order
  std::map<std::string, std::vector<const TypeInfo*>, std::less<>> modules;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> generics;
};

Store& S() {
  static Store s;
  return s;
}

struct GenericTag {};

}  // namespace

// Recursive because Describe holds it while describing base and member types, which enters
// Describe again on the same thread.
std::recursive_mutex& TypeRegistry::Mutex() {
  static std::recursive_mutex m;
  return m;
}

TypeInfo& TypeRegistry::Entry(std::type_index id, bool& created) {
  auto& s = S();
  auto it = s.byId.find(id);
  if (it != s.byId.end()) {
    created = false;
    return *it->second;
  }
  created = true;
  auto info = std::unique_ptr<TypeInfo>(new TypeInfo(id));
  TypeInfo& ref = *info;
  // Stored before it is filled, so a type that refers to itself during its description gets this
  // entry instead of recursing without end.
  s.byId.emplace(id, std::move(info));
  s.order.push_back(&ref);
  return ref;
}

void TypeRegistry::AddToModule(const TypeInfo& t) {
  std::lock_guard lock(Mutex());
  auto& list = S().modules[t.module()];
  if (std::find(list.begin(), list.end(), &t) == list.end()) list.push_back(&t);
}

std::vector<const TypeInfo*> TypeRegistry::TypesOf(std::string_view module) {
  std::lock_guard lock(Mutex());
  auto it = S().modules.find(module);
  // The list is copied under the lock, so callers can walk it while later registrations extend the
  // original.
  return it == S().modules.end() ? std::vector<const TypeInfo*>{} : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  std::lock_guard lock(Mutex());
  // Two separate passes let a full-name match late in the list beat an earlier simple-name match.
  for (const TypeInfo* t : S().order)
    if (t->fullName() == name) return t;
  for (const TypeInfo* t : S().order)
    if (t->name() == name) return t;
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index id) {
  std::lock_guard lock(Mutex());
  auto it = S().byId.find(id);
  return it == S().byId.end() ? nullptr : it->second.get();
}

const TypeInfo& TypeRegistry::GenericDefinition(std::string_view name) {
  std::lock_guard lock(Mutex());
  auto& g = S().generics;
  auto it = g.find(name);
  if (it != g.end()) return *it->second;
  auto info = std::unique_ptr<TypeInfo>(new TypeInfo(std::type_index(typeid(GenericTag))));
  info->name_ = std::string(name);
  info->fullName_ = std::string(name);
  info->genericDefinitionFlag_ = true;
  TypeInfo& ref = *info;
  g.emplace(std::string(name), std::move(info));
  return ref;
}

std::string TypeRegistry::DefaultName(const std::type_info& ti, bool full) {
  // Fixed names come first because demangled ones vary by platform: int64_t may come out as long
  // or long long.
  if (ti == typeid(void)) return "void";
  if (ti == typeid(bool)) return "bool";
  if (ti == typeid(int32_t)) return "int";
  if (ti == typeid(int64_t)) return "long";
  if (ti == typeid(uint32_t)) return "uint";
  if (ti == typeid(uint64_t)) return "ulong";
  if (ti == typeid(int16_t)) return "short";
  if (ti == typeid(uint8_t)) return "byte";
  if (ti == typeid(float)) return "float";
  if (ti == typeid(double)) return "double";
  if (ti == typeid(std::string)) return "string";
  int status = 0;
  char* d = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : ti.name();
  // The demangler allocates with malloc, hence free, which also accepts the null left by a
  // failure.
  std::free(d);
  if (full) return name;
  // Simple name: drop namespaces outside any template arguments.
  int depth = 0;
  // For a::Box<b::Item>, cut becomes 3 after a::, while b:: lies at depth 1 and is skipped, giving
  // Box<b::Item>.
  size_t cut = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

std::vector<const MethodInfo*> TypeInfo::GetMethods() const {
  std::vector<const MethodInfo*> out;
  for (const TypeInfo* t = this; t; t = t->base_) {
    for (const auto& m : t->methods_) {
      // Derived types are visited first, so a match already in out hides the base method.
      // Overloads with other parameter types stay.
      bool hidden = std::any_of(out.begin(), out.end(), [&](const MethodInfo* o) {
        return o->name == m->name && o->parameterTypes == m->parameterTypes;
      });
      if (!hidden) out.push_back(m.get());
    }
  }
  return out;
}

const MethodInfo* TypeInfo::GetMethod(std::string_view name) const {
  for (const MethodInfo* m : GetMethods())
    if (m->name == name) return m;
  return nullptr;
}

bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
  // Starting at base_ means a type is not a subclass of itself.
  for (const TypeInfo* t = base_; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

JsonStatus TypeInfo::FromJsonOverwrite(std::string_view json, void* obj) const {
  if (!fromJsonOverwrite_) return {"type " + name_ + " has no JSON members"};
  if (!obj) return {"no object"};
  return fromJsonOverwrite_(json, obj);
}

std::string TypeInfo::ToJson(const void* obj) const {
  if (!toJson_ || !obj) return {};
  return toJson_(obj);
}

JsonResult<std::any> TypeInfo::FromJsonValue(const Json& j) const {
  if (!fromJsonValue_) {
    JsonResult<std::any> r;
    r.error = "type " + name_ + " cannot be read from JSON";
    return r;
  }
  return fromJsonValue_(j);
}

InvokeResult MethodInfo::Invoke(ObjectHandle target, std::vector<std::any> args) const {
  void* self = nullptr;
  if (!isStatic) {
    self = target.ptr;
    const TypeInfo* t = target.type;
    // Climbs from the object's type to the declaring type, converting the pointer at each step
    // because a base may sit at a different address within the object. A missing link or a null
    // object ends in the error below.
    while (t && t != declaringType) {
      if (!t->toBase_) {
        t = nullptr;
        break;
      }
      self = t->toBase_(self);
      t = t->baseType();
    }
    if (!t || !self) return {{}, name + ": the target is not a " + (declaringType ? declaringType->name() : "?")};
  }
  InvokeResult r = call(self, args);
  if (!r.ok()) r.error = name + ": " + r.error;
  return r;
}

}  // namespace engine
