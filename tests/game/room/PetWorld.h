/*
 * Gives tests a playable pet map without asset files. SetUp prepares what outlives a map: the pet
 * table with its registered templates, the level list and the game manager. BuildMap then creates
 * the road, rooms and characters in one Instantiate callback and leaves references to them in
 * `map`, which the helper methods read, so it has to run before them. Restart replaces the map but
 * keeps the stored data, which is how tests check saving. The table and the levels are shared by
 * pointer, so a change to them reaches the objects that hold them.
 */
#pragma once
// A small map built from code: managers, a road, rooms with slots and pads, the player and
// bots, and a pet table of three kinds. Rooms, slots and pets behave only as a whole, so the
// pet, room and e2e tests share it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/config/MiniGameConfigManager.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/PetSlotCoin.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/RoomManager.h"
#include "support/TestWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/GameManager.h"
#include "game/logic/character/bot/BotManager.h"
#include "game/logic/character/pet/DestroyPet.h"
#include "game/logic/character/pet/PetTemplate.h"
#include "game/logic/room/RoomCollectPet.h"
#include "game/logic/room/RoomTrigger.h"
#include "sdk/RemoteConfig.h"

namespace pet_world {

// Kinds of the test table.
inline constexpr int kBunny = 1;   // COMMON, price 1500, 25/s normal
inline constexpr int kGhost = 2;   // SECRET, price 100, 5/s normal
inline constexpr int kDragon = 3;  // LEGENDARY, price 5000, 7/s normal

// An aggregate, so a test can name just the field it changes, as in `{.ratioCoin = 2.5f}`.
// `withRoad` decides only whether the end trigger is built: the start and finish points and the
// PetManager are created either way.
struct MapOptions {
  int rooms = 2;
  int slotsPerRoom = 6;
  bool withPlayer = true;
  bool withBotManager = false;
  bool withRoad = true;
  float ratioCoin = 1.5f;
};

// Filled by BuildMap and replaced as a whole on the next build, so the bot list does not grow
// across restarts. `player` stays empty when the map is built without one; in that case the first
// room gets a bot.
struct MapHandles {
  engine::Ref<engine::GameObject> root;
  engine::Ref<DataManager> data;
  engine::Ref<PetManager> pets;
  engine::Ref<RoomManager> rooms;
  engine::Ref<Player> player;
  std::vector<engine::Ref<CharacterBase>> bots;
  engine::Ref<engine::Transform> roadStart, roadFinish;
};

// Derived fixtures call this SetUp first and then BuildMap, since SetUp alone creates no map. Raw
// pointers taken from a map are good until Restart, after which they have to be fetched again.
class PetWorldTest : public testing_support::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the map as one template, so every creation step runs after the wiring.
  MapHandles& BuildMap(MapOptions options = {});
  // Ends the map and builds it again from the same store (a restart of the map).
  MapHandles& Restart(MapOptions options = {});

  std::shared_ptr<PetSpawn> Spawn(int kind, PetVariant variant = PetVariant::NORMAL);
  Pet* MakePet(int kind, PetVariant variant = PetVariant::NORMAL);
  Room* MyRoom() const { return RoomManager::MyRoom(); }
  Room* BotRoom(int index = 0) const;
  // Places the pet straight into a slot of the room, working (as a restore does).
  Pet* PutWorking(Room* room, int slotIndex, int kind, PetVariant variant = PetVariant::NORMAL);
  CharacterBase* Owner(Room* room) const;
  std::string SavedRoom() const;

  std::shared_ptr<PetConfigManager> table;
  // The same list is held by the DataManager and by each room, so the ratio that BuildMap writes
  // into level 0 applies to all of them.
  std::shared_ptr<RebirthConfigManager> levels;
  MapHandles map;
  // Created outside the map's root, so Restart, which destroys that root, leaves the game manager
  // in place.
  engine::Ref<engine::GameObject> gameManagerObject;
};

}  // namespace pet_world

namespace pet_world {
using engine::GameObject;
using engine::Transform;
using engine::Vector3;


namespace detail {

// The first value of `cps` is the normal rate, 25 for the bunny. The body prefab name is derived
// from the kind's name, for example TestBody_Bunny, and PetTemplate::RegisterAll receives the
// finished table.
inline std::shared_ptr<PetConfig> Kind(int id, const std::string& name, PetType type, int64_t buy, int64_t sell,
                                std::vector<int64_t> cps) {
  auto c = std::make_shared<PetConfig>();
  c->id = id;
  c->name = name;
  c->type = type;
  c->buyPrice = buy;
  c->sellPrice = sell;
  c->listCoinPerSecond = std::move(cps);
  c->listPrefab = {"TestBody_" + name};
  return c;
}

// `pos` is local to the parent, so a room's triggers move with the room. The object is returned so
// that the caller can attach the component that reacts to the contact.
inline GameObject* Trigger(const std::string& name, Transform* parent, const Vector3& pos, const Vector3& size) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(pos);
  go->layer = engine::Layers::Trigger;
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return go;
}

inline engine::Text* Label(const std::string& name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<engine::Text>();
}

inline CharacterBase* MakeCharacter(bool player, int id, Transform* parent, const Vector3& at) {
  auto* go = GameObject::Create(player ? "Player" : "Bot_" + std::to_string(id), parent);
  go->tag = "Character";
  go->layer = engine::Layers::Character;
  go->transform().SetLocalPosition(at);
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetIsKinematic(true);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  CharacterBase* c = player ? go->AddComponent<Player>() : go->AddComponent<CharacterBase>();
  c->id = id;
  c->isPlayer = player;
  c->rigid = rb;
  c->coll = capsule;
  if (!player) c->charName = "Bot " + std::to_string(id);
  auto* hand = GameObject::Create("PetInHandPos", &go->transform());
  hand->transform().SetLocalPosition({0, 2.5f, 0.5f});
  c->petInHandPos = &hand->transform();
  return c;
}

// A room facing -z with its entrance at the origin of its local space.
inline Room* MakeRoom(int id, Transform* parent, const Vector3& at, int slots, std::shared_ptr<RebirthConfigManager> levels) {
  auto* go = GameObject::Create("Room_" + std::to_string(id), parent);
  go->transform().SetLocalPosition(at);
  auto* room = go->AddComponent<Room>();
  room->id = id;
  // Each room takes its own shared pointer to the one level list; the move merely saves a copy of
  // the parameter.
  room->rebirthConfigManager = std::move(levels);
  auto* start = GameObject::Create("CharStartPos", &go->transform());
  start->transform().SetLocalPosition({0, 0, 4});
  room->charStartPos = &start->transform();
  auto* entrance = Trigger("Entrance", &go->transform(), {0, 2, -1.5f}, {6, 4, 1});
  auto* collect = entrance->AddComponent<RoomCollectPet>();
  collect->room = room;
  room->detectPet = collect;
  Trigger("Volume", &go->transform(), {0, 1.5f, 10}, {24, 3, 20})->AddComponent<RoomTrigger>()->room = room;
  room->textRoomName = Label("NameLabel", &go->transform());
  room->textCashMulti = Label("MultiplierLabel", &go->transform());
  for (int i = 0; i < slots; ++i) {
    // Slots stand in a row 4 apart: slot 0 at x = -10, slot 5 at -10 + 4 x 5 = 10. More than six
    // slots extend the row to the right.
    Vector3 pos{-10.f + 4.f * static_cast<float>(i), 0, 14};
    auto* slotGo = GameObject::Create("Slot_" + std::to_string(i), &go->transform());
    slotGo->transform().SetLocalPosition(pos);
    slotGo->layer = engine::Layers::Interact;
    auto* slot = slotGo->AddComponent<PetSlot>();
    slot->id = i;
    // These back links, together with `petSlot` on the pad below, form the chain from pad to slot
    // to room. The owner of a pad is found at the end of that chain.
    slot->room = room;
    auto* coll = slotGo->AddComponent<engine::BoxCollider>();
    coll->SetSize({2.5f, 1, 2.5f});
    coll->SetIsTrigger(true);
    slot->coll = coll;
    auto* seat = GameObject::Create("PetParent", &slotGo->transform());
    seat->transform().SetLocalPosition({0, 0.1f, 0});
    slot->petParent = &seat->transform();
    slot->viewLock = GameObject::Create("ViewLock", &slotGo->transform());
    slot->viewUnlock = GameObject::Create("ViewUnlock", &slotGo->transform());
    // The pad lies 2.4 in front of the slot's centre, on the side of the entrance.
    auto* padGo = Trigger("CoinPad", &slotGo->transform(), {0, 0.05f, -2.4f}, {2, 0.2f, 1.4f});
    auto* pad = padGo->AddComponent<PetSlotCoin>();
    pad->petSlot = slot;
    pad->viewCoin = GameObject::Create("ViewCoin", &padGo->transform());
    // The label is a child of the coin view, so hiding the view hides the amount too. The claim
    // effect hangs on the pad itself and does not depend on the view being active.
    pad->textCoin = Label("TextCoin", &pad->viewCoin->transform());
    auto* fxGo = GameObject::Create("FxClaim", &padGo->transform());
    pad->fxClaim = fxGo->AddComponent<engine::ParticleSystem>();
    slot->petSlotCoin = pad;
    // Slots are appended in order, so a slot's index in the list equals its id. Tests rely on this
    // when they address slots by number.
    room->listSlot.emplace_back(slot);
  }
  return room;
}

// The road along z = -20 from x = -halfLength to halfLength, with its end trigger when `withEnd`,
// and the pet manager that walks it.
inline void AddRoad(MapHandles& map, Transform* parent, float halfLength, bool withEnd) {
  auto* road = GameObject::Create("Road", parent);
  auto* start = GameObject::Create("Start", &road->transform());
  start->transform().SetLocalPosition({-halfLength, 0, -20});
  auto* finish = GameObject::Create("Finish", &road->transform());
  finish->transform().SetLocalPosition({halfLength, 0, -20});
  map.roadStart = &start->transform();
  map.roadFinish = &finish->transform();
  // The trigger stands 2 past the finish. With a half length of 60 the finish is at x = 60 and the
  // trigger at x = 62.
  if (withEnd) Trigger("DestroyPet", &road->transform(), {halfLength + 2, 1, -20}, {2, 2, 8})->AddComponent<DestroyPet>();
  // Built even without the end trigger, because MakePet creates its pets through this manager.
  auto* pm = GameObject::Create("PetManager", parent)->AddComponent<PetManager>();
  pm->petPrefab = {PetTemplate::kPet};
  pm->start = &start->transform();
  pm->finish = &finish->transform();
  map.pets = pm;
}

}  // namespace detail
using namespace detail;

inline void PetWorldTest::SetUp() {
  // The prefix is global, so it is set before anything here can read or write stored values, and
  // TearDown puts the usual one back. The game config below carries the same prefix.
  AntiCheatPref::prefix = "pets_";
  Orvane::RemoteConfig::CONFIG.reset();

  table = std::make_shared<PetConfigManager>();
  table->petDefaultPrefab = "TestBody_Default";
  table->listPetConfig = {Kind(kBunny, "Bunny", PetType::COMMON, 1500, 700, {25, 50, 100, 200}),
                          Kind(kGhost, "Ghost", PetType::SECRET, 100, 50, {5, 10, 20, 40}),
                          Kind(kDragon, "Dragon", PetType::LEGENDARY, 5000, 2500, {7, 14, 28, 56})};
  // COMMON is the one type in the spawn list and the bunny the one COMMON kind. Tests get ghosts
  // and dragons by asking for their id.
  table->listPetSpawnConfig = {{PetType::COMMON, 100, -1}};
  table->listPetVariantSpawnConfig = {{PetVariant::NORMAL, 100}};
  // Has to come after the kinds are filled in, since the templates are registered from the table's
  // contents.
  PetTemplate::RegisterAll(*table);

  levels = std::make_shared<RebirthConfigManager>();
  // The levels multiply by 1.5, 2.5 and 3.5. BuildMap overwrites the first of these with its
  // option.
  for (int i = 0; i < 3; ++i) {
    auto r = std::make_shared<RebirthConfig>();
    r->id = i;
    r->ratioCoin = 1.5f + static_cast<float>(i);
    levels->listRebirth.push_back(r);
  }

  auto* gmGo = GameObject::Create("GameManager");
  auto* gm = gmGo->AddComponent<GameManager>();
  auto config = std::make_shared<MiniGameConfig>();
  config->petConfigManager = table;
  config->prefixPref = "pets_";
  gm->SetMiniGameConfig(config);
  gameManagerObject = gmGo;
}

inline void PetWorldTest::TearDown() {
  Orvane::RemoteConfig::CONFIG.reset();
  AntiCheatPref::prefix = "anticheat_";
}

// Does not remove an earlier map, so a second build within one test goes through Restart. The
// callback fills `map` by reference while it creates the objects.
inline MapHandles& PetWorldTest::BuildMap(MapOptions options) {
  // Written on each build, so a Restart without options returns to 1.5 and does not keep the ratio
  // of the previous map.
  levels->listRebirth[0]->ratioCoin = options.ratioCoin;
  map = {};
  GameObject* root = engine::Instantiate([&](Transform* parent) {
    auto* r = GameObject::Create("Map", parent);
    Transform* t = &r->transform();
    auto* managers = GameObject::Create("Managers", t);
    auto* dm = managers->AddComponent<DataManager>();
    dm->rebirthConfigManager = levels;
    map.data = dm;
    AddRoad(map, t, 60, options.withRoad);

    auto* roomsGo = GameObject::Create("Rooms", t);
    auto* charsGo = GameObject::Create("Characters", t);
    auto* rm = managers->AddComponent<RoomManager>();
    for (int i = 0; i < options.rooms; ++i) {
      // Room ids start at 10 and character ids at 1, so the two cannot be confused in small maps.
      // Rooms are 40 apart: the default two stand at x = -40 and x = 0.
      Room* room = MakeRoom(10 + i, &roomsGo->transform(), {-40.f + 40.f * static_cast<float>(i), 0, 0},
                            options.slotsPerRoom, levels);
      rm->listRoom.emplace_back(room);
      // Only the first character can be the player. Rooms and characters are appended in step, so
      // equal positions in the two lists come from the same pass. In the default map the first bot
      // has id 2.
      bool player = options.withPlayer && i == 0;
      CharacterBase* c = MakeCharacter(player, i + 1, &charsGo->transform(), {0, 0, -40.f - 5.f * i});
      rm->listCharacter.emplace_back(c);
      if (player) {
        map.player = static_cast<Player*>(c);
      } else {
        map.bots.emplace_back(c);
      }
    }
    map.rooms = rm;
    if (options.withBotManager) managers->AddComponent<BotManager>();
    return r;
  });
  map.root = root;
  return map;
}

// One frame runs between destroying the old map and building the new one. Stored values are left
// alone, so the new map starts from what the old one saved. Options are not remembered and have to
// be passed again.
inline MapHandles& PetWorldTest::Restart(MapOptions options) {
  if (map.root) engine::Destroy(map.root.get());
  world.Step(1);
  return BuildMap(options);
}

inline std::shared_ptr<PetSpawn> PetWorldTest::Spawn(int kind, PetVariant variant) {
  return table->GetPetSpawn(kind, variant);
}

inline Pet* PetWorldTest::MakePet(int kind, PetVariant variant) { return map.pets->InitPet(Spawn(kind, variant)); }

// `seen` advances only on rooms that are not the player's, because the increment is evaluated
// last. If room 0 is the player's, index 0 gives room 1 and index 1 gives room 2. Null is returned
// when there are too few bot rooms.
inline Room* PetWorldTest::BotRoom(int index) const {
  int seen = 0;
  for (const auto& room : map.rooms->listRoom) {
    if (room && !room->myRoom && seen++ == index) return room.get();
  }
  return nullptr;
}

// Skips buying and walking. The slot and the pet each have their own init call, and both are
// needed for the two to refer to each other. `slotIndex` is not range checked, so it must be below
// the room's slot count.
inline Pet* PetWorldTest::PutWorking(Room* room, int slotIndex, int kind, PetVariant variant) {
  Pet* pet = MakePet(kind, variant);
  PetSlot* slot = room->listSlot[static_cast<size_t>(slotIndex)].get();
  slot->InitWithPet(pet, 0);
  pet->InitInPetSlot(slot);
  return pet;
}

// Null for a null room, and also for a room that has no character.
inline CharacterBase* PetWorldTest::Owner(Room* room) const { return room ? room->character.get() : nullptr; }

// Returns the stored text of the player's room, or an empty string when nothing has been saved
// under the key.
inline std::string PetWorldTest::SavedRoom() const { return AntiCheatPref::GetString(DataManager::KEY_MY_ROOM, ""); }

}  // namespace pet_world
