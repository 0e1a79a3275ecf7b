/*
 * Saves and loads the JSON text of data classes as encrypted files, with a byte cache in front of
 * the disk. SaveText wraps the JSON through DataChecker, encrypts it, caches it, writes it and
 * then raises the save number. LoadText takes the cached bytes if there are any, otherwise reads
 * the file and has DataChecker verify it. The cache and the list of reset callbacks are
 * function-local statics shared by all data classes.
 */
#include "quarrow/data/LocalData.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "quarrow/data/DataChecker.h"

namespace Quarrow {

namespace {
constexpr const char* PREFIX = "Quarrow";
constexpr size_t KEY_LENGTH = 15;

std::vector<std::function<void()>>& RunResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

std::unordered_map<std::string, std::string>& LocalData::cache() {
  static std::unordered_map<std::string, std::string> bytes;
  return bytes;
}

std::string& LocalData::scriptModule() {
  static std::string module = "game";
  return module;
}

std::string LocalData::KeyOf(const std::string& simpleName) {
  return BaoMat::GetMD5(PREFIX + simpleName).substr(0, KEY_LENGTH);
}

std::string LocalData::GetPath(const std::string& key) { return engine::Application::persistentDataPath() + "/D" + key; }

// Looks at the direct base only, so a class derived from a data class is not one itself.
bool LocalData::IsDataClass(const engine::TypeInfo& type) {
  const engine::TypeInfo* base = type.baseType();
  return !type.isAbstract() && base &&
         base->genericTypeDefinition() == &engine::TypeRegistry::GenericDefinition("BaseData`1");
}

std::vector<const engine::TypeInfo*> LocalData::GetAllBaseData() {
  std::vector<const engine::TypeInfo*> out;
  for (const engine::TypeInfo* t : engine::TypeRegistry::TypesOf(scriptModule()))
    if (IsDataClass(*t)) out.push_back(t);
  return out;
}

bool LocalData::RegisterType(const engine::TypeInfo& type, const std::function<void()>& list) {
  for (const engine::TypeInfo* other : engine::TypeRegistry::TypesOf(type.module())) {
    // Comparing addresses lets a type that is already listed be registered again without clashing
    // with itself.
    if (other != &type && other->name() == type.name() && IsDataClass(*other)) {
      engine::Debug::LogError("Data class " + type.fullName() + " refused: " + other->fullName() +
                              " already uses the name " + type.name());
      return false;
    }
  }
  list();
  return true;
}

SaveStatus LocalData::SaveText(const std::string& key, const std::string& className, const std::string& json,
                               bool log) {
  SaveStatus status;
  try {
    std::string text = DataChecker::GetFinalString(key, json);
    std::string bytes = BaoMat::MaHoa(text);
    // Later loads in this run see the new values even when the write below fails.
    cache()[key] = bytes;
    if (!engine::File::WriteAllBytes(GetPath(key), bytes)) throw std::runtime_error("cannot write the data file of " + className);
    // Must follow the data file write. A run cut off between the two leaves the file one ahead,
    // which a later load accepts; raising the number first would leave the file one behind, which
    // is refused.
    int64_t seq = DataChecker::IncAndSaveSequence(key);
    if (log)
      engine::Debug::Log("<color=#03A9F4>Saved " + className + "</color> seq=" + std::to_string(seq) + "\n" + json);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    status.error = e.what();
  }
  return status;
}

std::optional<std::string> LocalData::LoadText(const std::string& key) {
  auto& bytesByKey = cache();
  std::string bytes;
  bool fromDisk = false;
  if (auto it = bytesByKey.find(key); it != bytesByKey.end()) {
    bytes = it->second;
  } else {
    try {
      std::string path = GetPath(key);
      if (!engine::File::Exists(path)) return std::nullopt;
      auto read = engine::File::ReadAllBytes(path);
      if (!read) throw std::runtime_error("cannot read the data file " + path);
      if (read->empty()) return std::nullopt;
      bytes = std::move(*read);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
      return std::nullopt;
    }
    bytesByKey[key] = bytes;
    fromDisk = true;
  }
  DataChecker checker(key, BaoMat::GiaiMa(bytes));
  if (fromDisk) {
    if (checker.SequenceNotOk() || checker.DUIDNotOk()) {
      // Without this the next load would find the refused bytes in the cache and decode them with
      // no checks, since those run only for bytes fresh from disk.
      bytesByKey.erase(key);
      return std::nullopt;
    }
    checker.AcceptSequence();
  }
  return std::move(checker.json);
}

void LocalData::ForgetBytes(const std::string& key) { cache().erase(key); }

// Callbacks are kept after a reset, so each one runs again at every later ResetRun.
void LocalData::OnResetRun(std::function<void()> reset) { RunResets().push_back(std::move(reset)); }

void LocalData::ResetRun() {
  cache().clear();
  DataChecker::ResetRun();
  for (auto& reset : RunResets()) reset();
}

}  // namespace Quarrow
