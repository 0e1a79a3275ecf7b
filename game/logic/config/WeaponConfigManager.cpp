/*
 * Builds the weapon table from JSON and serves lookups by id, by the default flag, by a list of
 * ids or at random. FromFile is where the designer's numbers are brought into range, so code that
 * reads a manager made by it can rely on the limits. The entries are shared: each lookup returns
 * the table's own objects, not copies.
 */
#include "game/logic/config/WeaponConfigManager.h"

#include <algorithm>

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
  // The result follows the order of listId, repeats included; ids without a weapon are left out,
  // so it can be shorter than the input.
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
  // Out-of-bounds counts are clamped and lifetimes that are not a positive range fall back to
  // the defaults, each with one line: a designer slip must not flood the map.
  m->numWeaponInMap = std::clamp(f.numWeaponInMap, 0, kMaxWeaponsInMap);
  // A difference after clamping shows that the file was out of bounds: 250 becomes 100 and -3
  // becomes 0, each logged, while 100 passes silently.
  if (m->numWeaponInMap != f.numWeaponInMap)
    engine::Debug::LogError("Weapon table: numWeaponInMap " + std::to_string(f.numWeaponInMap) + " is outside 0.." +
                            std::to_string(kMaxWeaponsInMap) + "; " + std::to_string(m->numWeaponInMap) +
                            " are placed");
  // The two limits are accepted or refused as a pair. A minimum of 90 with a maximum of 60 drops
  // both, since keeping just one could still leave an inverted range. Equal values such as 30 and
  // 30 are accepted.
  if (f.minIntervalTimeChangeWeapon >= 1 && f.maxIntervalTimeChangeWeapon >= f.minIntervalTimeChangeWeapon) {
    m->minIntervalTimeChangeWeapon = f.minIntervalTimeChangeWeapon;
    m->maxIntervalTimeChangeWeapon = f.maxIntervalTimeChangeWeapon;
  } else {
    // The members keep their in-class initial values on this path, so the 30 and 60 in the text
    // must be changed together with those in the header.
    engine::Debug::LogError("Weapon table: minIntervalTimeChangeWeapon " + std::to_string(f.minIntervalTimeChangeWeapon) +
                            " and maxIntervalTimeChangeWeapon " + std::to_string(f.maxIntervalTimeChangeWeapon) +
                            " are not a range of at least 1 s; 30 and 60 are used");
  }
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
