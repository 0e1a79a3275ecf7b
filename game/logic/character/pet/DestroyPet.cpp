#include "game/logic/character/pet/DestroyPet.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/pet/PetManager.h"

void DestroyPet::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Pet")) return;
  Pet* pet = other.gameObject().GetComponent<Pet>();
  // A bought pet walking home or a carried pet may cross the road's end; only road pets end here.
  if (!pet || pet->state != PetState::IN_ROAD) return;
  if (auto manager = PetManager::INSTANCE.get()) manager->RemovePetInRoad(pet);
  engine::Destroy(&pet->gameObject());
}
