#pragma once
// A hold-to-confirm button that names the pet it acts on.
#include "game/logic/character/player/BtnLoadingProgress.h"

class Pet;

class BtnHandlePet : public BtnLoadingProgress {
 public:
  engine::Ref<Pet> petHandler;

  BtnHandlePet() { timeLoading = 3; }
};
