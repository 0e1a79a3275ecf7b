/*
 * Answers lookups in a map's pet table and makes its weighted random draws. A full draw picks a
 * rarity by weight, then a pet kind of that rarity, then a variant by weight, and joins kind and
 * variant in a new PetSpawn. Tables come from JSON text or a cached asset; the pet kinds are
 * handed out as shared records, so callers must not change them.
 */
#include "game/logic/config/PetConfigManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/logic/config/ConfigJson.h"
#include "game/logic/config/PetSpawn.h"

namespace {
// One entry's value, drawn with a chance proportional to its percent; none when the draw falls
// past the last entry (an empty table, or percents that do not reach the draw).
template <class Entry, class Value>
std::optional<Value> PickByPercent(const std::vector<Entry>& entries, Value Entry::*value) {
  // The weights need not add up to 100, as the draw runs from 0 to their sum. With 70, 20 and 10,
  // a draw of 75 passes the first entry (70) and stops at the second, where the running total is
  // 90.
  double sum = 0;
  for (const auto& e : entries) sum += e.percent;
  float r = engine::Random::Range(0.f, static_cast<float>(sum));
  float acc = 0;
  for (const auto& e : entries) {
    acc += e.percent;
    if (r <= acc) return e.*value;
  }
  return std::nullopt;
}
}  // namespace

std::string PetTypeName(PetType type) {
  // Switches on the number because MAX and SECRET are both 7. An undeclared value such as 0 comes
  // back as "0".
  switch (static_cast<int>(type)) {
    case 1: return "COMMON";
    case 2: return "RARE";
    case 3: return "EPIC";
    case 4: return "LEGENDARY";
    case 5: return "MYTHIC";
    case 6: return "GOD";
    case 7: return "SECRET";
    default: return std::to_string(static_cast<int>(type));
  }
}

std::string PetVariantName(PetVariant variant) {
  switch (variant) {
    case PetVariant::NORMAL: return "NORMAL";
    case PetVariant::GOLD: return "GOLD";
    case PetVariant::DIAMOND: return "DIAMOND";
    case PetVariant::RED: return "RED";
  }
  // Reached only by a value outside the enum, for example one read from a file.
  return std::to_string(static_cast<int>(variant));
}

std::shared_ptr<PetConfig> PetConfigManager::GetPetConfig(int id) const {
  for (const auto& c : listPetConfig) {
    // With duplicate ids the first record in the table wins; null entries are skipped.
    if (c && c->id == id) return c;
  }
  return nullptr;
}

std::shared_ptr<PetSpawn> PetConfigManager::GetPetSpawn(int petId, PetVariant petVariant) const {
  auto config = GetPetConfig(petId);
  if (!config) return nullptr;
  int v = static_cast<int>(petVariant);
  // RED is the last variant, so 3 passes while 4 and -1 give null. Keep this bound in step with
  // the enum.
  if (v < 0 || v > static_cast<int>(PetVariant::RED)) return nullptr;
  return std::make_shared<PetSpawn>(config, petVariant);
}

std::optional<PetType> PetConfigManager::GetRandomPetTypeByPercent() const {
  if (listPetSpawnConfig.empty()) {
    engine::Debug::LogWarning("PetType random failed: the rarity table is empty.");
    return std::nullopt;
  }
  if (auto type = PickByPercent(listPetSpawnConfig, &PetSpawnConfig::type)) return type;
  engine::Debug::LogWarning("PetType random failed, returning first type as fallback.");
  // The table is known not to be empty here, so front() is valid.
  return listPetSpawnConfig.front().type;
}

PetVariant PetConfigManager::GetRandomPetVariantByPercent() const {
  // An empty variant table also ends in the fallback, so unlike the rarity draw this one always
  // has a result.
  if (auto variant = PickByPercent(listPetVariantSpawnConfig, &PetVariantSpawnConfig::variant)) return *variant;
  engine::Debug::LogWarning("PetVariant random failed, returning Normal as fallback.");
  return PetVariant::NORMAL;
}

std::shared_ptr<PetConfig> PetConfigManager::PickOfType(PetType type) const {
  std::vector<std::shared_ptr<PetConfig>> candidates;
  for (const auto& c : listPetConfig) {
    if (c && c->type == type) candidates.push_back(c);
  }
  if (candidates.empty()) {
    engine::Debug::LogWarning("No PetConfig found for type " + PetTypeName(type));
    return nullptr;
  }
  // The index is used directly, so this relies on the integer Range leaving out its upper bound.
  // The early return above keeps it from being called with no candidates.
  int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

std::shared_ptr<PetSpawn> PetConfigManager::GetRandomPetSpawn() const {
  auto type = GetRandomPetTypeByPercent();
  // A failed step ends the draw before the next one, so callers must expect null when the rarity
  // table is empty or the drawn rarity has no pet kinds.
  if (!type) return nullptr;
  auto config = PickOfType(*type);
  if (!config) return nullptr;
  PetVariant variant = GetRandomPetVariantByPercent();
  return std::make_shared<PetSpawn>(config, variant);
}

std::shared_ptr<PetSpawn> PetConfigManager::GetRandomPetSpawmForBotRoom() const { return GetRandomPetSpawn(); }

// The variant is fixed, so no variant is drawn; null when the table has no pet of that rarity.
std::shared_ptr<PetSpawn> PetConfigManager::GetRandomPetSpawnRedByPetType(PetType petType) const {
  auto config = PickOfType(petType);
  if (!config) return nullptr;
  return std::make_shared<PetSpawn>(config, PetVariant::RED);
}

// Each field is carried over by hand. One added to File and its Members() but not here would be
// read and then lost.
std::shared_ptr<PetConfigManager> PetConfigManager::FromFile(File&& f) {
  auto m = std::make_shared<PetConfigManager>();
  m->animWalk = std::move(f.animWalk);
  m->animWork = std::move(f.animWork);
  m->periodSpawnPet = f.periodSpawnPet;
  m->petSpeed = f.petSpeed;
  m->petDefaultPrefab = std::move(f.petDefaultPrefab);
  m->listPetConfig = config_json::Share(std::move(f.listPetConfig));
  m->listPetSpawnConfig = std::move(f.listPetSpawnConfig);
  m->listPetVariantSpawnConfig = std::move(f.listPetVariantSpawnConfig);
  return m;
}

std::shared_ptr<PetConfigManager> PetConfigManager::FromJson(const std::string& text) {
  auto f = config_json::FromJson<File>(text, "pet table");
  return f ? FromFile(std::move(*f)) : nullptr;
}

std::shared_ptr<PetConfigManager> PetConfigManager::Load(const std::string& resourcePath) {
  // Repeated loads of one path return the same object, so a change made through one holder is seen
  // by all of them.
  return config_json::LoadCached<PetConfigManager>(resourcePath);
}
