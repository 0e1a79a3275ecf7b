#pragma once
// Builds a map template from its layout file: floor, road, room shells with slots and doors,
// the map objects' places, the characters and the map's managers. Each map of the maps table
// is registered under its `mapPrefab` name.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/logic/map/MapLayout.h"

class MiniGameConfigManager;

class MapTemplateFactory {
 public:
  static constexpr const char* kRebirthTable = "config/RebirthConfigManager";
  static constexpr const char* kSkinTable = "config/PlayerConfigManager";
  static constexpr const char* kWeaponTable = "config/WeaponConfigManager";

  // Registers the template of every map that names one; its layout is maps/<template name>.
  static void RegisterAll(const MiniGameConfigManager& maps);
  static std::shared_ptr<MapLayout> LoadLayout(const std::string& templateName);
  static engine::GameObject* Build(const MapLayout& layout, engine::Transform* parent);
};
