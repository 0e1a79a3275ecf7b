#pragma once
// Analytics start-up, its login event, the SDK's own analytics events and the remote
// configuration fetch.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvane {

class FirebaseManager {
 public:
  // Raised on the main thread after each remote-configuration load.
  static inline std::vector<std::function<void()>> eventRemoteConfigLoaded;
  // Written by the start-up worker, read on the main thread.
  static inline std::atomic<bool> firebaseInitialized{false};
  static inline std::map<std::string, std::string> defaultConfig;

  static constexpr int FETCH_TIMEOUT_MS = 10000;
  static constexpr int MINIMUM_FETCH_INTERVAL_MS = 1000;

  static void Init();
  static void EventLogin();
  static void Log(const std::string& key);
  static void InitRemoteConfig();
  static void FetchDataAsync();
  static void LoadRemoteConfig();
  static std::string GetStringValueConfig(const std::string& key, const std::string& def);
  static int32_t GetIntValueConfig(const std::string& key, int32_t def);
  static bool GetBoolValueConfig(const std::string& key, bool def);
  static float GetFloatValueConfig(const std::string& key, float def);

 private:
  static void _InitFirebase();
};

}  // namespace Orvane
