/*
 * Keeps two tables of text values behind one mutex: the active ones, read from the data folder on
 * first need, and the in-app defaults, which answer for keys the active table lacks. A fetch reads
 * the published file, swaps the whole active table and writes it to disk for the next run. Setters
 * and fetches run as tasks and fail by throwing inside them, while lookups take the lock and
 * answer directly.
 */
#include "engine/services/RemoteConfigService.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/json/Json.h"

namespace engine {

namespace {

// Guards the two tables, the loaded flag and the settings. It is not recursive, so code that holds
// it must not call a public lookup.
std::mutex mutex;
bool activeLoaded = false;
std::map<std::string, std::string> active;
std::map<std::string, std::string> defaults;
RemoteConfigSettings settings;
std::atomic<bool> fetchFails{false};
std::atomic<bool> settingsFail{false};

// Absent when the file cannot be opened, does not parse or is not an object, which a caller can
// tell from an empty object. Values that are not strings become their JSON text.
std::optional<std::map<std::string, std::string>> ReadValues(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  Json j;
  std::string error;
  if (!ParseJson(text.str(), j, error)) {
    Debug::LogError("Remote config: " + path + ": " + error);
    return std::nullopt;
  }
  if (!j.is_object()) return std::nullopt;
  std::map<std::string, std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it)  // nesting is bounded by the reader
    out.insert_or_assign(it.key(), it->is_string() ? it->get<std::string>() : json_detail::Dump(*it, -1));
  return out;
}

// Whole-file write through a flushed temporary renamed over the old file.
bool WriteFile(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A short write counts as a failure, and the flush comes first so that the rename does not put
  // unwritten contents in place of the old file.
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// The caller holds the mutex. The flag goes up before the read, so a missing or broken file is
// tried once and leaves an empty table.
void LoadActiveLocked() {
  if (activeLoaded) return;
  activeLoaded = true;
  active = ReadValues(RemoteConfigService::ActivePath()).value_or(std::map<std::string, std::string>{});
}

}  // namespace

std::string RemoteConfigService::ActivePath() { return Application::persistentDataPath() + "/remote_config_active.json"; }
std::string RemoteConfigService::OverridePath() { return Application::persistentDataPath() + "/remote_config.json"; }
std::string RemoteConfigService::PublishedPath() {
  std::error_code ec;
  if (std::filesystem::exists(OverridePath(), ec)) return OverridePath();
  return Application::assetsPath() + "/remote_config.json";
}

Task<void> RemoteConfigService::SetConfigSettingsAsync(RemoteConfigSettings s) {
  return Task<void>::Run([s] {
    if (settingsFail.load()) throw std::runtime_error("remote config settings rejected");
    std::lock_guard lock(mutex);
    settings = s;
  });
}

Task<void> RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> d) {
  return Task<void>::Run([d = std::move(d)] {
    std::lock_guard lock(mutex);
    defaults = d;
  });
}

Task<bool> RemoteConfigService::FetchAndActivateAsync() {
  return Task<bool>::Run([] {
    if (fetchFails.load()) throw std::runtime_error("remote config fetch failed: no network");
    // Read before the lock is taken, so lookups do not wait for the file; a throw here leaves the
    // active table untouched.
    auto values = ReadValues(PublishedPath());
    if (!values) throw std::runtime_error("remote config fetch failed: nothing published");
    std::lock_guard lock(mutex);
    // Without this the first fetch of a run would compare with an empty table and report a change
    // for values already on disk.
    LoadActiveLocked();
    bool changed = *values != active;
    active = std::move(*values);
    WriteFile(ActivePath(), json_detail::Dump(Json(active), -1));
    return changed;
  });
}

std::vector<std::string> RemoteConfigService::Keys() {
  std::lock_guard lock(mutex);
  LoadActiveLocked();
  std::vector<std::string> keys;
  for (const auto& [k, v] : active) keys.push_back(k);
  for (const auto& [k, v] : defaults)
    if (!active.count(k)) keys.push_back(k);
  return keys;
}

std::optional<std::string> RemoteConfigService::GetValue(const std::string& key) {
  std::lock_guard lock(mutex);
  LoadActiveLocked();
  if (auto it = active.find(key); it != active.end()) return it->second;
  if (auto it = defaults.find(key); it != defaults.end()) return it->second;
  return std::nullopt;
}

RemoteConfigSettings RemoteConfigService::Settings() {
  std::lock_guard lock(mutex);
  return settings;
}

void RemoteConfigService::SetFetchFails(bool on) { fetchFails = on; }
void RemoteConfigService::SetConfigSettingsFails(bool on) { settingsFail = on; }

void RemoteConfigService::Reset() {
  std::lock_guard lock(mutex);
  // Makes the next lookup read the persisted file again.
  activeLoaded = false;
  active.clear();
  defaults.clear();
  settings = {};
  fetchFails = false;
  settingsFail = false;
}

}  // namespace engine
