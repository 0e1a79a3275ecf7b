#pragma once
// The player's interaction HUD: each frame three cone detectors look in front of the player (lock
// key, pets, other objects); the pet in front is outlined and the buttons that apply are shown
// and kept over their objects on screen. The handlers come with the player's actions.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/common/sound/Sound.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BtnLoadingProgress;
class CharacterDetectFront;
class CoinRewardedInMap;
class Pet;
class PetSlot;
class Player;
class WeaponRewardedInMap;

class PlayerGUI : public engine::Component {
 public:
  engine::Ref<Player> player;
  engine::Ref<CharacterDetectFront> detectPet;
  engine::Ref<CharacterDetectFront> detectLockKey;
  engine::Ref<CharacterDetectFront> detectOther;
  engine::Ref<engine::GameObject> viewBtnActionWithPet;
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Button> btnBuyRewarded;
  engine::Ref<engine::Text> textPriceBuy;
  engine::Ref<engine::Text> textNameBuy;
  engine::Ref<BtnLoadingProgress> btnSell;
  engine::Ref<engine::Text> textPriceSell;
  engine::Ref<engine::Text> textNameSell;
  engine::Ref<engine::Button> btnLockDoor;
  engine::Ref<engine::Button> btnLockDoorRewarded;
  engine::Ref<engine::Text> textTimeLock;
  engine::Ref<engine::Text> textTimeLockRewarded;
  engine::Ref<engine::Button> btnGetCoinRewarded;
  engine::Ref<engine::Text> textCoinRewarded;
  engine::Ref<engine::Button> btnUnlockPetSlot;
  engine::Ref<BtnLoadingProgress> btnStealPet;
  engine::Ref<engine::GameObject> iconAdsBtnStealPet;
  engine::Ref<engine::Button> btnCollectWeaponRewarded;
  engine::Ref<Kelmora::Sound> soundBuy;
  engine::Ref<Kelmora::Sound> soundSell;
  engine::Ref<engine::Button> btnAttack;
  engine::Ref<Pet> lastPetDetected;
  engine::Ref<CoinRewardedInMap> coinRewardedInMapDetected;
  engine::Ref<PetSlot> petSlotDetected;
  engine::Ref<WeaponRewardedInMap> weaponRewardedInMapDetected;

  // Snaps to the target's screen point when forced or more than 200 px away, else glides.
  void MoveBtn(engine::Transform& button, const engine::Transform& target, bool forceMove);
  // Over the pet, 1 unit up; snaps only when forced.
  void MoveBtnActionWithPet(engine::Transform& button, const engine::Transform& target, bool forceSetPos);

  // The HUD's widgets under `canvas` (a screen canvas), hidden, wired into the fields above.
  void BuildWidgets(engine::Transform& canvas);
  // A cone detector on a child of `parent` (the player's character), facing its forward.
  static CharacterDetectFront* AddDetector(engine::Transform& parent, const std::string& name, int layerMask);

  void Update() override;

  // Player actions (PlayerGUIActions.cpp). Binding again replaces the earlier listeners.
  void BindActionHandlers();
  void OnBtnBuyClick();
  void OnBtnBuyRewardedClick();
  void OnBtnSellClickComplete();
  void OnBtnStealClickComplete();
  void OnBtnLockDoorClick();
  void OnBtnLockDoorRewardedClick();
  void OnBtnGetCoinRewardedClick();
  void OnBtnUnlockPetSlotClick();
  void OnBtnCollectWeaponRewarded();
  void OnBtnAttackClick();

 private:
  std::vector<std::pair<engine::Ref<engine::Button>, int>> actionListeners_;
  void UpdateLockKey();
  void UpdatePet();
  void UpdateOther();
};
