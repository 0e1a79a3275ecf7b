#pragma once
// The game's saved values: each one encrypted by itself (Triple DES of the MD5 of a passphrase,
// ECB, PKCS7, Base64) under a per-map key prefix. The stored form must stay readable by every
// later version.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

class AntiCheatPref {
 public:
  static std::string prefix;

  // The passphrase is a setting: "pilwort" unless the build or PETHEIST_PREF_PASSPHRASE says
  // otherwise. It is never logged.
  static void SetKey(const std::string& passphrase);
  static void ResetKey();

  static void SetPrefix(const std::string& p) { prefix = p; }

  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& def);
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int def);
  static void SetLong(const std::string& key, int64_t value);
  static int64_t GetLong(const std::string& key, int64_t def);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float def);

  template <class T>
  static void SetList(const std::string& key, const std::vector<T>& list) {
    SetString(key, engine::JsonConvert::SerializeObject(list));
  }
  // The stored list, or an empty one when nothing readable is stored.
  template <class T>
  static std::vector<T> GetList(const std::string& key) {
    std::string text = GetString(key, "");
    if (text.empty()) return {};
    auto result = engine::JsonConvert::DeserializeObject<std::vector<T>>(text);
    if (!result) return {};
    return std::move(*result.value);
  }
  // The stored text split at commas, brackets ignored; parts that are not numbers are skipped.
  static std::vector<int> GetIntArr(const std::string& key);

  static std::string Encrypt(const std::string& toEncrypt);
  static std::optional<std::string> Decrypt(const std::string& toDecrypt);

 private:
  static std::string CipherKey();
};
