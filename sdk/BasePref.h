#pragma once
// Base of an SDK record class T stored as one preference entry: key and value both enciphered
// (the key is the record name of T's Pref attribute, the value the record's JSON). One shared
// instance per class, read on first use and written back by Save.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/EncryptUtils.h"
#include "sdk/Pref.h"

namespace Orvane::Core::Pref {

template <class T>
class BasePref {
 public:
  // The record's key in the store; absent when T has no Pref attribute. Set on first use.
  static inline std::optional<std::string> prefName;
  // The shared instance; absent until first read.
  static inline std::shared_ptr<T> mInstance;

  virtual ~BasePref() = default;
  // Called once on a record created fresh because nothing was stored.
  virtual void Init() {}

  // Throws PrefReadError when the stored entry cannot be read; mInstance then stays absent.
  static T& Instance();
  // Writes the shared instance (whichever object it is called on) and flushes the store.
  void Save();
  // Puts a fresh record (Init called) in place of one that could not be read; the next Save
  // writes over the unreadable entry.
  static T& InstallFresh();

 private:
  static const std::optional<std::string>& PrefName();
};

template <class T>
const std::optional<std::string>& BasePref<T>::PrefName() {
  static const bool named = [] {
    if (const auto* attribute = engine::TypeOf<T>().template GetAttribute<Pref>())
      prefName = EncryptUtils::Encrypt(attribute->Name);
    return true;
  }();
  (void)named;
  return prefName;
}

template <class T>
T& BasePref<T>::Instance() {
  if (mInstance) return *mInstance;
  const auto& key = PrefName();
  std::optional<std::string> stored;
  if (key && engine::PlayerPrefs::HasKey(*key)) stored = engine::PlayerPrefs::GetString(*key, "");
  const bool fresh = EncryptUtils::IsNullOrEmpty(stored);
  const std::string json = fresh ? std::string("{}") : EncryptUtils::Decrypt(*stored);
  auto read = engine::JsonConvert::DeserializeObject<T>(json);
  if (!read.ok()) throw PrefReadError("stored record is not JSON of " + engine::TypeOf<T>().name() + ": " + read.error);
  if (!read.value) throw PrefReadError("stored record of " + engine::TypeOf<T>().name() + " is null");
  mInstance = std::make_shared<T>(std::move(*read.value));
  if (fresh) mInstance->Init();
  return *mInstance;
}

template <class T>
T& BasePref<T>::InstallFresh() {
  mInstance = std::make_shared<T>();
  mInstance->Init();
  return *mInstance;
}

template <class T>
void BasePref<T>::Save() {
  if (!mInstance) return;
  const auto& key = PrefName();
  if (!key) {
    engine::Debug::LogError(engine::TypeOf<T>().name() + " has no Pref attribute; not saved");
    return;
  }
  engine::PlayerPrefs::SetString(*key, EncryptUtils::Encrypt(engine::JsonConvert::SerializeObject(*mInstance)));
  engine::PlayerPrefs::Save();
}

}  // namespace Orvane::Core::Pref
