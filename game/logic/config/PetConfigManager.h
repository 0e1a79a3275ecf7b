#pragma once
// A map's pet table: the pet kinds, the rarity and variant weights of the road draw.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/reflect/Members.h"

// Rarity; higher is rarer. There is no value 0.
enum class PetType : int { COMMON = 1, RARE = 2, EPIC = 3, LEGENDARY = 4, MYTHIC = 5, GOD = 6, SECRET = 7, MAX = 7 };
// Indexes every per-variant list.
enum class PetVariant : int { NORMAL = 0, GOLD = 1, DIAMOND = 2, RED = 3 };

// The enum's own name ("SECRET" for 7), or the number for a value it does not declare.
std::string PetTypeName(PetType type);
std::string PetVariantName(PetVariant variant);

struct PetConfig {
  int id = 0;
  std::string name;
  PetType type = static_cast<PetType>(0);
  int64_t buyPrice = 0;
  int64_t sellPrice = 0;
  std::vector<int64_t> listCoinPerSecond;  // one per PetVariant
  std::vector<std::string> listPrefab;  // body templates by variant; may be short or empty
  std::vector<std::string> listIcon;    // sprite names; the first is shown

  static constexpr auto Members() {
    using C = PetConfig;
    return std::tuple{engine::Field("id", &C::id), engine::Field("name", &C::name), engine::Field("type", &C::type),
                      engine::Field("buyPrice", &C::buyPrice), engine::Field("sellPrice", &C::sellPrice),
                      engine::Field("listCoinPerSecond", &C::listCoinPerSecond),
                      engine::Field("listPrefab", &C::listPrefab), engine::Field("listIcon", &C::listIcon)};
  }
};

struct PetSpawnConfig {
  PetType type = static_cast<PetType>(0);
  float percent = 0;  // relative weight
  float fixedTimeSpawn = -1;

  static constexpr auto Members() {
    using C = PetSpawnConfig;
    return std::tuple{engine::Field("type", &C::type), engine::Field("percent", &C::percent),
                      engine::Field("fixedTimeSpawn", &C::fixedTimeSpawn)};
  }
};

struct PetVariantSpawnConfig {
  PetVariant variant = PetVariant::NORMAL;
  float percent = 0;

  static constexpr auto Members() {
    using C = PetVariantSpawnConfig;
    return std::tuple{engine::Field("variant", &C::variant), engine::Field("percent", &C::percent)};
  }
};

class PetSpawn;

class PetConfigManager {
 public:
  std::string animWalk = "Walk";
  std::string animWork = "Idle";
  float periodSpawnPet = 3;
  float petSpeed = 10;
  std::string petDefaultPrefab;
  std::vector<std::shared_ptr<PetConfig>> listPetConfig;
  std::vector<PetSpawnConfig> listPetSpawnConfig;
  std::vector<PetVariantSpawnConfig> listPetVariantSpawnConfig;

  std::shared_ptr<PetConfig> GetPetConfig(int id) const;
  // None for an unknown id or a variant outside NORMAL..RED.
  std::shared_ptr<PetSpawn> GetPetSpawn(int petId, PetVariant petVariant) const;
  // None (with a warning, no number drawn) when the rarity table is empty.
  std::optional<PetType> GetRandomPetTypeByPercent() const;
  PetVariant GetRandomPetVariantByPercent() const;
  std::shared_ptr<PetSpawn> GetRandomPetSpawn() const;
  std::shared_ptr<PetSpawn> GetRandomPetSpawmForBotRoom() const;
  std::shared_ptr<PetSpawn> GetRandomPetSpawnRedByPetType(PetType petType) const;

  // The table as its asset file stores it.
  struct File {
    std::string animWalk = "Walk";
    std::string animWork = "Idle";
    float periodSpawnPet = 3;
    float petSpeed = 10;
    std::string petDefaultPrefab;
    std::vector<PetConfig> listPetConfig;
    std::vector<PetSpawnConfig> listPetSpawnConfig;
    std::vector<PetVariantSpawnConfig> listPetVariantSpawnConfig;

    static constexpr auto Members() {
      using C = File;
      return std::tuple{engine::Field("animWalk", &C::animWalk), engine::Field("animWork", &C::animWork),
                        engine::Field("periodSpawnPet", &C::periodSpawnPet), engine::Field("petSpeed", &C::petSpeed),
                        engine::Field("petDefaultPrefab", &C::petDefaultPrefab),
                        engine::Field("listPetConfig", &C::listPetConfig),
                        engine::Field("listPetSpawnConfig", &C::listPetSpawnConfig),
                        engine::Field("listPetVariantSpawnConfig", &C::listPetVariantSpawnConfig)};
    }
  };
  static std::shared_ptr<PetConfigManager> FromFile(File&& f);

  // A table from its JSON text; null (with the error logged) when it does not read.
  static std::shared_ptr<PetConfigManager> FromJson(const std::string& text);
  // The table stored at a resources path, loaded once per run; null when it cannot be read.
  static std::shared_ptr<PetConfigManager> Load(const std::string& resourcePath);

 private:
  std::shared_ptr<PetConfig> PickOfType(PetType type) const;
};
