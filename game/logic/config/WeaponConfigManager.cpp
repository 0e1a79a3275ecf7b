#include "game/logic/config/WeaponConfigManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/logic/config/ConfigJson.h"

std::shared_ptr<WeaponConfig> WeaponConfigManager::GetWeaponConfigById(int id) const {
  for (const auto& w : listWeapon) {
    if (w && w->id == id) return w;
  }
  return nullptr;
}

std::vector<std::shared_ptr<WeaponConfig>> WeaponConfigManager::GetListDefault() const {
  std::vector<std::shared_ptr<WeaponConfig>> out;
  for (const auto& w : listWeapon) {
    if (w && w->isDefault) out.push_back(w);
  }
  return out;
}

std::vector<std::shared_ptr<WeaponConfig>> WeaponConfigManager::GetListByListId(const std::vector<int>& listId) const {
  std::vector<std::shared_ptr<WeaponConfig>> out;
  for (int id : listId) {
    if (auto w = GetWeaponConfigById(id)) out.push_back(w);
  }
  return out;
}

std::shared_ptr<WeaponConfig> WeaponConfigManager::GetRandomWeaponConfig() const {
  if (listWeapon.empty()) {
    engine::Debug::LogWarning("Weapon table is empty.");
    return nullptr;
  }
  return listWeapon[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listWeapon.size())))];
}

std::shared_ptr<WeaponConfigManager> WeaponConfigManager::FromFile(File&& f) {
  auto m = std::make_shared<WeaponConfigManager>();
  m->numWeaponInMap = f.numWeaponInMap;
  m->minIntervalTimeChangeWeapon = f.minIntervalTimeChangeWeapon;
  m->maxIntervalTimeChangeWeapon = f.maxIntervalTimeChangeWeapon;
  m->listWeapon = config_json::Share(std::move(f.listWeapon));
  return m;
}

std::shared_ptr<WeaponConfigManager> WeaponConfigManager::FromJson(const std::string& text) {
  auto f = config_json::FromJson<File>(text, "weapon table");
  return f ? FromFile(std::move(*f)) : nullptr;
}

std::shared_ptr<WeaponConfigManager> WeaponConfigManager::Load(const std::string& resourcePath) {
  return config_json::LoadCached<WeaponConfigManager>(resourcePath);
}
