/*
 * Builds the maps table from an asset or JSON text, both through FromFile, which shares the
 * records and then attaches each map's pet table.
 */
#include "game/logic/config/MiniGameConfigManager.h"

#include "engine/core/Debug.h"
#include "game/logic/config/ConfigJson.h"
#include "game/logic/config/PetConfigManager.h"

void MiniGameConfigManager::ResolveReferences() {
  for (auto& c : listMiniGame) {
    // Maps already resolved are skipped, so repeated calls are cheap.
    if (!c || c->petConfigManagerPath.empty() || c->petConfigManager) continue;
    c->petConfigManager = PetConfigManager::Load(c->petConfigManagerPath);
  }
}

std::shared_ptr<MiniGameConfigManager> MiniGameConfigManager::FromFile(File&& f) {
  auto m = std::make_shared<MiniGameConfigManager>();
  m->listMiniGame = config_json::Share(std::move(f.listMiniGame));
  m->ResolveReferences();
  return m;
}

std::shared_ptr<MiniGameConfigManager> MiniGameConfigManager::FromJson(const std::string& text) {
  auto f = config_json::FromJson<File>(text, "maps table");
  return f ? FromFile(std::move(*f)) : nullptr;
}

std::shared_ptr<MiniGameConfigManager> MiniGameConfigManager::Load(const std::string& resourcePath) {
  auto m = config_json::LoadCached<MiniGameConfigManager>(resourcePath);
  // A cached table may hold maps whose pet table failed to load earlier; failures are not cached,
  // so this tries them again.
  if (m) m->ResolveReferences();
  return m;
}
