#pragma once
// A concrete pet: its kind and variant.
#include <cstdint>
#include <memory>

#include "engine/core/Template.h"
#include "game/logic/config/PetConfigManager.h"

class PetSpawn {
 public:
  PetSpawn() = default;
  PetSpawn(std::shared_ptr<PetConfig> c, PetVariant v) : config(std::move(c)), variant(v) {}

  std::shared_ptr<PetConfig> config;
  PetVariant variant = PetVariant::NORMAL;

  // listCoinPerSecond[variant]; 0 with a warning when the list has no entry for the variant.
  int64_t GetCoinPerSecond() const;
  // The body for the variant (the last template when the list is short), else the chosen map's
  // default body.
  engine::Prefab GetPrefab() const;
};
