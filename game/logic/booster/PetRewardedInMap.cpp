#include "game/logic/booster/PetRewardedInMap.h"

#include "game/logic/character/pet/Pet.h"

void PetRewardedInMap::CollectPetComplete() {}
