#pragma once
// The per-type encrypted data store: one file per data class in the data folder, named "D" and
// the first 15 hex digits of MD5("Quarrow" + the class's simple name), holding the cipher bytes
// of sequence number + device id + the class's JSON.
//
// Every file written or read is kept in memory (the byte cache); later loads in the same run
// decode those bytes without the save-integrity checks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "quarrow/data/BaoMat.h"
#include "quarrow/data/JsonWrapper.h"

namespace Quarrow {

template <class T>
class BaseData;

// Outcome of a save: empty error when the data file was written.
struct SaveStatus {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

class LocalData {
 public:
  // The data classes of the game's script module: registered, not abstract, directly derived
  // from BaseData<T>, in registration order. Scans anew at each call.
  static std::vector<const engine::TypeInfo*> GetAllBaseData();
  static bool IsDataClass(const engine::TypeInfo& type);

  // Lists a data class in its module. Refused, with an error line, when another data class of
  // that module already has its simple name (they would share one data file).
  template <class T>
  static bool Register() {
    return RegisterType(engine::TypeOf<T>(), [] { engine::TypeRegistry::Register<T>(); });
  }

  // The module whose data classes GetAllBaseData lists ("game").
  static std::string& scriptModule();

  template <class T>
  static SaveStatus Save(const T& data, bool log = false) {
    return SaveText(GetKey<T>(), engine::TypeOf<T>().name(), JsonWrapper::ToJson(data, false), log);
  }

  // The stored object of T, overwriting objectToOverwrite in place when given. A missing, empty
  // or refused file gives a fresh default object; bytes that cannot be decoded throw.
  template <class T>
  static std::shared_ptr<T> Load(std::shared_ptr<T> objectToOverwrite) {
    std::optional<std::string> json = LoadText(GetKey<T>());
    if (!json) return NewT<T>();
    return JsonWrapper::FromJsonOverwrite<T>(*json, std::move(objectToOverwrite));
  }

  // A new T with its constructor's values.
  template <class T>
  static std::shared_ptr<T> NewT() {
    return JsonWrapper::FromJsonOverwrite<T>("{}", std::make_shared<T>());
  }

  // Starts a new run (tests): the byte cache, the checker's registry and every current object.
  static void ResetRun();

 private:
  template <class>
  friend class BaseData;

  template <class T>
  static std::string GetKey() {
    return KeyOf(engine::TypeOf<T>().name());
  }
  static std::string KeyOf(const std::string& simpleName);
  static std::string GetPath(const std::string& key);
  static SaveStatus SaveText(const std::string& key, const std::string& className, const std::string& json, bool log);
  static std::optional<std::string> LoadText(const std::string& key);
  static void ForgetBytes(const std::string& key);
  static void OnResetRun(std::function<void()> reset);
  static bool RegisterType(const engine::TypeInfo& type, const std::function<void()>& list);
  static std::unordered_map<std::string, std::string>& cache();
};

}  // namespace Quarrow
