#pragma once
// The small pet map of the room tests with real bots: a floor baked into a navigation mesh, a
// lock key at every room, a map manager for the lock time and a weapon manager with three
// weapons. Every bot is built by the game's character template and starts held (its mind, mover
// and contact trigger off); a test lets go of what it exercises.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/character/bot/BotAI.h"
#include "game/logic/character/bot/BotControl.h"
#include "game/logic/character/bot/BotTrigger.h"
#include "game/logic/config/WeaponConfigManager.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/logic/weapon/Weapon.h"
#include "game/logic/weapon/WeaponManager.h"
#include "game/logic/weapon/WeaponTemplate.h"
#include "game/room/PetWorld.h"

namespace bot_test {

using namespace pet_world;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

inline constexpr int kPebble = 4;  // COMMON, price 0

struct BotMapOptions {
  int rooms = 4;  // the first is the player's when there is a player
  int slotsPerRoom = 6;
  bool withPlayer = true;
  bool withWeaponManager = true;
};

class BotWorldTest : public PetWorldTest {
 protected:
  void SetUp() override {
    PetWorldTest::SetUp();
    table->listPetConfig.push_back(detail::Kind(kPebble, "Pebble", PetType::COMMON, 0, 0, {1, 2, 3, 4}));
    PetTemplate::RegisterAll(*table);
    levels->listRebirth[0]->timeLockDoor = 45;
    weapons = std::make_shared<WeaponConfigManager>();
    weapons->numWeaponInMap = 0;
    for (int i = 0; i < 3; ++i) {
      auto w = std::make_shared<WeaponConfig>();
      w->id = 100 + i;
      w->prefab = "BotTestBlade" + std::to_string(i);
      w->animName = "Attack";
      weapons->listWeapon.push_back(w);
    }
    WeaponTemplate::RegisterAll(*weapons);
    table->periodSpawnPet = 1e9f;  // the road stays empty unless a test puts pets on it
  }
  void TearDown() override {
    engine::Random::ClearScript();
    PetWorldTest::TearDown();
  }

  // Rooms side by side along x, facing the road at z = -20; each bot starts in its own room.
  void BuildBotMap(BotMapOptions options = {}) {
    map = {};
    bots.clear();
    GameObject* root = engine::Instantiate([&](Transform* parent) {
      auto* r = GameObject::Create("Map", parent);
      Transform* t = &r->transform();
      auto* floor = GameObject::Create("Floor", t);
      floor->layer = engine::Layers::Floor;
      floor->transform().SetLocalPosition({0, -0.1f, 0});
      floor->AddComponent<engine::BoxCollider>()->SetSize({240, 0.2f, 120});

      auto* managers = GameObject::Create("Managers", t);
      auto* dm = managers->AddComponent<DataManager>();
      dm->rebirthConfigManager = levels;
      map.data = dm;
      managers->AddComponent<MapManager>()->rebirthConfigManager = levels;
      if (options.withWeaponManager) {
        auto* wm = managers->AddComponent<WeaponManager>();
        wm->weaponConfigManager = weapons;
      }

      AddRoad(map, t, 100, false);

      auto* roomsGo = GameObject::Create("Rooms", t);
      auto* charsGo = GameObject::Create("Characters", t);
      auto* rm = managers->AddComponent<RoomManager>();
      for (int i = 0; i < options.rooms; ++i) {
        Room* room = MakeRoom(10 + i, &roomsGo->transform(), {-75.f + 50.f * static_cast<float>(i), 0, 0},
                              options.slotsPerRoom, levels);
        AddLockKey(*room);
        rm->listRoom.emplace_back(room);
        bool player = options.withPlayer && i == 0;
        CharacterBase* c = nullptr;
        if (player) {
          c = MakeCharacter(true, i + 1, &charsGo->transform(), {0, 0, -40});
          map.player = static_cast<Player*>(c);
        } else {
          Bot* bot = CharacterTemplate::BuildBot(&charsGo->transform(), "Bot_" + std::to_string(i + 1), i + 1, nullptr);
          bot->transform().SetLocalPosition({5.f * static_cast<float>(i), 0, -40});
          c = bot;
          bots.emplace_back(bot);
          map.bots.emplace_back(bot);
        }
        rm->listCharacter.emplace_back(c);
      }
      map.rooms = rm;
      for (const auto& b : bots) Hold(*b);
      engine::NavMeshBuildSettings nav;
      nav.layerMask = engine::LayerMask::Of(engine::Layers::Floor);
      EXPECT_TRUE(engine::NavMesh::BuildFromColliders(*r, nav));
      return r;
    });
    map.root = root;
  }

  // A lock key in front of the room's right-hand wall, locked by its start step.
  static LockKey* AddLockKey(Room& room) {
    auto* keyGo = GameObject::Create("LockKey", &room.transform());
    keyGo->transform().SetLocalPosition({8, 1, 1});
    keyGo->layer = engine::Layers::LockKey;
    keyGo->tag = "LockKey";
    auto* box = keyGo->AddComponent<engine::BoxCollider>();
    box->SetSize({1.5f, 2, 1.5f});
    box->SetIsTrigger(true);
    auto* key = keyGo->AddComponent<LockKey>();
    key->room = &room;
    key->door = GameObject::Create("Door", &room.transform());
    auto* point = GameObject::Create("Key", &keyGo->transform());
    point->transform().SetLocalPosition({0, 0.5f, -0.5f});
    key->key = point;
    room.lockKey = key;
    return key;
  }

  static BotAI* AI(Bot& bot) { return bot.GetComponent<BotAI>(); }
  static BotControl* Control(Bot& bot) { return bot.GetComponent<BotControl>(); }
  static BotTrigger* Contact(Bot& bot) { return bot.GetComponentInChildren<BotTrigger>(); }
  static void Hold(Bot& bot) {
    AI(bot)->SetEnabled(false);
    Control(bot)->SetEnabled(false);
    Contact(bot)->SetEnabled(false);
  }

  Bot* BotAt(size_t i) const { return bots[i].get(); }
  static Room* RoomOf(const CharacterBase& c) { return c.room.get(); }
  // A room that is neither `a`'s nor `b`'s.
  Room* OtherRoom(const Room* a, const Room* b = nullptr) const {
    for (const auto& r : map.rooms->listRoom) {
      if (r.get() != a && r.get() != b) return r.get();
    }
    return nullptr;
  }
  Pet* RoadPet(int kind) {
    Pet* pet = MakePet(kind);
    pet->SetInRoad(map.roadStart.get(), map.roadFinish.get());
    return pet;
  }
  static int WeaponId(const CharacterBase& c) {
    const Weapon* w = c.currentWeapon.get();
    return w && w->config ? w->config->id : -1;
  }

  // A fresh map, started (room labels drawn, doors locked), with the first bot at hand.
  void Fresh(BotMapOptions options = {}) {
    if (map.root) {
      engine::Destroy(map.root.get());
      world.Step(1);
    }
    BuildBotMap(options);
    world.Step(1);
    me = BotAt(0);
    ai = AI(*me);
    own = RoomOf(*me);
    ASSERT_TRUE(me && ai && own && own->lockKey);
  }
  // A room of neither the first bot nor the player.
  Room* Stranger() const { return OtherRoom(own, MyRoom()); }
  // `thief` carries `pet` off.
  static void Carry(CharacterBase& thief, Pet& pet) {
    thief.StealPet(&pet, true);
    pet.StealPet(&thief, true);
  }

  std::shared_ptr<WeaponConfigManager> weapons;
  std::vector<engine::Ref<Bot>> bots;
  Bot* me = nullptr;
  BotAI* ai = nullptr;
  Room* own = nullptr;
};

}  // namespace bot_test
