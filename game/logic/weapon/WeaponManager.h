#pragma once
// The map's weapons: the weapons the player owns during this visit (never saved), the bar of
// toggle buttons that arms and unarms the player, and the pickups standing in the weapon area,
// each replaced by a new random one when its lifetime ends.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/logic/config/WeaponConfigManager.h"

namespace engine {
class BoxCollider;
}

class WeaponItem;

class WeaponManager : public engine::Component {
 public:
  // A hidden pickup is destroyed this long after its replacement appeared.
  static constexpr float kRemoveDelay = 5.f;

  static engine::Ref<WeaponManager> INSTANCE;

  std::shared_ptr<WeaponConfigManager> weaponConfigManager;
  engine::Ref<engine::GameObject> listBtnWeapon;
  engine::Prefab itemPrefab;
  engine::Prefab weaponRewardedInMapPrefab;
  // Only its world bounds are read: keep it disabled (or a trigger) so it stops nobody.
  engine::Ref<engine::BoxCollider> boxDisplayWeaponRewarded;
  std::vector<std::shared_ptr<WeaponConfig>> listMyWeapon;
  std::vector<engine::Ref<WeaponItem>> listMyWeaponItem;

  void Awake() override;
  void Start() override;

  // Rebuilds the bar; the button of `activeId` is shown active.
  void DisplayListWeapon(int activeId);
  // One pickup of a random weapon at a random point of the area, replaced when its lifetime ends.
  void DisplayOneWeaponInMap();
  // (x, 0, z) inside the box's world bounds.
  static engine::Vector3 GetRandomPointInBox(const engine::BoxCollider& box);
  void CollectNewWeapon(std::shared_ptr<WeaponConfig> config);
  bool CheckContainWeapon(int id) const;
  // Every bar button's callback, right after the tap flipped it.
  void ChangeActiveWeapon(WeaponItem* weaponItem);

  std::shared_ptr<WeaponConfig> GetRandomWeaponConfig() const;
  // A uniform triangle of the baked mesh, then a uniform point in it; zero without a mesh.
  static engine::Vector3 GetRandomPointOnNavMesh();
  static engine::Vector3 RandomPointInTriangle(const engine::Vector3& a, const engine::Vector3& b,
                                               const engine::Vector3& c);
};
