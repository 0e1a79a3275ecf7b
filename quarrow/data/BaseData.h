#pragma once
// Base of a saved data class: `class PlayerData : public Quarrow::BaseData<PlayerData>`.
//
// A data class lists its saved fields in a static Members() (engine/reflect/Members.h) and
// describes itself for the type registry with DescribeDataClass, then is listed once with
// LocalData::Register<PlayerData>():
//
//   static void Describe(engine::TypeBuilder<PlayerData>& t) { DescribeDataClass(t); }
//
// The store keeps one current object per data class for the run. Objects are shared: make them
// with std::make_shared (or take them from Cache/Load); saving an object that nothing shares
// makes a copy of it the current object.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/reflect/TypeRegistry.h"
#include "quarrow/data/DataChecker.h"
#include "quarrow/data/ISaveable.h"
#include "quarrow/data/LocalData.h"

namespace Quarrow {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
// 0001-01-01T00:00:00Z, the platform's minimum date-time.
inline constexpr DateTime kMinDateTime{std::chrono::milliseconds(-62135596800000)};

template <class T>
class BaseData : public ISaveable, public std::enable_shared_from_this<T> {
 protected:
  // Only as the base of T: a BaseData<T> alone could not be shared as a T.
  BaseData() = default;
  BaseData(const BaseData&) = default;
  BaseData& operator=(const BaseData&) = default;

 public:
  ~BaseData() override = default;

  // Set at this object's first save: when the sequence file was last written (the previous
  // session's last save), or the minimum date-time when there is none. Never saved.
  std::optional<DateTime> lastUpdateInPreviousSession;

  // True gives an info line at each save of the class.
  virtual bool EnableLog() const { return false; }

  // Makes this object the current object and saves it.
  void Save() override { (void)TrySave(); }
  // The same, giving the error text of a failed save (empty when the data file was written).
  std::string TrySave() {
    if (!lastUpdateInPreviousSession) {
      auto ms = engine::File::GetLastWriteTimeUtcMillis(DataChecker::SEQUENCE_FILE_PATH());
      lastUpdateInPreviousSession = ms ? DateTime(std::chrono::milliseconds(*ms)) : kMinDateTime;
    }
    std::shared_ptr<T> self = this->weak_from_this().lock();
    if (!self) {
      if constexpr (std::is_abstract_v<T> || !std::is_copy_constructible_v<T>)
        return "the object to save is not shared";
      else
        self = std::make_shared<T>(static_cast<const T&>(*this));
    }
    current() = self;
    return LocalData::Save<T>(*self, EnableLog()).error;
  }

  // Reloads the current object from the store (in place when there is one) and returns it.
  static std::shared_ptr<T> Load() {
    auto& cur = current();
    try {
      cur = LocalData::Load<T>(cur);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
      // Undecodable bytes are not kept: the next load reads the disk again.
      LocalData::ForgetBytes(LocalData::GetKey<T>());
      if (!cur) {
        engine::Debug::LogWarning("Unreadable data of " + engine::TypeOf<T>().name() + ": a fresh default is used");
        cur = LocalData::NewT<T>();
      }
    }
    return cur;
  }

  // Replaces the current object with a fresh default and saves it (the file is rewritten, not removed).
  static std::shared_ptr<T> Delete() {
    auto& cur = current();
    cur = LocalData::NewT<T>();
    LocalData::Save<T>(*cur, false);
    return cur;
  }

  // The current object, loaded first when there is none.
  static std::shared_ptr<T> Cache() {
    if (!current()) Load();
    return current();
  }

  static void Describe(engine::TypeBuilder<BaseData<T>>& t) {
    // Describe, not TypeOf: T is being described when this runs.
    t.Name("BaseData`1", "Quarrow.BaseData`1").Module("quarrow");
    t.GenericOf("BaseData`1", {&engine::TypeRegistry::Describe<T>()});
    t.Method("Save", &BaseData::Save);
    t.Method("TrySave", &BaseData::TrySave);
    if constexpr (!std::is_abstract_v<T>) {
      t.Method("Load", &BaseData::Load);
      t.Method("LoadJson", &BaseData::LoadJson);
    }
  }

  // The current object's JSON after Load(), for callers that know the class only by name.
  static std::string LoadJson() {
    auto obj = Load();
    return obj ? JsonWrapper::ToJson(*obj, false) : std::string();
  }

 protected:
  // A data class's registry facts: its module and its direct base.
  template <class D>
  static void DescribeDataClass(engine::TypeBuilder<D>& t, std::string module = "game") {
    static_assert(std::is_base_of_v<BaseData<T>, D>);
    t.Module(std::move(module)).template Base<BaseData<T>>();
  }

 private:
  static std::shared_ptr<T>& current() {
    static std::shared_ptr<T>* slot = [] {
      static std::shared_ptr<T> obj;
      LocalData::OnResetRun([] { obj.reset(); });
      return &obj;
    }();
    return *slot;
  }
};

}  // namespace Quarrow
