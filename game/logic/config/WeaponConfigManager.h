/*
 * Declares a weapon's settings, the JSON shape of the weapon table and the manager that holds the
 * table in memory. File takes the values as written, and FromFile moves them into a manager after
 * checking the count and the interval. Values set directly on a manager bypass those checks,
 * because its fields are public.
 */
#pragma once
// The weapon table, shared by every map.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Members.h"

// The initial values are what an entry has before anything is read into it. A weapon is identified
// by id, and isDefault decides whether GetListDefault includes it.
struct WeaponConfig {
  int id = 0;
  bool isDefault = false;
  std::string prefab;  // template name
  std::string icon;  // sprite name
  std::string name;
  std::string animName;
  float force = 5;
  float forceY = 3;
  float timeEnableColl = 0.3f;
  float timeEffect = 1;
  float timeAttack = 2;

  // Each pair gives the JSON name and the field it fills; renaming a string here changes the file
  // format, while renaming only the C++ field does not.
  static constexpr auto Members() {
    using C = WeaponConfig;
    return std::tuple{engine::Field("id", &C::id), engine::Field("isDefault", &C::isDefault),
                      engine::Field("prefab", &C::prefab), engine::Field("icon", &C::icon),
                      engine::Field("name", &C::name), engine::Field("animName", &C::animName),
                      engine::Field("force", &C::force), engine::Field("forceY", &C::forceY),
                      engine::Field("timeEnableColl", &C::timeEnableColl), engine::Field("timeEffect", &C::timeEffect),
                      engine::Field("timeAttack", &C::timeAttack)};
  }
};

class WeaponConfigManager {
 public:
  // Most pickups a map places at once.
  static constexpr int kMaxWeaponsInMap = 100;

  int numWeaponInMap = 5;
  // In seconds. FromFile keeps 1 <= minimum <= maximum for this pair.
  int64_t minIntervalTimeChangeWeapon = 30;
  int64_t maxIntervalTimeChangeWeapon = 60;
  std::vector<std::shared_ptr<WeaponConfig>> listWeapon;

  std::shared_ptr<WeaponConfig> GetWeaponConfigById(int id) const;
  std::vector<std::shared_ptr<WeaponConfig>> GetListDefault() const;
  std::vector<std::shared_ptr<WeaponConfig>> GetListByListId(const std::vector<int>& listId) const;
  std::shared_ptr<WeaponConfig> GetRandomWeaponConfig() const;  // none with a warning for an empty table

  // These initial values repeat those of the manager; change both together, or a default File and
  // a default manager will differ.
  struct File {
    int numWeaponInMap = 5;
    int64_t minIntervalTimeChangeWeapon = 30;
    int64_t maxIntervalTimeChangeWeapon = 60;
    std::vector<WeaponConfig> listWeapon;
    static constexpr auto Members() {
      using C = File;
      return std::tuple{engine::Field("numWeaponInMap", &C::numWeaponInMap),
                        engine::Field("minIntervalTimeChangeWeapon", &C::minIntervalTimeChangeWeapon),
                        engine::Field("maxIntervalTimeChangeWeapon", &C::maxIntervalTimeChangeWeapon),
                        engine::Field("listWeapon", &C::listWeapon)};
    }
  };
  static std::shared_ptr<WeaponConfigManager> FromFile(File&& f);
  static std::shared_ptr<WeaponConfigManager> FromJson(const std::string& text);
  static std::shared_ptr<WeaponConfigManager> Load(const std::string& resourcePath);
};
