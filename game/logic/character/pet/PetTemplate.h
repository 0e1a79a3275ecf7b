#pragma once
// The pet object every pet is made from, and plain bodies for the body names of a pet table.
// Used by the map templates, the tests and the benchmarks alike.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include "game/logic/config/PetConfigManager.h"

class PetTemplate {
 public:
  static constexpr const char* kPet = "Pet";

  // Registers "Pet" and, for every body name of the table (and its default body) that has no
  // template yet, a body of primitives in the kind's own shape, a size step larger per rarity.
  static void RegisterAll(const PetConfigManager& table);
  // Root tagged "Pet" on the Pet layer: Pet, a gravity-free body, a trigger collider, "Body",
  // the label and the effects, all wired.
  static engine::GameObject* BuildPet(engine::Transform* parent);
  // A body: the outline on its root, the animator on its first child, facing +z.
  static engine::GameObject* BuildBody(engine::Transform* parent, const std::string& name, PetType rarity);
};
