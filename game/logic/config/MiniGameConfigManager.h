/*
 * Declares the map records and the table that holds them. Reading fills the nested File by value
 * through the Members() lists. FromFile then moves the records behind shared pointers, and
 * ResolveReferences turns each stored path into a loaded pet table.
 */
#pragma once
// The maps table of the home screen, in card order.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Members.h"

class PetConfigManager;

struct MiniGameConfig {
  int id = 0;
  std::string name;
  std::string icon;  // sprite name
  int sceneIndex = 0;
  // The pet table, resolved from the resources path stored as "petConfigManager".
  std::shared_ptr<PetConfigManager> petConfigManager;
  // While this is empty, or its table cannot be loaded, petConfigManager stays null, so check that
  // pointer before use.
  std::string petConfigManagerPath;
  bool commingSoon = false;
  bool enable = true;
  std::string prefixPref;
  int online = 1000;
  bool isHot = false;
  bool isMost = false;
  bool isNew = false;
  std::string mapPrefab;  // template name

  static constexpr auto Members() {
    using C = MiniGameConfig;
    // A field missing from this list is not read and keeps its default. The key "petConfigManager"
    // fills the path string, since the file holds text and the pointer is set later.
    return std::tuple{engine::Field("id", &C::id), engine::Field("name", &C::name), engine::Field("icon", &C::icon),
                      engine::Field("sceneIndex", &C::sceneIndex),
                      engine::Field("petConfigManager", &C::petConfigManagerPath),
                      engine::Field("commingSoon", &C::commingSoon), engine::Field("enable", &C::enable),
                      engine::Field("prefixPref", &C::prefixPref), engine::Field("online", &C::online),
                      engine::Field("isHot", &C::isHot), engine::Field("isMost", &C::isMost),
                      engine::Field("isNew", &C::isNew), engine::Field("mapPrefab", &C::mapPrefab)};
  }
};

class MiniGameConfigManager {
 public:
  std::vector<std::shared_ptr<MiniGameConfig>> listMiniGame;

  struct File {
    std::vector<MiniGameConfig> listMiniGame;
    static constexpr auto Members() { return std::tuple{engine::Field("listMiniGame", &File::listMiniGame)}; }
  };
  static std::shared_ptr<MiniGameConfigManager> FromFile(File&& f);

  // Reads the table and resolves each map's pet table.
  static std::shared_ptr<MiniGameConfigManager> FromJson(const std::string& text);
  static std::shared_ptr<MiniGameConfigManager> Load(const std::string& resourcePath);
  // Can be called again at any time; it only tries maps whose pet table is still null.
  void ResolveReferences();
};
