#pragma once
// Stand-in for the remote-configuration service. A fetch reads the published values from
// remote_config.json in the data folder, else from assets/remote_config.json; each value is a
// text, as the real service gives them. Activated values persist between runs.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

struct RemoteConfigSettings {
  int fetchTimeoutInMilliseconds = 60000;
  int minimumFetchIntervalInMilliseconds = 43200000;
};

class RemoteConfigService {
 public:
  static Task<void> SetConfigSettingsAsync(RemoteConfigSettings settings);
  static Task<void> SetDefaultsAsync(std::map<std::string, std::string> defaults);
  // Fetches and activates; true when new values were activated. A failed fetch keeps the
  // values active before it.
  static Task<bool> FetchAndActivateAsync();

  // The active keys (active values first, then in-app defaults).
  static std::vector<std::string> Keys();
  // The active value of `key` (or its in-app default); absent when neither exists.
  static std::optional<std::string> GetValue(const std::string& key);
  static RemoteConfigSettings Settings();

  static std::string ActivePath();     // <data folder>/remote_config_active.json
  static std::string OverridePath();   // <data folder>/remote_config.json
  static std::string PublishedPath();  // the override when present, else the assets' file

  // Tests: scripted failures, and forgetting what was loaded in memory (not on disk).
  static void SetFetchFails(bool on);
  static void SetConfigSettingsFails(bool on);
  static void Reset();
};

}  // namespace engine
