/*
 * Holds the four text handles and the rarity colours that tint one of them.
 */
#pragma once
// A pet's label: name, rarity in its colour, price and income.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/logic/config/PetSpawn.h"

namespace engine {
class Text;
}

class PetGUI : public engine::Component {
 public:
  engine::Ref<engine::Text> textName, textType, textBuyPrice, textCoin;
  engine::Color commonColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color rareColor{0, 0.7f, 1, 1};
  engine::Color epicColor{0.7f, 0.5f, 1, 1};
  // This colour and the three below have the same values as the rarity effects in
  // PetTemplate::BuildPet; change both places to keep label and effect alike.
  engine::Color legendaryColor{1, 0.7f, 0, 1};
  engine::Color mythicColor{1, 0.1f, 0, 1};
  engine::Color godColor{1, 0, 0.7f, 1};
  engine::Color secretColor{1, 0.5f, 0, 1};

  void Display(const PetSpawn& petSpawn);
  void ChangeColorRarity(const PetSpawn& petSpawn);
};
