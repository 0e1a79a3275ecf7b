#include "game/logic/ui/ItemPetTarget.h"

#include "game/common/AppUtils.h"

void ItemPetTarget::Init(const PetConfig& petConfig) {
  if (auto t = textName.get()) t->text = petConfig.name;
  if (auto t = textType.get()) t->text = AppUtils::CapitalizeFirstLetter(PetTypeName(petConfig.type));
  // A pet without icons shows an empty icon rather than a stale one.
  if (auto i = icon.get()) i->sprite = petConfig.listIcon.empty() ? std::string() : petConfig.listIcon.front();
}
