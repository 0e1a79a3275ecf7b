#pragma once
// Builds a map template from its layout file: floor, road, room shells with slots and doors,
// the map objects' places, the characters and the map's managers. Each map of the maps table
// is registered under its `mapPrefab` name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/logic/map/MapLayout.h"

class MiniGameConfigManager;

// The game scene's objects that the map's components refer to, found by name.
struct MapSceneParts {
  engine::GameObject* hud = nullptr;         // "HUD"
  engine::GameObject* joystick = nullptr;    // "HUD/Joystick"
  engine::GameObject* cameraDrag = nullptr;  // "HUD/CameraDrag"
  engine::GameObject* camera = nullptr;      // "Main Camera"
};

class MapTemplateFactory {
 public:
  static constexpr const char* kRebirthTable = "config/RebirthConfigManager";
  static constexpr const char* kSkinTable = "config/PlayerConfigManager";
  static constexpr const char* kWeaponTable = "config/WeaponConfigManager";

  // Registers the template of every map that names one; its layout is maps/<template name>.
  static void RegisterAll(const MiniGameConfigManager& maps);
  static std::shared_ptr<MapLayout> LoadLayout(const std::string& templateName);
  static engine::GameObject* Build(const MapLayout& layout, engine::Transform* parent);

  // Steps that wire references between a created map and the game scene (the player's HUD,
  // joystick, camera); run in registration order by WireScene.
  using SceneWiring = std::function<void(engine::GameObject& map, const MapSceneParts& parts)>;
  static void AddSceneWiring(SceneWiring step);
  static void ClearSceneWiring();
  // Called by the game scene right after it created the map.
  static void WireScene(engine::GameObject& map);
  static MapSceneParts FindSceneParts();

 private:
  static std::vector<SceneWiring>& Wiring();
};
