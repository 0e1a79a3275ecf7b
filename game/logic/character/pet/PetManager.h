#pragma once
// The pet road: puts a random pet on the road every period and lists the pets on it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/logic/config/PetConfigManager.h"
#include "game/logic/config/PetSpawn.h"

class Pet;

class PetManager : public engine::Component {
 public:
  static engine::Ref<PetManager> INSTANCE;

  engine::Prefab petPrefab;
  engine::Ref<engine::Transform> start, finish;
  float timeToSpawn = 0;
  bool spawning = false;
  std::vector<engine::Ref<Pet>> listPetInRoad;

  Pet* InitPet(std::shared_ptr<PetSpawn> petSpawn);
  Pet* InitPetWithData(int petId, PetVariant petVariant);
  void AddPetInRoad(Pet* pet);
  void RemovePetInRoad(Pet* pet);
  void StartSpawnPet();

  // The chosen map's pet table, or null outside a map.
  static const PetConfigManager* PetTable();
  // Pets on the road of the live manager (headless summary).
  static int RoadPetCount();

  void Awake() override;
  void Start() override;
  void Update() override;
};
