/*
 * Keeps a toggle's flag and its two bodies in step. Display sets the state from outside, a tap
 * flips it, and both end in ShowLook, but just the tap reports to the callback.
 */
#include "game/logic/weapon/WeaponItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void WeaponItem::Awake() {
  if (auto b = btnClick.get()) {
    engine::Ref<WeaponItem> self(this);
    b->onClick.AddListener([self] {
      if (auto item = self.get()) item->OnClick();
    });
  }
  ShowLook();
}

void WeaponItem::OnClick() {
  isActive = !isActive;
  ShowLook();
  // Called last, so the callback reads the new isActive and may switch this button off again.
  if (changeActiveAction) changeActiveAction(this);
}

void WeaponItem::Display(std::shared_ptr<WeaponConfig> weaponConfig, ChangeActiveAction action, bool active) {
  config = std::move(weaponConfig);
  changeActiveAction = std::move(action);
  // Without a config the old icon and caption stay.
  if (config) {
    if (auto icon = iconWeapon.get()) icon->sprite = config->icon;
    if (auto label = textName.get()) label->text = config->name;
  }
  isActive = active;
  ShowLook();
}

void WeaponItem::ChangeToInactive() {
  isActive = false;
  ShowLook();
}

void WeaponItem::ShowLook() {
  if (auto on = bodyActive.get()) on->SetActive(isActive);
  if (auto off = bodyInactive.get()) off->SetActive(!isActive);
}
