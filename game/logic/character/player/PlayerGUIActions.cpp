// The handlers behind the player's action buttons. Rewarded callbacks may come frames after the
// request, so they hold weak handles and read the HUD's detected objects when they arrive.
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/common/AppUtils.h"
#include "game/logic/booster/CoinRewardedInMap.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/player/BtnLoadingProgress.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerGUI.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/logic/ui/GameGUI.h"
#include "game/logic/ui/ToastManager.h"
#include "game/logic/weapon/WeaponManager.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/OrvaneAdsSdk.h"

namespace {

using Orvane::OrvaneAdsSdk;

constexpr const char* kNotEnoughCoin = "Not Enough Coin!";
constexpr const char* kNoSlot = "No Slot Avaiable!";
constexpr const char* kSellQuestion = "Do you want to sell this pet?";

// Messages are dropped silently when no ToastManager exists, so the handlers can report a refusal
// without checking for one.
void Toast(const std::string& message) {
  if (ToastManager* toasts = ToastManager::INSTANCE.get()) toasts->ShowToast(message, 0);
}

void PlaySound(const engine::Ref<Kelmora::Sound>& sound) {
  if (Kelmora::Sound* s = sound.get()) s->Play();
}

void Interstitial(const char* placement) { OrvaneAdsSdk::ShowInterstitial(placement, {}); }

// The result is a borrowed pointer owned through the pet's spawn, so use it at once and don't keep
// it. It is null when the pet has no spawn or the spawn has no config.
const PetConfig* ConfigOf(const Pet& pet) { return pet.spawn ? pet.spawn->config.get() : nullptr; }

bool IsRed(const Pet& pet) { return pet.spawn && pet.spawn->variant == PetVariant::RED; }

bool OnRoadOrSpot(const Pet& pet) { return pet.state == PetState::IN_ROAD || pet.state == PetState::IN_REWARDED; }

// The pet works in a slot that holds it, in a room other than `mine` (false) or in `mine` (true).
bool WorkingIn(const Pet& pet, const Room* mine, bool own) {
  // The missing-slot and missing-room cases return false whatever `own` is. A false result for
  // `own` = true therefore does not mean that the pet works in someone else's room; ask again with
  // `own` = false for that.
  if (pet.state != PetState::WORKING) return false;
  const PetSlot* slot = pet.petSlot.get();
  // The link must hold both ways: the pet names the slot and the slot names this same pet. A pet
  // whose slot has since taken another pet is rejected here.
  if (!slot || slot->currentPet.get() != &pet) return false;
  const Room* room = slot->room.get();
  if (!room || !mine) return false;
  return SameRoom(room, mine) == own;
}

// `slot` when it is still a free usable slot of `room`, else the room's first such slot.
PetSlot* FreeSlot(Room& room, PetSlot* slot) {
  // Being free and unlocked is not enough. The slot must also be in this room's list, because the
  // caller looks the room up again after the advertisement and it may differ from the one the slot
  // was chosen in.
  if (slot && !slot->HasPet() && slot->IsUnLock()) {
    for (const auto& ref : room.listSlot) {
      if (ref.get() == slot) return slot;
    }
  }
  return room.GetPetSlotAvaiable();
}

// Shared last step of both ways to buy: the pet is sent to the slot, listed in the room, and the
// buy sound plays. Payment and all checks belong to the caller.
void SendHome(PlayerGUI& gui, Room& room, Pet& pet, PetSlot* slot) {
  pet.GotoRoom(&room, slot);
  room.AddPet(&pet);
  PlaySound(gui.soundBuy);
}

// Without a remote config the answer is false, so stealing then works without an advertisement.
bool StealByRewarded() {
  auto remote = Orvane::RemoteConfig::CONFIG;
  return remote && remote->stealByRewarded;
}

// The theft is recorded on both sides, player first and then pet. Both steal paths go through here
// so that neither side is left out.
void TakePet(Player& player, Pet& pet) {
  player.StealPet(&pet, true);
  pet.StealPet(&player, true);
}

int64_t RewardedLockTime() {
  MapManager* map = MapManager::INSTANCE.get();
  // Without a map or its rebirth table, the time comes from a default-constructed table, so the
  // reward still has a duration.
  if (map && map->rebirthConfigManager) return map->rebirthConfigManager->timeLockDoorRewarded;
  return RebirthConfigManager{}.timeLockDoorRewarded;
}

}  // namespace

void PlayerGUI::BindActionHandlers() {
  // Old listeners go first, by the ids kept from the last binding. Without this, a second call
  // would leave two listeners on a button and one click would run its handler twice, for example
  // paying for a pet two times.
  for (auto& [button, id] : actionListeners_) {
    if (engine::Button* b = button.get()) b->onClick.RemoveListener(id);
  }
  actionListeners_.clear();
  engine::Ref<PlayerGUI> self(this);
  auto bind = [&](const engine::Ref<engine::Button>& button, void (PlayerGUI::*handler)()) {
    engine::Button* b = button.get();
    if (!b) return;
    // The listener checks its handle to the HUD on each click, so a button that outlives the HUD
    // does nothing instead of calling into a destroyed object.
    int id = b->onClick.AddListener([self, handler] {
      if (PlayerGUI* gui = self.get()) (gui->*handler)();
    });
    // Only plain buttons are recorded here. The two BtnLoadingProgress buttons below take their
    // callbacks through SetOnClick and have no listener id to remove.
    actionListeners_.emplace_back(b, id);
  };
  bind(btnBuy, &PlayerGUI::OnBtnBuyClick);
  bind(btnBuyRewarded, &PlayerGUI::OnBtnBuyRewardedClick);
  bind(btnLockDoor, &PlayerGUI::OnBtnLockDoorClick);
  bind(btnLockDoorRewarded, &PlayerGUI::OnBtnLockDoorRewardedClick);
  bind(btnGetCoinRewarded, &PlayerGUI::OnBtnGetCoinRewardedClick);
  bind(btnUnlockPetSlot, &PlayerGUI::OnBtnUnlockPetSlotClick);
  bind(btnCollectWeaponRewarded, &PlayerGUI::OnBtnCollectWeaponRewarded);
  bind(btnAttack, &PlayerGUI::OnBtnAttackClick);
  auto onComplete = [self](void (PlayerGUI::*handler)()) {
    return [self, handler] {
      if (PlayerGUI* gui = self.get()) (gui->*handler)();
    };
  };
  if (BtnLoadingProgress* sell = btnSell.get()) {
    sell->SetOnClick(nullptr, onComplete(&PlayerGUI::OnBtnSellClickComplete), nullptr);
  }
  if (BtnLoadingProgress* steal = btnStealPet.get()) {
    steal->SetOnClick(nullptr, onComplete(&PlayerGUI::OnBtnStealClickComplete), nullptr);
  }
}

void PlayerGUI::OnBtnBuyClick() {
  Pet* pet = lastPetDetected.get();
  if (!pet) return;
  // Red pets are only given for an advertisement; a pet already bought is not for sale.
  if (!OnRoadOrSpot(*pet) || IsRed(*pet)) return;
  // Everything the purchase needs is fetched before any state changes, so a missing config, player
  // or data manager leaves coins and pet untouched.
  const PetConfig* config = ConfigOf(*pet);
  Player* me = player.get();
  DataManager* data = DataManager::INSTANCE.get();
  if (!config || !me || !data) return;
  // A balance equal to the price is enough: 500 coins buy a pet priced 500 and leave 0. This test
  // precedes the slot test, so a player short of both sees only the coin message.
  if (data->currentCoin < config->buyPrice) {
    Toast(kNotEnoughCoin);
    return;
  }
  Room* room = me->room.get();
  PetSlot* slot = room ? room->GetPetSlotAvaiable() : nullptr;
  if (!slot) {
    Toast(kNoSlot);
    return;
  }
  // Coins are taken only after a slot has been found, so a full room costs the player nothing.
  data->UpdateCoin(-config->buyPrice, false);
  data->CollectedPet(config->id);
  SendHome(*this, *room, *pet, slot);
  Interstitial("BtnBuyPet");
}

void PlayerGUI::OnBtnBuyRewardedClick() {
  if (!lastPetDetected) return;
  Player* me = player.get();
  Room* room = me ? me->room.get() : nullptr;
  // The slot is looked up before the request so that a player with a full room is told at once and
  // is not shown an advertisement for nothing.
  PetSlot* slot = room ? room->GetPetSlotAvaiable() : nullptr;
  if (!slot) {
    Toast(kNoSlot);
    return;
  }
  engine::Ref<PlayerGUI> self(this);
  engine::Ref<PetSlot> chosen(slot);
  // A reward given inside the request (free ads, a blocked placement) finds the world unchanged.
  auto insideRequest = std::make_shared<bool>(true);
  // The flag is shared because the callback can run after this method has returned. Its copy and
  // the local one see the same bool, which turns false as soon as ShowRewarded returns.
  auto onReward = [self, chosen, insideRequest](bool success) {
    PlayerGUI* gui = self.get();
    if (!success || !gui) return;
    Pet* pet = gui->lastPetDetected.get();
    Player* me = gui->player.get();
    Room* room = me ? me->room.get() : nullptr;
    if (!pet || !room) return;
    PetSlot* slot = chosen.get();
    if (!*insideRequest) {
      // After an advertisement the player may face another pet, and the slot may be gone.
      if (!OnRoadOrSpot(*pet) || !IsRed(*pet)) return;
      // The slot chosen at the click is kept if it is still usable. If it was filled meanwhile,
      // the room's next free slot is taken, and the no-slot message appears only when there is
      // none.
      slot = FreeSlot(*room, slot);
      if (!slot) {
        Toast(kNoSlot);
        return;
      }
    }
    SendHome(*gui, *room, *pet, slot);
  };
  OrvaneAdsSdk::ShowRewarded(onReward, "BtnBuyRewarded", {});
  *insideRequest = false;
}

void PlayerGUI::OnBtnSellClickComplete() {
  Pet* asked = lastPetDetected.get();
  if (!asked) return;
  GameGUI* hud = GameGUI::INSTANCE.get();
  ViewConfirm* confirm = hud ? hud->viewConfirm.get() : nullptr;
  // No popup means no sale: the pet is never sold without an answer from the player.
  if (!confirm) {
    engine::Debug::LogWarning("Sell: no confirmation popup");
    return;
  }
  engine::Ref<PlayerGUI> self(this);
  // Remembers which pet the question named. The answer comes later, when lastPetDetected may
  // already point to another pet.
  engine::Ref<Pet> askedRef(asked);
  confirm->ShowPopup(kSellQuestion, [self, askedRef](bool yes) {
    PlayerGUI* gui = self.get();
    if (!gui) return;
    if (!yes) {
      Interstitial("BtnSellPet");
      return;
    }
    // Sold only when the player still faces the pet the question was about, working at home.
    Pet* pet = gui->lastPetDetected.get();
    Player* me = gui->player.get();
    if (!pet || pet != askedRef.get() || !me || !WorkingIn(*pet, me->room.get(), true)) return;
    const PetConfig* config = ConfigOf(*pet);
    DataManager* data = DataManager::INSTANCE.get();
    if (data && config) data->UpdateCoin(config->sellPrice, false);
    pet->SellPet();
    // Clears the sold pet from the HUD, so another action that reads lastPetDetected before the
    // next detection finds no pet.
    gui->lastPetDetected.reset();
    PlaySound(gui->soundSell);
    Interstitial("BtnSellPet");
  });
}

void PlayerGUI::OnBtnStealClickComplete() {
  Player* me = player.get();
  if (!me) return;
  Room* mine = me->room.get();
  // A stolen pet needs somewhere to go, so a free slot at home is required before anything else is
  // checked.
  if (!mine || !mine->GetPetSlotAvaiable()) {
    Toast(kNoSlot);
    return;
  }
  // One theft at a time: a player already stealing cannot start a second.
  if (me->isSteal) return;
  // The faced pet's own slot: the one the button was shown for.
  Pet* pet = lastPetDetected.get();
  PetSlot* slot = pet ? pet->petSlot.get() : nullptr;
  // Stops the player from stealing from their own room; a pet without a slot, such as one still on
  // the road, ends here too.
  if (!slot || SameRoom(slot->room.get(), mine)) return;
  if (!slot->HasPet() || !WorkingIn(*pet, mine, false)) return;
  if (!StealByRewarded()) {
    TakePet(*me, *pet);
    return;
  }
  engine::Ref<PlayerGUI> self(this);
  // The reward applies to the pet chosen at the click, even if the player has turned to another
  // one by then.
  engine::Ref<Pet> target(pet);
  OrvaneAdsSdk::ShowRewarded(
      [self, target](bool success) {
        PlayerGUI* gui = self.get();
        Pet* p = target.get();
        Player* player = gui ? gui->player.get() : nullptr;
        if (!success || !p || !player) return;
        // The pet may have been sold, moved or taken during the advertisement, so it must still
        // work in a slot outside the player's current room.
        if (!WorkingIn(*p, player->room.get(), false)) return;
        TakePet(*player, *p);
      },
      "BtnSteal", {});
}

void PlayerGUI::OnBtnLockDoorClick() {
  Player* me = player.get();
  Room* room = me ? me->room.get() : nullptr;
  LockKey* key = room ? room->lockKey.get() : nullptr;
  if (!key) return;
  // The rewarded button makes the same call but passes RewardedLockTime() in place of this 0.
  key->LockDoor(true, true, 0);
  Interstitial("BtnLockDoor");
}

// Nothing is checked before the request. The player, room and lock key are looked up when the
// reward arrives, and a missing one ends the callback without locking.
void PlayerGUI::OnBtnLockDoorRewardedClick() {
  engine::Ref<PlayerGUI> self(this);
  OrvaneAdsSdk::ShowRewarded(
      [self](bool success) {
        PlayerGUI* gui = self.get();
        Player* me = gui ? gui->player.get() : nullptr;
        Room* room = me ? me->room.get() : nullptr;
        LockKey* key = room ? room->lockKey.get() : nullptr;
        if (!success || !key) return;
        key->LockDoor(true, true, RewardedLockTime());
        Interstitial("BtnLockDoor");
      },
      "BtnLockDoorRewarded", {});
}

void PlayerGUI::OnBtnGetCoinRewardedClick() {
  if (!coinRewardedInMapDetected) return;
  engine::Ref<PlayerGUI> self(this);
  OrvaneAdsSdk::ShowRewarded(
      [self](bool success) {
        PlayerGUI* gui = self.get();
        // The box is read again here, so it is the one detected at reward time that sets the
        // amount and plays the effect.
        CoinRewardedInMap* box = gui ? gui->coinRewardedInMapDetected.get() : nullptr;
        DataManager* data = DataManager::INSTANCE.get();
        if (!success || !box || !data) return;
        int64_t amount = box->GetCoinRewarded();
        data->UpdateCoin(amount, false);
        // The cast to float serves the message alone. The balance was updated with the exact
        // integer, so rounding of large amounts shows only in the text.
        Toast("You get " + AppUtils::ToSortString(static_cast<float>(amount)) + " money");
        if (engine::ParticleSystem* fx = box->fxGetCoin.get()) fx->Play();
      },
      "BtnGetCoinRewardedInMap", {});
}

void PlayerGUI::OnBtnUnlockPetSlotClick() {
  PetSlot* slot = petSlotDetected.get();
  Player* me = player.get();
  // Only slots of the player's own room can be unlocked, and this is settled before the
  // advertisement is requested.
  if (!slot || !me || !SameRoom(slot->room.get(), me->room.get())) return;
  // The slot of the click, whatever the player faces when the reward comes.
  engine::Ref<PetSlot> clicked(slot);
  OrvaneAdsSdk::ShowRewarded(
      [clicked](bool success) {
        PetSlot* s = clicked.get();
        if (!success || !s) return;
        // The unlock goes to the player data by slot id and then to the slot itself. Without a
        // DataManager only the slot in the scene changes.
        if (DataManager* data = DataManager::INSTANCE.get()) data->UnlockSlot(s->id);
        s->SetUnLock(true);
      },
      "BtnUnlockPetSlot", {});
}

void PlayerGUI::OnBtnCollectWeaponRewarded() {
  if (!weaponRewardedInMapDetected) return;
  engine::Ref<PlayerGUI> self(this);
  OrvaneAdsSdk::ShowRewarded(
      [self](bool success) {
        PlayerGUI* gui = self.get();
        WeaponRewardedInMap* pickup = gui ? gui->weaponRewardedInMapDetected.get() : nullptr;
        if (!success || !pickup || !pickup->weaponConfig) return;
        // Holds its own share of the config, so it stays valid to the end of the callback even if
        // collecting the weapon destroys the pickup or clears its field.
        std::shared_ptr<WeaponConfig> config = pickup->weaponConfig;
        if (WeaponManager* weapons = WeaponManager::INSTANCE.get()) weapons->CollectNewWeapon(config);
        if (Player* me = gui->player.get()) me->EquipWeapon(config);
        Toast("Connect New Weapon: " + config->name);
      },
      "BtnCollectWeaponRewarded", {});
}

void PlayerGUI::OnBtnAttackClick() {
  Player* me = player.get();
  // A player who is stealing cannot attack, and the click then shows no interstitial either.
  if (!me || me->isSteal) return;
  me->Attack();
  Interstitial("BtnAttack");
}
