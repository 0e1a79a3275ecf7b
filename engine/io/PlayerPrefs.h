#pragma once
// Key-value preferences in <data folder>/prefs.sqlite, table
// prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL), kind 'int' or 'string'.
// Every set is its own committed transaction (WAL, synchronous=NORMAL), so a process killed
// right after a set keeps the value. The store follows Application::persistentDataPath():
// it reopens when the folder changes. Thread-safe; meant for the main thread.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  // The stored int, or defaultValue when the key is missing or holds a string.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetString(std::string_view key, std::string_view value);
  // The stored string, or defaultValue when the key is missing or holds an int.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every set is already durable; Save only makes sure the store is open.
  static void Save();

  // Closes the database (it reopens on the next call).
  static void Close();
  static constexpr const char* kFileName = "prefs.sqlite";
};

}  // namespace engine
