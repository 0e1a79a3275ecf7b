/*
 * Shows one skin in a grid cell and passes presses on to a callback. Awake wires the button once,
 * and each press reads the skin and callback that Init stored, so a press before Init does
 * nothing.
 */
#include "game/logic/ui/ItemCharacter.h"

#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/data/ModelDataManager.h"

void ItemCharacter::Awake() {
  if (btnClick) btnClick->onClick.AddListener([this] { OnBtnClick(); });
}

void ItemCharacter::OnBtnClick() {
  if (itemClick) itemClick(playerModelConfig);
}

void ItemCharacter::Init(std::shared_ptr<PlayerModelConfig> skin, ItemClick click) {
  playerModelConfig = std::move(skin);
  itemClick = std::move(click);
  // A null skin is still stored with its callback; only the icon and caption keep their previous
  // look.
  if (!playerModelConfig) return;
  if (auto i = icon.get()) {
    i->sprite = playerModelConfig->icon;
    i->color = CharacterTemplate::SkinColor(*playerModelConfig);
  }
  if (auto t = textName.get()) t->text = playerModelConfig->name;
}

void ItemCharacter::SetState(bool isUnlocked, bool isEquipped) {
  unlocked = isUnlocked;
  equipped = isEquipped;
  if (auto g = viewLock.get()) g->SetActive(!unlocked);
  if (auto g = itemTick.get()) g->SetActive(equipped);
}

// Without a ModelDataManager the last lock and tick stay as they are.
void ItemCharacter::ReloadState() {
  ModelDataManager* models = ModelDataManager::INSTANCE.get();
  if (!models) return;
  SetState(models->IsUnlocked(playerModelConfig), models->IsEquipped(playerModelConfig));
}
