#pragma once
// The SDK's access to the platform preference store.
#include <cstdint>
#include <string>

namespace Orvane {

class PrefStore {
 public:
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetString(const std::string& key, const std::string& value);
  static int32_t GetInt(const std::string& key, int32_t def = 0);
  static void SetInt(const std::string& key, int32_t value);
  static bool HasKey(const std::string& key);
  static void DeleteAllForTests();
};

}  // namespace Orvane
