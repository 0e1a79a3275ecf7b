/*
 * Fills the label from a spawn, skipping text handles that are not set; a spawn without a config
 * leaves the label as it was.
 */
#include "game/logic/character/pet/PetGUI.h"

#include "engine/ui/Graphic.h"
#include "game/common/AppUtils.h"

void PetGUI::Display(const PetSpawn& petSpawn) {
  const PetConfig* config = petSpawn.config.get();
  if (!config) return;
  if (auto t = textName.get()) t->text = config->name;
  if (auto t = textType.get()) t->text = PetTypeName(config->type);
  // The price comes from the config, while the income below is asked of the spawn itself.
  if (auto t = textBuyPrice.get()) t->text = "$" + AppUtils::ToSortString(static_cast<float>(config->buyPrice));
  if (auto t = textCoin.get()) {
    t->text = "$" + AppUtils::ToSortString(static_cast<float>(petSpawn.GetCoinPerSecond())) + "/s";
  }
  ChangeColorRarity(petSpawn);
}

// Checks the config again because it is public and can be called without Display.
void PetGUI::ChangeColorRarity(const PetSpawn& petSpawn) {
  engine::Text* t = textType.get();
  if (!t || !petSpawn.config) return;
  switch (static_cast<int>(petSpawn.config->type)) {
    case static_cast<int>(PetType::COMMON): t->color = commonColor; break;
    case static_cast<int>(PetType::RARE): t->color = rareColor; break;
    case static_cast<int>(PetType::EPIC): t->color = epicColor; break;
    case static_cast<int>(PetType::LEGENDARY): t->color = legendaryColor; break;
    case static_cast<int>(PetType::MYTHIC): t->color = mythicColor; break;
    case static_cast<int>(PetType::GOD): t->color = godColor; break;
    case static_cast<int>(PetType::SECRET): t->color = secretColor; break;
    // A value outside the named rarities turns white instead of keeping the colour of the pet
    // shown before.
    default: t->color = engine::Color::white(); break;
  }
}
