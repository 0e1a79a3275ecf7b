#pragma once
// One toggle button of the weapon bar.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/logic/config/WeaponConfigManager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class WeaponItem : public engine::Component {
 public:
  using ChangeActiveAction = std::function<void(WeaponItem*)>;

  engine::Ref<engine::Image> iconWeapon;
  engine::Ref<engine::Button> btnClick;
  engine::Ref<engine::GameObject> bodyActive;
  engine::Ref<engine::GameObject> bodyInactive;
  // Optional caption with the weapon's name: the renderer draws sprites as plain rectangles.
  engine::Ref<engine::Text> textName;
  bool isActive = false;
  std::shared_ptr<WeaponConfig> config;
  ChangeActiveAction changeActiveAction;

  // A tap flips the toggle, shows the matching look, then tells the callback.
  void Awake() override;
  void Display(std::shared_ptr<WeaponConfig> weaponConfig, ChangeActiveAction action, bool active);
  // Without calling the callback.
  void ChangeToInactive();

 private:
  void OnClick();
  void ShowLook();
};
