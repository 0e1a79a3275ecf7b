#pragma once
// The weapon templates of the game: one melee weapon per table entry, the bar button and the
// pickup, and the builders of the bar and of the manager for the map and the HUD.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class WeaponConfigManager;
class WeaponManager;

namespace engine {
class BoxCollider;
}

class WeaponTemplate {
 public:
  static constexpr const char* kItem = "WeaponItem";
  static constexpr const char* kPickup = "WeaponRewardedInMap";

  // Registers every template not registered yet: the table's weapons by their `prefab` names,
  // the bar button and the pickup.
  static void RegisterAll(const WeaponConfigManager& table);

  // A melee weapon: a visible blade, and a child with the hit trigger (off) and its burst.
  static engine::GameObject* BuildWeapon(engine::Transform* parent, const std::string& name, engine::Color color);
  static engine::GameObject* BuildItem(engine::Transform* parent);
  // Tagged nothing and on the Interact layer, where the player's detector of other objects looks.
  static engine::GameObject* BuildPickup(engine::Transform* parent);

  // The bar's container on a screen canvas: a row at the bottom left, buttons in table order.
  static engine::GameObject* BuildBar(engine::Transform& canvas);
  // A WeaponManager on `go` with the table, the templates above and the pickup area; the bar is
  // wired later (the HUD comes from the game scene).
  static WeaponManager* AddManager(engine::GameObject& go, std::shared_ptr<WeaponConfigManager> table,
                                   engine::BoxCollider* area);
};
