#pragma once
// The advertisement pet spot of the map.
#include "engine/core/Component.h"

class Pet;

class PetRewardedInMap : public engine::Component {
 public:
  engine::Ref<Pet> currentPet;

  // The spot's pet was sent home.
  void CollectPetComplete();
};
