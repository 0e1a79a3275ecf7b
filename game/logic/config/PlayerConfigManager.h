/*
 * Lays out the skin table both as JSON and in memory. Members() ties JSON names to fields, File
 * mirrors the top level of the document, and the manager keeps each entry behind a shared pointer
 * so that others can hold one skin without copying it.
 */
#pragma once
// The character skin table.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Members.h"

struct PlayerModelConfig {
  int id = 0;
  std::string name;
  std::string prefab;  // template name of the body
  std::string icon;    // sprite name

  // A new field needs its own entry here, or the reflection does not list it.
  static constexpr auto Members() {
    using C = PlayerModelConfig;
    return std::tuple{engine::Field("id", &C::id), engine::Field("name", &C::name), engine::Field("prefab", &C::prefab),
                      engine::Field("icon", &C::icon)};
  }
};

class PlayerConfigManager {
 public:
  // GetModel returns the first match, so a later entry with the same id cannot be reached by id.
  std::vector<std::shared_ptr<PlayerModelConfig>> listModel;

  std::shared_ptr<PlayerModelConfig> GetModel(int id) const;
  std::shared_ptr<PlayerModelConfig> GetRandomModel() const;  // none for an empty table
  std::vector<std::shared_ptr<PlayerModelConfig>> GetListById(const std::vector<int>& listMyModelId) const;

  struct File {
    std::vector<PlayerModelConfig> listModel;
    static constexpr auto Members() { return std::tuple{engine::Field("listModel", &File::listModel)}; }
  };
  static std::shared_ptr<PlayerConfigManager> FromFile(File&& f);
  static std::shared_ptr<PlayerConfigManager> FromJson(const std::string& text);
  static std::shared_ptr<PlayerConfigManager> Load(const std::string& resourcePath);
};
