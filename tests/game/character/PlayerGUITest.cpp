// The player's character and HUD: skin and attack button, the three detectors' buttons, the
// outline on the pet in front, and button placement over world objects.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/booster/CoinRewardedInMap.h"
#include "game/logic/character/CharacterDetectFront.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/player/BtnLoadingProgress.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerGUI.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/data/ModelDataManager.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"
#include "sdk/RemoteConfig.h"
#include "game/character/CharacterFixture.h"
#include "support/TestWorld.h"

using namespace character_test;

namespace {

// Runs a player with a complete HUD and checks which buttons show, what they say and where they
// stand for the objects in front of the player. SetUp builds the camera, the map settings, two
// rooms and the player, with one detector each for pets, lock keys and other objects. A test puts
// an object in front with Thing or MakePet and steps the world, so that the detector finds it and
// the HUD reacts. MoveBtn and MoveBtnActionWithPet then place buttons at the object's screen
// point, which the tests recompute through the same camera.
class PlayerGUITest : public testing_support::WorldTest {
 protected:
  Player* player = nullptr;
  PlayerGUI* gui = nullptr;
  Room* myRoom = nullptr;
  Room* otherRoom = nullptr;
  MapManager* map = nullptr;
  engine::Camera* camera = nullptr;

  void SetUp() override {
    RegisterTemplates();
    AntiCheatPref::SetPrefix("gui_");
    // The config is shared through a static pointer, and the pet table changes it, so each test
    // starts with a new one.
    Orvane::RemoteConfig::CONFIG = std::make_shared<Orvane::RemoteConfig>();
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    // The camera stands above and behind the player and looks at {0, 0, 3}, where most objects are
    // placed, so their screen points are in view.
    camGo->transform().SetPosition({0, 8, -10});
    camGo->transform().LookAt({0, 0, 3});
    camera = camGo->AddComponent<engine::Camera>();

    // Managers are filled in before their creation steps run. The one level listed here is the
    // source of the 60 seconds later expected on the lock button.
    engine::Instantiate([&](Transform* parent) {
      auto* go = GameObject::Create("Managers", parent);
      map = go->AddComponent<MapManager>();
      map->rebirthConfigManager = std::make_shared<RebirthConfigManager>();
      auto level = std::make_shared<RebirthConfig>();
      level->timeLockDoor = 60;
      map->rebirthConfigManager->listRebirth.push_back(level);
      return go;
    });
    myRoom = GameObject::Create("MyRoom")->AddComponent<Room>();
    myRoom->id = 1;
    otherRoom = GameObject::Create("OtherRoom")->AddComponent<Room>();
    otherRoom->id = 2;

    auto* canvas = GameObject::CreateWith<engine::RectTransform>("Hud");
    canvas->AddComponent<engine::Canvas>();
    // The callback runs before the player's creation steps, so player and HUD already know each
    // other when those start. Doing this after MakeCharacter returns would be too late for them.
    player = MakeCharacter<Player>("Player", {0, 0, 0}, 1, [&](GameObject& go, Player& p) {
      gui = canvas->AddComponent<PlayerGUI>();
      gui->player = &p;
      gui->detectPet = PlayerGUI::AddDetector(go.transform(), "DetectPet", engine::LayerMask::Of(engine::Layers::Pet));
      gui->detectLockKey =
          PlayerGUI::AddDetector(go.transform(), "DetectLockKey", engine::LayerMask::Of(engine::Layers::LockKey));
      gui->detectOther =
          PlayerGUI::AddDetector(go.transform(), "DetectOther", engine::LayerMask::Of(engine::Layers::Interact));
      gui->BuildWidgets(canvas->transform());
      p.playerGUI = gui;
    });
    // Comparing an object's room with this one is how the tests tell the player's own pets, keys
    // and slots from those of otherRoom.
    player->room = myRoom;
    world.Step();
  }

  // The collider is a trigger, so the object can be detected without physically blocking the
  // player.
  GameObject* Thing(const std::string& name, Vector3 at, int layer) {
    auto* go = GameObject::Create(name);
    go->layer = layer;
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<engine::SphereCollider>();
    s->SetRadius(0.4f);
    s->SetIsTrigger(true);
    return go;
  }
  // Without a slotRoom the pet has no slot and so belongs to nobody. The prices are chosen to show
  // the short form: 1500 reads "1.5K" and 250000 reads "250K".
  Pet* MakePet(Vector3 at, PetState state, PetVariant variant = PetVariant::NORMAL, Room* slotRoom = nullptr) {
    GameObject* go = Thing("Pet", at, engine::Layers::Pet);
    auto* pet = go->AddComponent<Pet>();
    pet->highLight = go->AddComponent<engine::Outline>();
    auto config = std::make_shared<PetConfig>();
    config->name = "Dog";
    config->buyPrice = 1500;
    config->sellPrice = 250000;
    pet->spawn = std::make_shared<PetSpawn>(config, variant);
    pet->state = state;
    if (slotRoom) {
      auto* slot = GameObject::Create("Slot")->AddComponent<PetSlot>();
      slot->room = slotRoom;
      slot->currentPet = pet;
      pet->petSlot = slot;
    }
    return pet;
  }
  // Looks only at the object's own switch, not at its parents. A button inside a hidden panel can
  // therefore still count as on, so the panel has to be checked separately.
  static bool On(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }
  static bool On(const engine::Ref<BtnLoadingProgress>& b) { return b->gameObject().activeSelf(); }
  static bool On(const engine::Ref<engine::GameObject>& g) { return g->activeSelf(); }
  Vector3 Screen(Vector3 world) { return camera->WorldToScreenPoint(world); }
  static bool Outlined(Pet* p) { return p->highLight->enabled(); }
};

TEST_F(PlayerGUITest, PlayerIsYouWearsTheEquippedSkinAndStartsUnarmed) {
  EXPECT_EQ(Player::INSTANCE.get(), player);
  EXPECT_EQ(player->charName, "You");
  EXPECT_FALSE(On(gui->btnAttack));
  auto* models = GameObject::Create("Models")->AddComponent<ModelDataManager>();
  auto skin = std::make_shared<PlayerModelConfig>();
  skin->prefab = "TestSkin";
  models->currentModel = skin;
  player->ReloadBody();
  ASSERT_TRUE(player->currentBody);
  EXPECT_EQ(player->playerModelConfig, skin);
  // With no equipped model, reloading keeps the body already worn and does not leave the player
  // without one.
  models->currentModel = nullptr;
  GameObject* body = player->currentBody.get();
  player->ReloadBody();
  EXPECT_EQ(player->currentBody.get(), body);
}

TEST_F(PlayerGUITest, AttackButtonFollowsTheWeaponAndCarrying) {
  auto sword = std::make_shared<WeaponConfig>();
  sword->prefab = "TestSword";
  player->EquipWeapon(sword);
  EXPECT_TRUE(On(gui->btnAttack));
  EXPECT_TRUE(player->currentWeapon);
  // Placed about 28 units away, far outside the detector's reach, so that the pet buttons play no
  // part here.
  auto* pet = MakePet({20, 0, 20}, PetState::WORKING);
  player->StealPet(pet, true);
  EXPECT_FALSE(On(gui->btnAttack));
  EXPECT_FALSE(player->currentWeapon);
  // Equipping is refused while a pet is carried, and the refused call must not bring the attack
  // button back either.
  player->EquipWeapon(sword);
  EXPECT_FALSE(On(gui->btnAttack));
  EXPECT_FALSE(player->currentWeapon);
}

// Buying depends on the pet's state and variant: RED pets get the rewarded button, the others the
// plain one. Selling needs the player's own pet and own room. Stealing needs another's pet,
// presence in another room and empty hands. Several rows show the panel with no button in it,
// because the panel only needs a pet in a suitable state.
TEST_F(PlayerGUITest, PetDecisionTable) {
  enum SlotRoom { None, Mine, Other };
  struct Case {
    const char* what;
    PetState state;
    PetVariant variant;
    SlotRoom slot;
    bool inMyRoom, inOtherRoom, carrying, stealByRewarded;
    bool view, buy, buyRewarded, sell, steal;
  } cases[] = {
      {"road pet", PetState::IN_ROAD, PetVariant::GOLD, None, false, false, false, true, true, true, false, false, false},
      {"red road pet", PetState::IN_ROAD, PetVariant::RED, None, false, false, false, true, true, false, true, false, false},
      {"ad spot pet", PetState::IN_REWARDED, PetVariant::NORMAL, None, false, false, false, true, true, true, false, false, false},
      {"red ad spot pet", PetState::IN_REWARDED, PetVariant::RED, None, false, false, false, true, true, false, true, false, false},
      {"own pet, in own room", PetState::WORKING, PetVariant::NORMAL, Mine, true, false, false, true, true, false, false, true, false},
      {"own pet, outside", PetState::WORKING, PetVariant::NORMAL, Mine, false, false, false, true, true, false, false, false, false},
      {"other's pet, in their room", PetState::WORKING, PetVariant::NORMAL, Other, false, true, false, true, true, false, false, false, true},
      {"other's pet, no ad mark", PetState::WORKING, PetVariant::NORMAL, Other, false, true, false, false, true, false, false, false, true},
      {"other's pet, carrying", PetState::WORKING, PetVariant::NORMAL, Other, false, true, true, true, true, false, false, false, false},
      {"other's pet, outside", PetState::WORKING, PetVariant::NORMAL, Other, false, false, false, true, true, false, false, false, false},
      {"working without a slot", PetState::WORKING, PetVariant::NORMAL, None, true, false, false, true, false, false, false, false, false},
      {"walking home", PetState::GOTO_ROOM, PetVariant::NORMAL, Mine, true, false, false, true, false, false, false, false, false},
      {"being carried", PetState::IN_STEAL, PetVariant::NORMAL, Other, false, true, false, true, false, false, false, false, false},
      {"no state", PetState::NON, PetVariant::NORMAL, None, false, false, false, true, false, false, false, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // This changes just the ad icon on the steal button. The steal button itself is offered with
    // either value.
    Orvane::RemoteConfig::CONFIG->stealByRewarded = k.stealByRewarded;
    player->inMyRoom = k.inMyRoom;
    player->inOtherRoom = k.inOtherRoom;
    player->isSteal = k.carrying;
    Pet* pet = MakePet({0, 0, 3}, k.state, k.variant, k.slot == Mine ? myRoom : k.slot == Other ? otherRoom : nullptr);
    world.Step(2);
    // Expected in each row, including those without a panel: detection and outline do not depend
    // on whether anything can be done with the pet.
    EXPECT_EQ(gui->lastPetDetected.get(), pet);
    EXPECT_TRUE(Outlined(pet));
    EXPECT_EQ(On(gui->viewBtnActionWithPet), k.view);
    // The buttons are compared only while their panel is shown. Under a hidden panel their own
    // switches may keep an earlier value.
    if (k.view) {
      EXPECT_EQ(On(gui->btnBuy), k.buy);
      EXPECT_EQ(On(gui->btnBuyRewarded), k.buyRewarded);
      EXPECT_EQ(On(gui->btnSell), k.sell);
      EXPECT_EQ(On(gui->btnStealPet), k.steal);
      EXPECT_EQ(On(gui->iconAdsBtnStealPet), k.stealByRewarded);
    }
    if (k.buy || k.buyRewarded) {
      EXPECT_EQ(gui->textPriceBuy->text, "1.5K");
      EXPECT_EQ(gui->textNameBuy->text, "Dog");
    }
    if (k.sell) {
      EXPECT_EQ(gui->textPriceSell->text, "250K");
      EXPECT_EQ(gui->textNameSell->text, "Dog");
    }
    engine::Engine::Get().Destroy(&pet->gameObject());
    // The pet must be gone before the next row puts another at the same spot, and its
    // disappearance alone has to close the panel.
    world.Step(2);
    EXPECT_FALSE(gui->lastPetDetected);
    EXPECT_FALSE(On(gui->viewBtnActionWithPet));
  }
  player->isSteal = false;
}

TEST_F(PlayerGUITest, TurningBetweenPetsMovesTheOutlineAndSnapsTheButton) {
  Pet* left = MakePet({-3, 0, 3}, PetState::IN_ROAD);
  Pet* right = MakePet({3, 0, 3}, PetState::IN_ROAD);
  // At a yaw of -45 degrees the left pet is straight ahead, about 4.24 away, and the right one is
  // 90 degrees off. Just one of them is ever inside the cone.
  player->transform().SetEulerAngles({0, -45, 0});
  world.Step(2);
  EXPECT_EQ(gui->lastPetDetected.get(), left);
  EXPECT_TRUE(Outlined(left));
  EXPECT_FALSE(Outlined(right));
  Vector3 overLeft = Screen(left->transform().position() + Vector3(0, 1, 0));
  // Being this close after two steps means the button jumped. A glide covers a sixth of the way
  // per step and would still be far off. The point aimed at is one unit above the pet.
  EXPECT_LT(glm::length(gui->btnBuy->transform().position() - overLeft), 0.01f);

  player->transform().SetEulerAngles({0, 45, 0});
  world.Step(2);
  EXPECT_EQ(gui->lastPetDetected.get(), right);
  EXPECT_FALSE(Outlined(left));
  EXPECT_TRUE(Outlined(right));
  Vector3 overRight = Screen(right->transform().position() + Vector3(0, 1, 0));
  EXPECT_LT(glm::length(gui->btnBuy->transform().position() - overRight), 0.01f);

  // Facing backwards puts both pets 135 degrees off, so the last outline has to go out with no
  // other pet taking over.
  player->transform().SetEulerAngles({0, 180, 0});
  world.Step(2);
  EXPECT_FALSE(Outlined(right));
  EXPECT_FALSE(gui->lastPetDetected);
  EXPECT_FALSE(On(gui->viewBtnActionWithPet));
}

TEST_F(PlayerGUITest, APetThatVanishedIsNotTouched) {
  Pet* first = MakePet({0, 0, 3}, PetState::IN_ROAD);
  world.Step(2);
  ASSERT_EQ(gui->lastPetDetected.get(), first);
  // The HUD still remembers the first pet when it is destroyed, and the second appears before the
  // next step. The change must not try to switch off an outline that no longer exists.
  engine::Engine::Get().Destroy(&first->gameObject());
  Pet* second = MakePet({0, 0, 2}, PetState::IN_ROAD);
  world.Step(2);
  EXPECT_EQ(gui->lastPetDetected.get(), second);
  EXPECT_TRUE(Outlined(second));
}

TEST_F(PlayerGUITest, AHoldInProgressKeepsItsButtonInPlace) {
  Pet* pet = MakePet({0, 0, 3}, PetState::WORKING, PetVariant::NORMAL, myRoom);
  player->inMyRoom = true;
  world.Step(2);
  ASSERT_TRUE(On(gui->btnSell));
  // Stands in for a press that is under way. The button must not slide from under the finger, so
  // its position is compared exactly.
  gui->btnSell->isLoading = true;
  Vector3 held = gui->btnSell->transform().position();
  // The pet moves to about 18 degrees off centre, still inside the cone, so the button has a new
  // place to go while the pet stays detected.
  pet->transform().SetPosition({1, 0, 3});
  world.Step(3);
  EXPECT_EQ(gui->btnSell->transform().position(), held);
  gui->btnSell->isLoading = false;
  world.Step(3);
  EXPECT_NE(gui->btnSell->transform().position(), held);
}

TEST_F(PlayerGUITest, LockButtonOnlyAtTheOwnUnlockedKey) {
  // The button is placed over the child object one unit above the lock, not over the lock itself,
  // so each key needs this child.
  auto key = [&](Room* room, Vector3 at) {
    GameObject* go = Thing("LockKey", at, engine::Layers::LockKey);
    auto* k = go->AddComponent<LockKey>();
    k->room = room;
    k->key = GameObject::Create("Key", &go->transform());
    k->key->transform().SetLocalPosition({0, 1, 0});
    return k;
  };
  LockKey* mine = key(myRoom, {0, 0, 3});
  world.Step(2);
  EXPECT_FALSE(On(gui->btnLockDoor));  // it starts locked
  // Moved far away while hidden, so that a single step shows whether it jumps to the key when it
  // appears.
  gui->btnLockDoor->transform().SetPosition({5000, 5000, 0});
  mine->LockDoor(false, false, 0);
  world.Step();
  ASSERT_TRUE(On(gui->btnLockDoor));
  EXPECT_LT(glm::length(gui->btnLockDoor->transform().position() - Screen(mine->key->transform().position())), 0.01f);
  EXPECT_EQ(gui->textTimeLock->text, "60 seconds");
  EXPECT_EQ(gui->textTimeLockRewarded->text, "10 minutes");
  // The rewarded time is given in seconds but shown in minutes: 90 / 60 reads "1.5 minutes". The
  // text follows the change on the next step.
  map->rebirthConfigManager->timeLockDoorRewarded = 90;
  world.Step();
  EXPECT_EQ(gui->textTimeLockRewarded->text, "1.5 minutes");
  mine->LockDoor(true, false, 0);
  world.Step();
  EXPECT_FALSE(On(gui->btnLockDoor));
  // The player's own key is removed first, so the other room's key is the only one the detector
  // can return.
  engine::Engine::Get().Destroy(&mine->gameObject());
  LockKey* theirs = key(otherRoom, {0, 0, 3});
  world.Step(2);
  // Unlocked like the first one, so the room alone is the reason the button stays hidden.
  theirs->LockDoor(false, false, 0);
  world.Step();
  EXPECT_FALSE(On(gui->btnLockDoor));
}

TEST_F(PlayerGUITest, OtherObjectsTable) {
  GameObject* box = Thing("CoinBox", {0, 0, 3}, engine::Layers::Interact);
  auto* coin = box->AddComponent<CoinRewardedInMap>();
  world.Step(2);
  EXPECT_EQ(gui->coinRewardedInMapDetected.get(), coin);
  EXPECT_TRUE(On(gui->btnGetCoinRewarded));
  EXPECT_FALSE(On(gui->btnUnlockPetSlot));
  EXPECT_FALSE(On(gui->btnCollectWeaponRewarded));
  EXPECT_EQ(gui->textCoinRewarded->text, "50K");
  // The data object appears only now, so the first text shows the amount without a rebirth level.
  // Level id 2 then triples it from 50K to 150K while the box stays detected.
  auto* data = GameObject::Create("Data")->AddComponent<DataManager>();
  data->currentRebirth = std::make_shared<RebirthConfig>();
  data->currentRebirth->id = 2;
  world.Step();
  EXPECT_EQ(gui->textCoinRewarded->text, "150K");  // grows with the rebirth level
  EXPECT_LT(glm::length(gui->btnGetCoinRewarded->transform().position() - Screen(box->transform().position())), 0.01f);
  engine::Engine::Get().Destroy(box);

  GameObject* slotGo = Thing("Slot", {0, 0, 3}, engine::Layers::Interact);
  auto* slot = slotGo->AddComponent<PetSlot>();
  slot->room = myRoom;
  world.Step(2);
  EXPECT_EQ(gui->petSlotDetected.get(), slot);
  EXPECT_TRUE(On(gui->btnUnlockPetSlot));
  EXPECT_FALSE(On(gui->btnGetCoinRewarded));
  EXPECT_EQ(gui->coinRewardedInMapDetected.get(), nullptr);  // the box is gone; the field is never cleared
  // The slot is still detected, only its owner changes. The button goes out on the next step, so
  // ownership is not decided once when the slot is first found.
  slot->room = otherRoom;
  world.Step();
  EXPECT_EQ(gui->petSlotDetected.get(), slot);
  EXPECT_FALSE(On(gui->btnUnlockPetSlot));
  engine::Engine::Get().Destroy(slotGo);

  GameObject* pickupGo = Thing("Pickup", {0, 0, 3}, engine::Layers::Interact);
  auto* pickup = pickupGo->AddComponent<WeaponRewardedInMap>();
  world.Step(2);
  EXPECT_EQ(gui->weaponRewardedInMapDetected.get(), pickup);
  EXPECT_TRUE(On(gui->btnCollectWeaponRewarded));
  EXPECT_FALSE(On(gui->btnUnlockPetSlot));
  engine::Engine::Get().Destroy(pickupGo);

  // An object on the right layer with none of the three components is detected but offers nothing,
  // and the last button has to be hidden again.
  Thing("Plain", {0, 0, 3}, engine::Layers::Interact);
  world.Step(2);
  EXPECT_FALSE(On(gui->btnCollectWeaponRewarded));
  EXPECT_FALSE(On(gui->btnGetCoinRewarded));
  EXPECT_FALSE(On(gui->btnUnlockPetSlot));
  EXPECT_EQ(gui->weaponRewardedInMapDetected.get(), nullptr);  // destroyed, so the handle reads empty
}

TEST_F(PlayerGUITest, MoveBtnSnapsBeyond200PixelsAndGlidesWithin) {
  auto* target = GameObject::Create("Target");
  target->transform().SetPosition({1, 0, 4});
  Vector3 s = Screen(target->transform().position());
  auto& button = gui->btnUnlockPetSlot->transform();
  // The share of the way covered by one glide at 60 steps per second, 1/6. From 150 pixels away
  // 125 remain, and from 199 about 165.8.
  const float f = (1.f / 60.f) * 10.f;
  struct Case {
    float offset;
    bool force;
    float left;
  } cases[] = {{250, false, 0}, {150, false, 150 * (1 - f)}, {150, true, 0}, {199, false, 199 * (1 - f)}};
  // The four rows separate the two reasons to jump: being more than 200 pixels away, and being
  // forced. Either one is enough.
  for (const auto& k : cases) {
    button.SetPosition(s + Vector3(k.offset, 0, 0));
    gui->MoveBtn(button, target->transform(), k.force);
    EXPECT_NEAR(glm::length(button.position() - s), k.left, 0.01f) << k.offset << " " << k.force;
  }
  // A pet button has no distance test: far away it still glides unless forced.
  Vector3 overPet = Screen(target->transform().position() + Vector3(0, 1, 0));
  // At 600 pixels MoveBtn would jump, but this call leaves 500, five sixths of the distance.
  button.SetPosition(overPet + Vector3(600, 0, 0));
  gui->MoveBtnActionWithPet(button, target->transform(), false);
  EXPECT_NEAR(glm::length(button.position() - overPet), 600 * (1 - f), 0.05f);
  gui->MoveBtnActionWithPet(button, target->transform(), true);
  EXPECT_LT(glm::length(button.position() - overPet), 0.01f);
  // On the screen canvas the button's rectangle is centred on that screen point.
  world.Step();
  gui->MoveBtnActionWithPet(button, target->transform(), true);
  Vector3 corners[4];
  static_cast<engine::RectTransform&>(button).GetWorldCorners(corners);
  // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre whatever the button's
  // size or pivot.
  Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  EXPECT_NEAR(centre.x, overPet.x, 0.5f);
  EXPECT_NEAR(centre.y, overPet.y, 0.5f);

  // On a 1920x1080 screen the HUD is drawn 1.5 times larger, but the snap distance stays 200
  // pixels: 250 pixels (167 units of the canvas) away still jumps, 199 pixels still glides.
  engine::Screen::SetSize(1920, 1080);
  world.Step();
  // The same world point has other pixel coordinates on the larger screen, so it is computed
  // again. The offsets below are counted from it in pixels.
  s = Screen(target->transform().position());
  for (const auto& k : {Case{250, false, 0}, Case{199, false, 199 * (1 - f)}}) {
    button.SetPosition(s + Vector3(k.offset, 0, 0));
    gui->MoveBtn(button, target->transform(), k.force);
    EXPECT_NEAR(glm::length(button.position() - s), k.left, 0.01f) << "1920x1080: " << k.offset;
  }
  gui->MoveBtn(button, target->transform(), true);
  static_cast<engine::RectTransform&>(button).GetWorldCorners(corners);
  centre = (corners[0] + corners[2]) * 0.5f;
  EXPECT_NEAR(centre.x, s.x, 0.5f);
  EXPECT_NEAR(centre.y, s.y, 0.5f);
  // The screen size is global, so it is restored for the tests that follow.
  engine::Screen::Reset();
}

}  // namespace
