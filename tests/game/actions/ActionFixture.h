#pragma once
// The small pet map with the game HUD (toasts, the yes/no popup), the player's action HUD, a
// lock key on the player's door, a map manager, and the ad facade behind a scripted ad manager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/common/UiFactory.h"
#include "game/common/sound/Sound.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/character/player/BtnLoadingProgress.h"
#include "game/logic/character/player/PlayerGUI.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/logic/ui/GameGUI.h"
#include "game/logic/ui/HudBuilder.h"
#include "game/logic/ui/ToastManager.h"
#include "game/ScriptedAds.h"
#include "game/room/PetWorld.h"
#include "sdk/OrvaneConfig.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ads/IAdsManager.h"
#include "sdk/ads/OrvaneAdsSdk.h"

namespace actions_test {

using namespace pet_world;
using game_test::ResetAdStatics;
using game_test::ScriptedAds;

// A sound whose source loops, so isPlaying tells whether it was started.
inline Kelmora::Sound* MakeSound(const std::string& name) {
  auto* go = engine::GameObject::Create(name);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::Synthesize(name);
  source->loop = true;
  auto* sound = go->AddComponent<Kelmora::Sound>();
  sound->audioSound = source;
  return sound;
}
inline bool Playing(const Kelmora::Sound* s) { return s && s->audioSound && s->audioSound->isPlaying(); }

class ActionWorldTest : public PetWorldTest {
 protected:
  void SetUp() override {
    PetWorldTest::SetUp();
    ResetAdStatics();
    // No spacing or start delay: every allowed interstitial shows, so a count is a count of requests.
    Orvane::RemoteConfig::isTestMode = true;
    ads = std::make_shared<ScriptedAds>();
    Orvane::OrvaneAdsSdk::s_adsManager = ads;
    levels->timeLockDoorRewarded = 600;
    levels->listRebirth[0]->timeLockDoor = 45;
  }
  void TearDown() override {
    ResetAdStatics();
    Orvane::OrvaneConfig::s_config.reset();  // absent again, as at the start of a run
    PetWorldTest::TearDown();
  }

  // The map, then the HUDs; with `detect` the action HUD looks in front of the player every frame,
  // without it the tests set the detected objects themselves.
  void BuildActionMap(MapOptions options = {}, bool detect = false) {
    BuildMap(options);
    AddMapManagerAndLockKey(false);
    hud = HudBuilder::BuildGameHud();
    engine::GameObject* canvasGo = HudBuilder::BuildCanvas("PlayerHUD", 5);
    gui = canvasGo->AddComponent<PlayerGUI>();
    gui->BuildWidgets(canvasGo->transform());
    gui->player = map.player;
    map.player->playerGUI = gui;
    soundBuy = MakeSound("SoundBuy");
    soundSell = MakeSound("SoundSell");
    gui->soundBuy = soundBuy;
    gui->soundSell = soundSell;
    gui->BindActionHandlers();
    if (!detect) gui->SetEnabled(false);
    world.Step();
  }

  // The map manager, and a lock key on the player's room; a detectable key carries a trigger on
  // the lock-key layer in front of the room, where the player's detector finds it.
  void AddMapManagerAndLockKey(bool detectable) {
    engine::Instantiate([&](engine::Transform* parent) {
      auto* root = engine::GameObject::Create("ActionTestObjects", parent);
      root->AddComponent<MapManager>()->rebirthConfigManager = levels;
      Room* mine = MyRoom();
      auto* keyGo = engine::GameObject::Create("LockKey", &mine->transform());
      if (detectable) {
        keyGo->transform().SetLocalPosition({4, 1, -3});
        keyGo->layer = engine::Layers::LockKey;
        keyGo->tag = "LockKey";
        keyGo->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      }
      auto* key = keyGo->AddComponent<LockKey>();
      key->room = mine;
      key->door = engine::GameObject::Create("Door", &mine->transform());
      key->key = engine::GameObject::Create("Key", &keyGo->transform());
      mine->lockKey = key;
      return root;
    });
  }

  // Only this placement is refused by the facade (granted at once when rewarded).
  static void Block(const std::string& placement) {
    auto& rc = *Orvane::RemoteConfig::CONFIG;
    rc.blockAdsStr = placement;
    rc.DecodeData();
  }
  // Every interstitial placement of the game but this one is refused, so the interstitial count
  // is the count of this placement's requests.
  static void ShowOnly(const std::string& placement) {
    std::string blocked;
    for (const char* p : {"BtnBuyPet", "BtnSellPet", "BtnAttack", "BtnLockDoor", "ClosePopup ViewConfirm",
                          "ClosePopup ViewSetting", "ClosePopup ViewRating"}) {
      if (placement == p) continue;
      if (!blocked.empty()) blocked += ",";
      blocked += p;
    }
    Block(blocked);
  }
  static void StealByRewarded(bool on) { Orvane::RemoteConfig::CONFIG->stealByRewarded = on; }

  // The message on screen now, or "" when none is showing.
  static std::string Toast() {
    ToastManager* t = ToastManager::INSTANCE.get();
    if (!t || !t->isShowing || !t->toastText) return "";
    return t->toastText->text;
  }
  static std::string Saved(const std::string& key) { return AntiCheatPref::GetString(key, ""); }

  Pet* RoadPet(int kind, PetVariant variant = PetVariant::NORMAL) {
    Pet* pet = MakePet(kind, variant);
    pet->SetInRoad(map.roadStart.get(), map.roadFinish.get());
    return pet;
  }
  // Takes the unlocked slots of the player's room.
  void FillMyRoom() {
    for (const auto& s : MyRoom()->listSlot) {
      if (s && s->IsUnLock() && !s->HasPet()) PutWorking(MyRoom(), s->id, kGhost);
    }
  }
  int64_t Coin() const { return map.data->currentCoin; }

  std::shared_ptr<ScriptedAds> ads;
  GameGUI* hud = nullptr;
  PlayerGUI* gui = nullptr;
  Kelmora::Sound* soundBuy = nullptr;
  Kelmora::Sound* soundSell = nullptr;
};

}  // namespace actions_test
