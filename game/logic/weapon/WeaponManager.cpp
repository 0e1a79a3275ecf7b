/*
 * Runs the weapon bar and the pickups in the map. Awake fills the owned list, and Start builds the
 * bar and starts one pickup chain for each weapon the table wants in the map. A chain keeps itself
 * going: when a pickup's lifetime ends, the delayed call places the next one and retires the old.
 * Taps on the bar come back through ChangeActiveWeapon, which keeps at most one button active and
 * equips or disarms the player to match; CollectNewWeapon adds to the list and rebuilds the bar.
 */
#include "game/logic/weapon/WeaponManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "game/common/AppUtils.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/weapon/WeaponItem.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"

engine::Ref<WeaponManager> WeaponManager::INSTANCE;

void WeaponManager::Awake() {
  INSTANCE = this;
  listMyWeapon = weaponConfigManager ? weaponConfigManager->GetListDefault()
                                     : std::vector<std::shared_ptr<WeaponConfig>>{};
}

void WeaponManager::Start() {
  // No button starts active, as long as no weapon has the id -1.
  DisplayListWeapon(-1);
  if (!weaponConfigManager || weaponConfigManager->listWeapon.empty()) {
    engine::Debug::LogWarning("WeaponManager: the weapon table is empty, no weapon is placed in the map");
    return;
  }
  for (int i = 0; i < weaponConfigManager->numWeaponInMap; ++i) DisplayOneWeaponInMap();
}

void WeaponManager::DisplayListWeapon(int activeId) {
  engine::GameObject* bar = listBtnWeapon.get();
  // An empty list leaves the bar as it stands.
  if (!bar || listMyWeapon.empty()) return;
  // Hidden at once so the old buttons are neither drawn nor tapped before they are destroyed.
  for (engine::Transform* child : bar->transform().children()) child->gameObject().SetActive(false);
  AppUtils::RemoveAllChildren(bar->transform());
  // Dropped together with the buttons, so ChangeActiveWeapon does not go through the old ones.
  listMyWeaponItem.clear();
  engine::Ref<WeaponManager> self(this);
  // Holds a checked reference, since a button may still be tapped after the manager is gone.
  auto onChange = [self](WeaponItem* item) {
    if (auto m = self.get()) m->ChangeActiveWeapon(item);
  };
  for (const auto& config : listMyWeapon) {
    engine::GameObject* copy = engine::Instantiate(itemPrefab, &bar->transform());
    WeaponItem* item = copy ? copy->GetComponent<WeaponItem>() : nullptr;
    if (!item) {
      engine::Debug::LogError("WeaponManager: the bar button template " + itemPrefab.name + " has no WeaponItem");
      continue;
    }
    item->Display(config, onChange, config->id == activeId);
    listMyWeaponItem.push_back(item);
  }
}

void WeaponManager::DisplayOneWeaponInMap() {
  // Drawn from the whole table, while this class's own GetRandomWeaponConfig draws from the owned
  // weapons. Without a config no delay is scheduled, so this chain of pickups ends here.
  std::shared_ptr<WeaponConfig> config = weaponConfigManager ? weaponConfigManager->GetRandomWeaponConfig() : nullptr;
  if (!config) {
    engine::Debug::LogWarning("WeaponManager: no weapon to place in the map");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(weaponRewardedInMapPrefab, &transform());
  if (!copy) return;
  if (auto box = boxDisplayWeaponRewarded.get()) {
    copy->transform().SetPosition(GetRandomPointInBox(*box));
  } else {
    engine::Debug::LogWarning("WeaponManager: no area for the weapon pickups");
  }
  if (auto pickup = copy->GetComponent<WeaponRewardedInMap>()) pickup->InitWeapon(config);
  // The config came from weaponConfigManager, so the pointer is known to be set here.
  float lifetime = engine::Random::Range(static_cast<float>(weaponConfigManager->minIntervalTimeChangeWeapon),
                                         static_cast<float>(weaponConfigManager->maxIntervalTimeChangeWeapon));
  // The manager owns both delays, so they end with the map.
  engine::Ref<WeaponManager> self(this);
  engine::Ref<engine::GameObject> old(copy);
  // With a lifetime of 30 seconds, the replacement appears at 30, the old pickup is hidden in the
  // same call, and it is destroyed at 35. The next pickup is placed first, so the chain continues
  // even if the old one is already gone.
  engine::DelayedCall(&gameObject(), lifetime, [self, old] {
    WeaponManager* m = self.get();
    if (!m) return;
    m->DisplayOneWeaponInMap();
    engine::GameObject* pickup = old.get();
    if (!pickup) return;
    pickup->SetActive(false);
    engine::DelayedCall(&m->gameObject(), kRemoveDelay, [old] {
      if (auto p = old.get()) engine::Destroy(p);
    });
  });
}

engine::Vector3 WeaponManager::GetRandomPointInBox(const engine::BoxCollider& box) {
  engine::Bounds b = box.bounds();
  float x = engine::Random::Range(b.center.x - b.extents.x, b.center.x + b.extents.x);
  float z = engine::Random::Range(b.center.z - b.extents.z, b.center.z + b.extents.z);
  // The height of the box is ignored: pickups stand at world height 0.
  return {x, 0, z};
}

void WeaponManager::CollectNewWeapon(std::shared_ptr<WeaponConfig> config) {
  if (!config) return;
  // A weapon already owned is not added twice, but its button is still shown active. The rebuild
  // runs no callback, so nothing is equipped from here.
  if (!CheckContainWeapon(config->id)) listMyWeapon.push_back(config);
  DisplayListWeapon(config->id);
}

bool WeaponManager::CheckContainWeapon(int id) const {
  for (const auto& w : listMyWeapon) {
    if (w && w->id == id) return true;
  }
  return false;
}

void WeaponManager::ChangeActiveWeapon(WeaponItem* weaponItem) {
  if (!weaponItem) return;
  engine::Debug::Log("ChangeActiveWeapon: " + std::to_string(weaponItem->config ? weaponItem->config->id : 0));
  Player* player = Player::INSTANCE.get();
  // The tap has already flipped the flag, so inactive here means the player switched this weapon
  // off.
  if (!weaponItem->isActive) {
    if (player) player->DisableWeapon();
    return;
  }
  for (const auto& ref : listMyWeaponItem) {
    WeaponItem* other = ref.get();
    // ChangeToInactive does not report back, so switching the others off cannot disarm the player
    // in between.
    if (other && other != weaponItem && other->isActive) other->ChangeToInactive();
  }
  if (player) player->EquipWeapon(weaponItem->config);
}

std::shared_ptr<WeaponConfig> WeaponManager::GetRandomWeaponConfig() const {
  if (listMyWeapon.empty()) return nullptr;
  return listMyWeapon[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listMyWeapon.size())))];
}

engine::Vector3 WeaponManager::GetRandomPointOnNavMesh() {
  const engine::NavMeshTriangulation& mesh = engine::NavMesh::CalculateTriangulation();
  if (mesh.indices.size() < 3) {
    engine::Debug::LogWarning("NavMesh chưa bake hoặc không có tam giác nào.");
    return engine::Vector3(0);
  }
  int triangles = static_cast<int>(mesh.indices.size() / 3);
  // Three indices make a triangle: 12 indices give 4 triangles, and a draw of 2 starts at index 6,
  // with corners at 6, 7 and 8.
  size_t t = static_cast<size_t>(engine::Random::Range(0, triangles)) * 3;
  // A vertex index out of range gives the origin as that corner instead of reading past the array.
  auto corner = [&](size_t i) {
    int v = mesh.indices[t + i];
    return (v >= 0 && static_cast<size_t>(v) < mesh.vertices.size()) ? mesh.vertices[static_cast<size_t>(v)]
                                                                      : engine::Vector3(0);
  };
  return RandomPointInTriangle(corner(0), corner(1), corner(2));
}

engine::Vector3 WeaponManager::RandomPointInTriangle(const engine::Vector3& a, const engine::Vector3& b,
                                                     const engine::Vector3& c) {
  float r1 = engine::Random::value();
  float r2 = engine::Random::value();
  // r1 and r2 span a parallelogram, and a sum above 1 lies in its far half, outside the triangle.
  // Mirroring brings the point back evenly: 0.8 and 0.7 become 0.2 and 0.3.
  if (r1 + r2 > 1) {
    r1 = 1 - r1;
    r2 = 1 - r2;
  }
  return a + r1 * (b - a) + r2 * (c - a);
}
