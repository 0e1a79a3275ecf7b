/*
 * Reads the rebirth table, checks its numbering and looks levels up by id, by table position or at
 * random. Both FromJson and Load run Validate, which only reports: a misnumbered table is logged
 * and still returned. Lookups skip null entries and give null when nothing fits.
 */
#include "game/logic/config/RebirthConfigManager.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/logic/config/ConfigJson.h"

std::shared_ptr<RebirthConfig> RebirthConfigManager::GetRibirth(int id) const {
  for (const auto& r : listRebirth) {
    if (r && r->id == id) return r;
  }
  return nullptr;
}

std::shared_ptr<RebirthConfig> RebirthConfigManager::GetNextRebirth(int id) const {
  for (size_t i = 0; i < listRebirth.size(); ++i) {
    if (listRebirth[i] && listRebirth[i]->id == id) {
      // The next level is the next table entry, not the one with id + 1; the two agree only while
      // ids follow the table order. With ids 0, 1, 2, asking for 1 gives 2 and asking for 2 gives
      // null.
      return i + 1 < listRebirth.size() ? listRebirth[i + 1] : nullptr;
    }
  }
  return nullptr;
}

std::shared_ptr<RebirthConfig> RebirthConfigManager::GetRandomRebirth() const {
  if (listRebirth.empty()) {
    engine::Debug::LogWarning("Rebirth table is empty.");
    return nullptr;
  }
  return listRebirth[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listRebirth.size())))];
}

bool RebirthConfigManager::Validate() const {
  for (size_t i = 0; i < listRebirth.size(); ++i) {
    // A null entry counts as id -1, which no index equals, so it fails the check. Ids 0, 2 fail at
    // entry 1; an empty table passes.
    int id = listRebirth[i] ? listRebirth[i]->id : -1;
    if (id != static_cast<int>(i)) {
      engine::Debug::LogError("Rebirth table: entry " + std::to_string(i) + " has id " + std::to_string(id) +
                              ", expected " + std::to_string(i));
      return false;
    }
  }
  return true;
}

std::shared_ptr<RebirthConfigManager> RebirthConfigManager::FromFile(File&& f) {
  auto m = std::make_shared<RebirthConfigManager>();
  m->timeLockDoorRewarded = f.timeLockDoorRewarded;
  m->listRebirth = config_json::Share(std::move(f.listRebirth));
  return m;
}

std::shared_ptr<RebirthConfigManager> RebirthConfigManager::FromJson(const std::string& text) {
  auto f = config_json::FromJson<File>(text, "rebirth table");
  if (!f) return nullptr;
  auto m = FromFile(std::move(*f));
  m->Validate();
  return m;
}

std::shared_ptr<RebirthConfigManager> RebirthConfigManager::Load(const std::string& resourcePath) {
  static std::map<std::string, std::shared_ptr<RebirthConfigManager>> checked;
  auto m = config_json::LoadCached<RebirthConfigManager>(resourcePath);
  // Each path is validated once, so repeated loads do not repeat the error. A failed load is not
  // recorded, and a later successful one is still checked.
  if (m && !checked.count(resourcePath)) {
    checked[resourcePath] = m;
    m->Validate();
  }
  return m;
}
