#pragma once
// The HUD singleton: setting, rebirth and skin buttons, the coin view, the yes/no popup and the
// delayed rating prompt.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/logic/ui/ViewCharacter.h"
#include "game/logic/ui/ViewCoin.h"
#include "game/logic/ui/ViewConfirm.h"
#include "game/logic/ui/ViewRating.h"
#include "game/logic/ui/ViewRebirth.h"
#include "game/logic/ui/ViewSetting.h"

class GameGUI : public engine::Component {
 public:
  static engine::Ref<GameGUI> INSTANCE;
  static constexpr float kRatingDelay = 120.f;

  engine::Ref<engine::Button> btnSetting;
  engine::Ref<ViewSetting> viewSetting;
  engine::Ref<engine::Button> btnRebirth;
  engine::Ref<ViewRebirth> viewRebirth;
  engine::Ref<ViewCoin> viewCoin;
  engine::Ref<ViewConfirm> viewConfirm;
  engine::Ref<engine::Button> btnSkin;
  engine::Ref<ViewCharacter> viewCharacter;
  engine::Ref<ViewRating> viewRating;

  void Awake() override;
  // Reads DataManager: start it after the scene has created the map.
  void Start() override;
  void OnBtnSettingClick();
  void OnBtnRebirthClick();
  void OnBtnSkinClick();
  void UpdateViewCoin(int64_t coin, int64_t dCoin);

 private:
  engine::Tween ratingPrompt_;
};
