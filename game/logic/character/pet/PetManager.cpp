/*
 * Counts down to the next road pet and lists the pets on the road. Update draws a spawn from the
 * table, InitPet builds the pet, and SetInRoad places it, which comes back to AddPetInRoad through
 * SetState. Pets and the static helpers reach the manager through INSTANCE, set in Awake.
 */
#include "game/logic/character/pet/PetManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/logic/GameManager.h"
#include "game/logic/character/pet/Pet.h"

engine::Ref<PetManager> PetManager::INSTANCE;

const PetConfigManager* PetManager::PetTable() {
  GameManager* gm = GameManager::INSTANCE.get();
  if (!gm || !gm->miniGameConfig) return nullptr;
  return gm->miniGameConfig->petConfigManager.get();
}

// Counts live handles only, because a destroyed pet's handle can stay in the list until the next
// removal.
int PetManager::RoadPetCount() {
  PetManager* manager = INSTANCE.get();
  if (!manager) return 0;
  return static_cast<int>(std::count_if(manager->listPetInRoad.begin(), manager->listPetInRoad.end(),
                                        [](const engine::Ref<Pet>& p) { return static_cast<bool>(p); }));
}

void PetManager::Awake() { INSTANCE = this; }

void PetManager::Start() { StartSpawnPet(); }

void PetManager::StartSpawnPet() {
  spawning = true;
  const PetConfigManager* table = PetTable();
  // The first pet comes a full period after the start, not at once.
  timeToSpawn = table ? table->periodSpawnPet : PetConfigManager{}.periodSpawnPet;
}

void PetManager::Update() {
  if (!spawning) return;
  timeToSpawn -= engine::Time::deltaTime();
  // With 0.01 left and a frame of 0.03 the timer falls to -0.02 and a pet is drawn. Without a
  // table it stays below zero, so the next frame tries again.
  if (timeToSpawn >= 0) return;
  const PetConfigManager* table = PetTable();
  if (!table) return;
  if (auto petSpawn = table->GetRandomPetSpawn()) {
    if (Pet* pet = InitPet(std::move(petSpawn))) pet->SetInRoad(start.get(), finish.get());
  }
  // A draw that gave no pet waits a whole period too, so a bad table warns once a period.
  timeToSpawn = table->periodSpawnPet;
}

// Returns a pet that has a model but no place yet; the caller has to follow with a call such as
// SetInRoad or InitInPetSlot.
Pet* PetManager::InitPet(std::shared_ptr<PetSpawn> petSpawn) {
  engine::GameObject* go = engine::Instantiate(petPrefab, &transform());
  if (!go) return nullptr;
  Pet* pet = go->GetComponent<Pet>();
  if (!pet) {
    engine::Debug::LogError("Pet template without a Pet: " + petPrefab.name);
    return nullptr;
  }
  pet->Init(std::move(petSpawn));
  return pet;
}

Pet* PetManager::InitPetWithData(int petId, PetVariant petVariant) {
  const PetConfigManager* table = PetTable();
  if (!table) return nullptr;
  auto petSpawn = table->GetPetSpawn(petId, petVariant);
  if (!petSpawn) return nullptr;
  return InitPet(std::move(petSpawn));
}

void PetManager::AddPetInRoad(Pet* pet) {
  if (!pet) return;
  // Keeps a pet listed once even if its state is set to IN_ROAD again.
  for (const auto& listed : listPetInRoad) {
    if (listed.get() == pet) return;
  }
  listPetInRoad.emplace_back(pet);
}

void PetManager::RemovePetInRoad(Pet* pet) {
  // Also drops handles of pets destroyed meanwhile; order of the others is kept.
  std::erase_if(listPetInRoad, [pet](const engine::Ref<Pet>& p) { return !p || p.get() == pet; });
}
