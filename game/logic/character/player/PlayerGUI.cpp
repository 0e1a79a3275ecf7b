/*
 * Shows the action buttons that fit what the player faces, refreshed each frame. Three detectors
 * (lock keys, pets, other objects) supply the nearest target, and a separate pass for each turns
 * it into visible buttons, label texts and a screen position that follows the target. The passes
 * read the player's room and flags and, apart from pet highlights, change only their own widgets.
 * BuildWidgets creates those widgets hidden, and the passes then switch them on and off. Missing
 * widgets or detectors are tolerated, so a partly wired HUD still runs.
 */
#include "game/logic/character/player/PlayerGUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/common/AppUtils.h"
#include "game/common/UIMyButton.h"
#include "game/common/UiFactory.h"
#include "game/logic/booster/CoinRewardedInMap.h"
#include "game/logic/character/CharacterDetectFront.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/player/BtnLoadingProgress.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"
#include "sdk/RemoteConfig.h"

using engine::Vector3;

namespace {

// The single action the detected pet offers in a frame; it decides which button may show and which
// one is moved.
enum class PetAction { None, Buy, BuyRewarded, Sell, Steal };

template <class T>
bool Shown(const engine::Ref<T>& c) {
  T* p = c.get();
  return p && p->gameObject().activeSelf();
}
template <class T>
void SetShown(const engine::Ref<T>& c, bool on) {
  if (T* p = c.get()) p->gameObject().SetActive(on);
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (auto* t = label.get()) t->text = text;
}

// The flag is needed because zero is also a valid screen point. When there is no main camera, the
// callers leave the button where it is.
Vector3 ScreenPoint(const Vector3& world, bool& ok) {
  engine::Camera* cam = engine::Camera::main();
  ok = cam != nullptr;
  return cam ? cam->WorldToScreenPoint(world) : Vector3(0);
}

void Glide(engine::Transform& button, const Vector3& s) {
  // Closes a share of the remaining gap each frame: a 0.02 s frame covers 20% of it. The clamp
  // makes frames of 0.1 s or longer land on the target instead of overshooting.
  float f = std::clamp(engine::Time::deltaTime() * 10.f, 0.f, 1.f);
  Vector3 p = button.position();
  button.SetPosition(p + (s - p) * f);
}

}  // namespace

void PlayerGUI::MoveBtn(engine::Transform& button, const engine::Transform& target, bool forceMove) {
  bool ok = false;
  Vector3 s = ScreenPoint(target.position(), ok);
  if (!ok) return;
  // A gap above 200 is jumped, so a button last used at a distant target doesn't sweep across the
  // screen; smaller gaps are smoothed.
  if (forceMove || glm::length(button.position() - s) > 200.f) {
    button.SetPosition(s);
  } else {
    Glide(button, s);
  }
}

void PlayerGUI::MoveBtnActionWithPet(engine::Transform& button, const engine::Transform& target, bool forceSetPos) {
  bool ok = false;
  // Aims one unit above the pet's origin. Unlike MoveBtn there is no distance limit here, so the
  // caller must force the position when the target changes.
  Vector3 s = ScreenPoint(target.position() + Vector3(0, 1, 0), ok);
  if (!ok) return;
  if (forceSetPos) {
    button.SetPosition(s);
  } else {
    Glide(button, s);
  }
}

void PlayerGUI::Update() {
  UpdateLockKey();
  UpdatePet();
  UpdateOther();
}

void PlayerGUI::UpdateLockKey() {
  Player* me = player.get();
  CharacterDetectFront* detector = detectLockKey.get();
  engine::GameObject* target = detector ? detector->GetNearestTargetInFront() : nullptr;
  LockKey* lockKey = target ? target->GetComponent<LockKey>() : nullptr;
  engine::Button* button = btnLockDoor.get();
  // The null checks come first because the later terms dereference lockKey and me. A key that
  // fails the room test, or whose isLock is set, hides the button, and the rewarded button built
  // beneath it goes too.
  if (!lockKey || !me || !button || !SameRoom(lockKey->room.get(), me->room.get()) || lockKey->isLock) {
    SetShown(btnLockDoor, false);
    return;
  }
  // Read before the button is activated below, so one that reappears starts at the key instead of
  // gliding in from its old place.
  bool hidden = !button->gameObject().activeSelf();
  if (auto* k = lockKey->key.get()) MoveBtn(button->transform(), k->transform(), hidden);
  if (MapManager* map = MapManager::INSTANCE.get()) {
    if (map->currentRebirth) SetText(textTimeLock, engine::text::ToText(map->currentRebirth->timeLockDoor) + " seconds");
    if (map->rebirthConfigManager) {
      // Converted to float before dividing to keep the fraction: 90 gives 1.5 minutes.
      float minutes = static_cast<float>(map->rebirthConfigManager->timeLockDoorRewarded) / 60.f;
      SetText(textTimeLockRewarded, engine::text::ToText(minutes) + " minutes");
    }
  }
  button->gameObject().SetActive(true);
}

void PlayerGUI::UpdatePet() {
  Player* me = player.get();
  CharacterDetectFront* detector = detectPet.get();
  engine::GameObject* target = detector ? detector->GetNearestTargetInFront() : nullptr;
  Pet* pet = target ? target->GetComponent<Pet>() : nullptr;

  // The work runs in a fixed order: choose the action and fill its texts, move the highlight, then
  // show and place the button. The highlight comes before the early return, so a pet that offers
  // no action is still highlighted.
  PetAction action = PetAction::None;
  if (pet) {
    const PetSpawn* spawn = pet->spawn.get();
    const PetConfig* config = spawn ? spawn->config.get() : nullptr;
    switch (pet->state) {
      case PetState::IN_ROAD:
      case PetState::IN_REWARDED:
        if (config) {
          SetText(textPriceBuy, AppUtils::ToSortString(static_cast<float>(config->buyPrice)));
          SetText(textNameBuy, config->name);
        }
        // A pet without a spawn falls back to the plain Buy, and its labels keep their previous
        // texts.
        action = (spawn && spawn->variant == PetVariant::RED) ? PetAction::BuyRewarded : PetAction::Buy;
        break;
      case PetState::WORKING: {
        PetSlot* slot = pet->petSlot.get();
        if (!slot) break;  // nothing to sell or steal without a slot
        // The slot's room, not the pet, decides between selling and stealing. Without a player the
        // result is Steal, but the button stays hidden because inOtherRoom is then false.
        if (me && SameRoom(slot->room.get(), me->room.get())) {
          if (config) {
            SetText(textPriceSell, AppUtils::ToSortString(static_cast<float>(config->sellPrice)));
            SetText(textNameSell, config->name);
          }
          action = PetAction::Sell;
        } else {
          action = PetAction::Steal;
        }
        break;
      }
      default:
        break;
    }
  }

  bool isNew = false;
  if (pet) {
    Pet* last = lastPetDetected.get();
    // Must be compared before lastPetDetected is overwritten; the result makes the button jump to
    // a new pet instead of gliding from the previous one.
    isNew = last != pet;
    if (last && last != pet) last->HighLight(false);
    lastPetDetected = pet;
    pet->HighLight(true);
  } else {
    if (Pet* last = lastPetDetected.get()) last->HighLight(false);
    // Forgetting the pet makes it count as new if it is detected again, so its button snaps to it
    // once more.
    lastPetDetected.reset();
  }

  if (action == PetAction::None) {
    // Hiding the parent view hides all the pet buttons at once, whatever their own active flags
    // say.
    SetShown(viewBtnActionWithPet, false);
    return;
  }
  SetShown(viewBtnActionWithPet, true);
  bool inMyRoom = me && me->inMyRoom;
  bool inOtherRoom = me && me->inOtherRoom;
  bool carrying = me && me->isSteal;
  SetShown(btnBuy, action == PetAction::Buy);
  SetShown(btnBuyRewarded, action == PetAction::BuyRewarded);
  // The chosen action alone isn't enough for these two: selling also needs the player inside their
  // own room, and stealing needs them inside another room with nothing carried yet.
  SetShown(btnSell, action == PetAction::Sell && inMyRoom);
  SetShown(btnStealPet, action == PetAction::Steal && inOtherRoom && !carrying);
  auto remote = Orvane::RemoteConfig::CONFIG;
  SetShown(iconAdsBtnStealPet, remote && remote->stealByRewarded);

  engine::Transform* button = nullptr;
  switch (action) {
    case PetAction::Buy:
      if (auto* b = btnBuy.get()) button = &b->transform();
      break;
    case PetAction::BuyRewarded:
      if (auto* b = btnBuyRewarded.get()) button = &b->transform();
      break;
    case PetAction::Sell:
      // While a hold is running the button isn't moved, so it stays under the finger; the same
      // goes for Steal. Following resumes when isLoading clears.
      if (auto* b = btnSell.get(); b && !b->isLoading) button = &b->transform();
      break;
    case PetAction::Steal:
      if (auto* b = btnStealPet.get(); b && !b->isLoading) button = &b->transform();
      break;
    default:
      break;
  }
  // A non-null button implies a pet, since an action other than None is only chosen for one.
  if (button) MoveBtnActionWithPet(*button, pet->transform(), isNew);
}

void PlayerGUI::UpdateOther() {
  Player* me = player.get();
  CharacterDetectFront* detector = detectOther.get();
  engine::GameObject* target = detector ? detector->GetNearestTargetInFront() : nullptr;
  if (target) {
    // The component types are tried in order and the first match wins. Each branch shows its own
    // button and hides the other two, so at most one of the three is visible.
    if (auto* box = target->GetComponent<CoinRewardedInMap>()) {
      // Written only on a match, so the field still names the last box after the target is gone;
      // the slot and pickup fields behave alike.
      coinRewardedInMapDetected = box;
      // This button snaps when it was hidden. The slot and pickup buttons pass false and so jump
      // only across gaps above 200.
      if (auto* b = btnGetCoinRewarded.get()) MoveBtn(b->transform(), box->transform(), !b->gameObject().activeSelf());
      SetText(textCoinRewarded, AppUtils::ToSortString(static_cast<float>(box->GetCoinRewarded())));
      SetShown(btnGetCoinRewarded, true);
      SetShown(btnUnlockPetSlot, false);
      SetShown(btnCollectWeaponRewarded, false);
      return;
    }
    if (auto* slot = target->GetComponent<PetSlot>()) {
      petSlotDetected = slot;
      // A slot that fails the room test is still recorded as detected, but its unlock button is
      // hidden and not moved.
      bool mine = me && SameRoom(slot->room.get(), me->room.get());
      if (mine) {
        if (auto* b = btnUnlockPetSlot.get()) MoveBtn(b->transform(), slot->transform(), false);
      }
      SetShown(btnUnlockPetSlot, mine);
      SetShown(btnGetCoinRewarded, false);
      SetShown(btnCollectWeaponRewarded, false);
      return;
    }
    if (auto* pickup = target->GetComponent<WeaponRewardedInMap>()) {
      weaponRewardedInMapDetected = pickup;
      if (auto* b = btnCollectWeaponRewarded.get()) MoveBtn(b->transform(), pickup->transform(), false);
      SetShown(btnCollectWeaponRewarded, true);
      SetShown(btnGetCoinRewarded, false);
      SetShown(btnUnlockPetSlot, false);
      return;
    }
  }
  SetShown(btnGetCoinRewarded, false);
  SetShown(btnUnlockPetSlot, false);
  SetShown(btnCollectWeaponRewarded, false);
}

CharacterDetectFront* PlayerGUI::AddDetector(engine::Transform& parent, const std::string& name, int layerMask) {
  // Each detector gets a child object of its own, so one parent can carry several with different
  // masks, and they move along with it.
  auto* go = engine::GameObject::Create(name, &parent);
  auto* detector = go->AddComponent<CharacterDetectFront>();
  detector->detectLayer = layerMask;
  return detector;
}

// Parenting carries meaning here: the pet buttons sit under one view that switches them together,
// and labels sit under their button so they move and hide with it.
void PlayerGUI::BuildWidgets(engine::Transform& canvas) {
  using engine::Color;
  using engine::Vector2;
  const Vector2 mid{0.5f, 0.5f};
  const Vector2 size{220, 84};
  const Color green(0.25f, 0.75f, 0.3f, 1), purple(0.6f, 0.3f, 0.85f, 1), orange(0.95f, 0.55f, 0.15f, 1),
      red(0.85f, 0.25f, 0.25f, 1), blue(0.25f, 0.5f, 0.9f, 1), white = Color::white();
  auto label = [&](const char* name, engine::Transform& parent, Vector2 at, int fontSize) {
    return UiFactory::Label(name, &parent, mid, at, {220, 30}, "", fontSize, white);
  };
  auto holdButton = [&](const char* name, engine::Transform& parent, Color color, const char* caption) {
    engine::Button* b = UiFactory::Button(name, &parent, mid, {0, 0}, size, color, caption);
    // The pointer button first: the hold button takes the one on its object when it wakes.
    auto* click = b->gameObject().AddComponent<UIMyButton>();
    auto* hold = b->gameObject().AddComponent<BtnLoadingProgress>();
    hold->btnClick = click;
    auto* fill = UiFactory::Image("Fill", &b->transform(), mid, {0, 0}, size, Color(1, 1, 1, 0.35f));
    // Filled makes the fill amount visible as the hold drains.
    fill->type = engine::ImageType::Filled;
    // The fill covers the whole button, so as a raycast target it would take the presses meant for
    // the button.
    fill->raycastTarget = false;
    hold->imgFill = fill;
    hold->viewFill = &fill->gameObject();
    fill->gameObject().SetActive(false);
    return hold;
  };

  // Zero-sized because it only groups the pet buttons and draws nothing itself.
  engine::GameObject* view = UiFactory::Rect("ViewBtnActionWithPet", &canvas, mid, {0, 0}, {0, 0});
  viewBtnActionWithPet = view;
  engine::Button* buy = UiFactory::Button("BtnBuy", &view->transform(), mid, {0, 0}, size, green, "Buy");
  btnBuy = buy;
  textNameBuy = label("TextNameBuy", buy->transform(), {0, 62}, 24);
  textPriceBuy = label("TextPriceBuy", buy->transform(), {0, -58}, 24);
  btnBuyRewarded = UiFactory::Button("BtnBuyRewarded", &view->transform(), mid, {0, 0}, size, purple, "Get (AD)");
  BtnLoadingProgress* sell = holdButton("BtnSell", view->transform(), orange, "Sell");
  btnSell = sell;
  textNameSell = label("TextNameSell", sell->transform(), {0, 62}, 24);
  textPriceSell = label("TextPriceSell", sell->transform(), {0, -58}, 24);
  BtnLoadingProgress* steal = holdButton("BtnStealPet", view->transform(), red, "Steal");
  btnStealPet = steal;
  iconAdsBtnStealPet = &UiFactory::Label("IconAds", &steal->transform(), mid, {90, 30}, {60, 30}, "AD", 20)->gameObject();

  engine::Button* lock = UiFactory::Button("BtnLockDoor", &canvas, mid, {0, 0}, size, blue, "Lock");
  btnLockDoor = lock;
  textTimeLock = label("TextTimeLock", lock->transform(), {0, -58}, 22);
  // A child of the lock button, offset by 100, so UpdateLockKey places and shows both by handling
  // only the parent.
  engine::Button* lockRewarded =
      UiFactory::Button("BtnLockDoorRewarded", &lock->transform(), mid, {0, 100}, size, purple, "Lock (AD)");
  btnLockDoorRewarded = lockRewarded;
  textTimeLockRewarded = label("TextTimeLockRewarded", lockRewarded->transform(), {0, 58}, 22);

  engine::Button* coin = UiFactory::Button("BtnGetCoinRewarded", &canvas, mid, {0, 0}, size, orange, "Get (AD)");
  btnGetCoinRewarded = coin;
  textCoinRewarded = label("TextCoinRewarded", coin->transform(), {0, -58}, 24);
  btnUnlockPetSlot = UiFactory::Button("BtnUnlockPetSlot", &canvas, mid, {0, 0}, size, blue, "Unlock (AD)");
  btnCollectWeaponRewarded =
      UiFactory::Button("BtnCollectWeaponRewarded", &canvas, mid, {0, 0}, size, purple, "Collect (AD)");
  // Anchored to a corner, not the middle, because it follows no target. Player shows and hides it
  // with the weapon; the passes here leave it alone.
  btnAttack = UiFactory::Button("BtnAttack", &canvas, {1, 0}, {-60, 60}, {180, 180}, red, "Attack", 32);

  // Only the top-level widgets are switched off. The buttons inside the view stay active
  // themselves, and UpdatePet sets each one after it shows the view.
  for (engine::GameObject* go : {view, &lock->gameObject(), &coin->gameObject(), &btnUnlockPetSlot->gameObject(),
                                 &btnCollectWeaponRewarded->gameObject(), &btnAttack->gameObject()}) {
    go->SetActive(false);
  }
}
