/*
 * Reads the skin table and answers lookups on it. JSON text becomes a File of plain structs, which
 * FromFile turns into a manager with shared entries. The lookups hand out those same entries
 * rather than copies, so callers can compare skins by pointer.
 */
#include "game/logic/config/PlayerConfigManager.h"

#include "engine/core/Random.h"
#include "game/logic/config/ConfigJson.h"

std::shared_ptr<PlayerModelConfig> PlayerConfigManager::GetModel(int id) const {
  for (const auto& m : listModel) {
    if (m && m->id == id) return m;
  }
  return nullptr;
}

std::shared_ptr<PlayerModelConfig> PlayerConfigManager::GetRandomModel() const {
  if (listModel.empty()) return nullptr;
  return listModel[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listModel.size())))];
}

std::vector<std::shared_ptr<PlayerModelConfig>> PlayerConfigManager::GetListById(
    const std::vector<int>& listMyModelId) const {
  // Keeps the order and the repeats of the requested ids and drops unknown ones: {2, 99, 2} gives
  // skin 2 twice when the table has no 99.
  std::vector<std::shared_ptr<PlayerModelConfig>> out;
  for (int id : listMyModelId) {
    if (auto m = GetModel(id)) out.push_back(m);
  }
  return out;
}

std::shared_ptr<PlayerConfigManager> PlayerConfigManager::FromFile(File&& f) {
  auto m = std::make_shared<PlayerConfigManager>();
  m->listModel = config_json::Share(std::move(f.listModel));
  return m;
}

std::shared_ptr<PlayerConfigManager> PlayerConfigManager::FromJson(const std::string& text) {
  auto f = config_json::FromJson<File>(text, "skin table");
  return f ? FromFile(std::move(*f)) : nullptr;
}

std::shared_ptr<PlayerConfigManager> PlayerConfigManager::Load(const std::string& resourcePath) {
  return config_json::LoadCached<PlayerConfigManager>(resourcePath);
}
