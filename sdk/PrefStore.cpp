/*
 * Keeps preferences in one process-wide map under a mutex, each key holding either an int or a
 * string. Each call locks by itself, so a read followed by a write is not one atomic step.
 */
#include "sdk/PrefStore.h"

#include <map>
#include <mutex>
#include <variant>

namespace Orvane {

namespace {
// Held in memory until the engine's preference store is available.
std::mutex mutex;
std::map<std::string, std::variant<int32_t, std::string>> values;
}  // namespace

std::string PrefStore::GetString(const std::string& key, const std::string& def) {
  std::lock_guard lock(mutex);
  auto it = values.find(key);
  // A key stored as an int counts as missing here, so the caller's default comes back.
  if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return def;
  return std::get<std::string>(it->second);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex);
  // Replaces the old value even if it was an int; GetInt then yields its default for this key.
  values[key] = value;
}

int32_t PrefStore::GetInt(const std::string& key, int32_t def) {
  std::lock_guard lock(mutex);
  auto it = values.find(key);
  if (it == values.end() || !std::holds_alternative<int32_t>(it->second)) return def;
  return std::get<int32_t>(it->second);
}

void PrefStore::SetInt(const std::string& key, int32_t value) {
  std::lock_guard lock(mutex);
  values[key] = value;
}

bool PrefStore::HasKey(const std::string& key) {
  std::lock_guard lock(mutex);
  return values.count(key) != 0;
}

void PrefStore::DeleteAllForTests() {
  std::lock_guard lock(mutex);
  values.clear();
}

}  // namespace Orvane
