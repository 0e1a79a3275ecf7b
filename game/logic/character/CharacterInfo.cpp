/*
 * Copies a name and health values into whichever widgets are bound, skipping a missing one; Init
 * shows the given health as both current and maximum, and nothing is remembered between calls.
 */
#include "game/logic/character/CharacterInfo.h"

#include "engine/ui/Graphic.h"
#include "game/common/AppUtils.h"
#include "game/common/MyProgressBar.h"

void CharacterInfo::Init(const std::string& name, float hp) {
  if (auto t = textName.get()) t->text = name;
  UpdateHPBar(hp, hp);
}

void CharacterInfo::UpdateHPBar(float currentHP, float maxHP) {
  if (auto bar = hpBar.get()) bar->SetProgress(currentHP, maxHP);
  if (auto t = textHp.get()) t->text = AppUtils::ToSortString(currentHP) + "/" + AppUtils::ToSortString(maxHP);
}

void CharacterInfo::SetFullHPBar() {
  if (auto bar = hpBar.get()) bar->SetFull();
}
