/*
 * Turns a map layout into an object tree and registers one builder per template name. The stored
 * builders load their layout only when a map is created. Build then makes the floor, road, rooms,
 * characters, map objects and managers in that order, since later parts take pointers and
 * positions from earlier ones, and bakes the navigation mesh last. One rebirth table is loaded per
 * build and shared by the rooms and managers. References to the scene are joined separately:
 * WireScene runs the steps held in a static list against the objects found in the active scene.
 */
#include "game/logic/map/MapTemplateFactory.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/common/UiFactory.h"
#include "game/logic/config/MiniGameConfigManager.h"
#include "game/logic/config/PlayerConfigManager.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/data/ModelDataManager.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/booster/BoosterTemplate.h"
#include "game/logic/map/MapManager.h"
#include "game/logic/room/lock/LockDoorTrigger.h"
#include "game/logic/room/lock/LockKey.h"
#include "game/logic/character/bot/BotManager.h"
#include "game/logic/character/pet/DestroyPet.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/character/pet/PetTemplate.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/PetSlotCoin.h"
#include "game/logic/room/Room.h"
#include "game/logic/room/RoomCollectPet.h"
#include "game/logic/room/RoomManager.h"
#include "game/logic/room/RoomTrigger.h"
#include "game/logic/config/WeaponConfigManager.h"
#include "game/logic/weapon/WeaponManager.h"
#include "game/logic/weapon/WeaponTemplate.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using map_layout::Rgba;
using map_layout::V3;

namespace {

GameObject* Empty(const std::string& name, Transform* parent, const Vector3& localPos, float yaw = 0) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(localPos);
  if (yaw != 0) go->transform().SetLocalEulerAngles({0, yaw, 0});
  return go;
}

GameObject* Block(const std::string& name, Transform* parent, const Vector3& center, const Vector3& size, Color color,
                  PrimitiveType type = PrimitiveType::Cube) {
  return engine::CreatePrimitive(type, name, parent, center, size, color);
}

// A solid box: characters and pets are stopped by it.
GameObject* Solid(const std::string& name, Transform* parent, const Vector3& center, const Vector3& size, Color color,
                  int layer) {
  auto* go = Block(name, parent, center, size, color);
  go->layer = layer;
  go->AddComponent<engine::BoxCollider>();
  return go;
}

// A trigger volume, invisible.
GameObject* TriggerBox(const std::string& name, Transform* parent, const Vector3& center, const Vector3& size,
                       int layer = engine::Layers::Trigger) {
  auto* go = Empty(name, parent, center);
  go->layer = layer;
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return go;
}

// Returns the text, not the canvas that carries it. Callers that show or hide the whole label take
// the text's parent, which is the canvas object named by name.
engine::Text* WorldLabel(const std::string& name, Transform* parent, const Vector3& localPos, const std::string& text,
                         Color color, float worldWidth = 3.2f) {
  auto* canvas = UiFactory::WorldCanvas(name, parent, {300, 60}, worldWidth);
  canvas->transform().SetLocalPosition(localPos);
  auto* label = UiFactory::Label("Text", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 60}, text, 36, color);
  label->fontStyle = engine::FontStyle::Bold;
  label->outlineColor = UiFactory::kLabelOutline;
  return label;
}

Room* BuildRoom(const MapLayout& layout, const LayoutRoom& placement, Transform* rooms,
               const std::shared_ptr<RebirthConfigManager>& rebirthTable) {
  const auto& t = layout.roomTemplate;
  // Width and depth fall back together, so a list with a single number is ignored as a whole.
  float width = t.size.size() >= 2 ? t.size[0] : 26.f;
  float depth = t.size.size() >= 2 ? t.size[1] : 22.f;
  float h = t.wallHeight, th = t.wallThickness;
  Color wall = Rgba(layout.wallColor, Color(0.9f, 0.85f, 0.75f, 1));

  auto* room = Empty("Room_" + std::to_string(placement.id), rooms, V3(placement.position), placement.yaw);
  Transform* r = &room->transform();
  auto* rc = room->AddComponent<Room>();
  // PetSlotCoin compares this id with the id of a character's own room to decide who may collect,
  // so ids have to be unique within a layout.
  rc->id = placement.id;
  rc->rebirthConfigManager = rebirthTable;
  // The room runs from z = 0 at the doorway to z = depth, hence the centre at depth / 2. The
  // slab's top is at y = 0.04, above the road strip's top at 0.02.
  Block("RoomFloor", r, {0, 0.02f, depth / 2}, {width, 0.04f, depth}, Color(0.85f, 0.8f, 0.7f, 1));
  Solid("WallBack", r, {0, h / 2, depth}, {width, h, th}, wall, engine::Layers::Wall);
  Solid("WallLeft", r, {-width / 2, h / 2, depth / 2}, {th, h, depth}, wall, engine::Layers::Wall);
  Solid("WallRight", r, {width / 2, h / 2, depth / 2}, {th, h, depth}, wall, engine::Layers::Wall);
  // The front wall is two equal pieces beside the doorway. With width 26 and doorWidth 6 each
  // piece is 10 wide and centred at x = 3 + 5 = 8, so the right one covers 3 to 13 and the left
  // one -13 to -3.
  float segment = (width - t.doorWidth) / 2;
  float segX = t.doorWidth / 2 + segment / 2;
  Solid("WallFrontLeft", r, {-segX, h / 2, 0}, {segment, h, th}, wall, engine::Layers::Wall);
  Solid("WallFrontRight", r, {segX, h / 2, 0}, {segment, h, th}, wall, engine::Layers::Wall);

  rc->charStartPos = &Empty("CharStartPos", r, V3(t.charStartPos.position), t.charStartPos.yaw)->transform();
  auto* collect = TriggerBox("Entrance", r, V3(t.entrance.position), V3(t.entrance.size))->AddComponent<RoomCollectPet>();
  collect->room = rc;
  rc->detectPet = collect;
  TriggerBox("Volume", r, V3(t.volume.position), V3(t.volume.size))->AddComponent<RoomTrigger>()->room = rc;
  // The door holds no solid collider: a locked door stops characters through the doorway
  // trigger's flag, and pets walk through it. The trigger sits under the door, so it sees
  // contacts only while the door is shown; its +z points into the room.
  auto* door = Block("Door", r, V3(t.door.position), V3(t.door.size), Color(0.55f, 0.35f, 0.2f, 1));
  // Created under the room first because the layout gives its position in the room's frame, and
  // moved under the door only afterwards.
  auto* doorway = TriggerBox("DoorwayTrigger", r, V3(t.doorwayTrigger.position), V3(t.doorwayTrigger.size));
  doorway->transform().SetParent(&door->transform());
  auto* doorTrigger = doorway->AddComponent<LockDoorTrigger>();
  doorTrigger->room = rc;

  auto* key = TriggerBox("LockKey", r, V3(t.lockKey.position), V3(t.lockKey.size), engine::Layers::LockKey);
  key->tag = "LockKey";
  Block("Body", &key->transform(), {0, 0, 0}, V3(t.lockKey.size) * 0.6f, Color(0.3f, 0.3f, 0.35f, 1));
  // The layout gives both points in the room's frame, while this object is a child of the lock
  // pad. A key at (2, 1, 3) over a pad at (2, 0, 3) becomes the local offset (0, 1, 0).
  auto* keyPoint = Empty("Key", &key->transform(), V3(t.lockKey.key) - V3(t.lockKey.position));
  // The red and green spheres share one spot and size, so they are meant to be shown one at a
  // time.
  auto* red = Block("Red", &key->transform(), {0, 0.7f, 0}, {0.4f, 0.4f, 0.4f}, Color(1, 0.1f, 0.1f, 1), PrimitiveType::Sphere);
  auto* green = Block("Green", &key->transform(), {0, 0.7f, 0}, {0.4f, 0.4f, 0.4f}, Color(0.1f, 1, 0.2f, 1), PrimitiveType::Sphere);
  auto* viewLock = WorldLabel("ViewLock", &key->transform(), {0, 1.6f, 0}, "", Color(1, 0.3f, 0.3f, 1));
  // The canvas keeps the name ViewLock and the text inside it is renamed, so a lookup by name can
  // tell the two apart.
  viewLock->gameObject().name = "TextTimeLock";
  auto* lockKey = key->AddComponent<LockKey>();
  lockKey->room = rc;
  lockKey->trigger = doorTrigger;
  lockKey->door = door;
  lockKey->key = keyPoint;
  lockKey->obRed = red;
  lockKey->obGreen = green;
  // The local viewLock is the text; the field of the same name takes its parent canvas, so
  // switching that object hides the background and the text together.
  lockKey->viewLock = &viewLock->transform().parent()->gameObject();
  lockKey->textTimeLock = viewLock;
  rc->lockKey = lockKey;

  rc->textRoomName = WorldLabel("NameLabel", r, V3(t.nameLabel.position), "", Color::white());
  rc->textCashMulti = WorldLabel("MultiplierLabel", r, V3(t.multiplierLabel.position), "", Color(1, 0.85f, 0.2f, 1));

  // Sits at the room's origin without rotation, so slot positions from the layout can be used as
  // local positions unchanged.
  auto* slots = Empty("Slots", r, {0, 0, 0});
  for (const auto& s : t.slots) {
    Vector3 pos = V3(s.position);
    auto* slot = Empty("Slot_" + std::to_string(s.id), &slots->transform(), pos);
    slot->layer = engine::Layers::Interact;
    auto* coll = slot->AddComponent<engine::BoxCollider>();
    coll->SetSize(V3(s.size));
    coll->SetIsTrigger(true);
    auto* ps = slot->AddComponent<PetSlot>();
    ps->id = s.id;
    ps->room = rc;
    ps->coll = coll;
    // The seat is turned half a circle from the room's +z, so a pet placed on it faces the
    // doorway. PetSlot::SetWorking copies this transform's position and rotation to the pet.
    ps->petParent = &Empty("PetParent", &slot->transform(), {0, 0.1f, 0}, 180)->transform();
    ps->viewUnlock = Block("ViewUnlock", &slot->transform(), {0, 0.05f, 0}, {2.2f, 0.1f, 2.2f}, Color(0.4f, 0.75f, 0.4f, 1));
    // Same place and size as ViewUnlock. PetSlot shows one of the two in the player's room and
    // hides both in other rooms.
    ps->viewLock = Block("ViewLock", &slot->transform(), {0, 0.05f, 0}, {2.2f, 0.1f, 2.2f}, Color(0.45f, 0.45f, 0.5f, 1));
    // The pad becomes a child of the slot, so the slot's position is taken off. A slot at (5, 0,
    // 8) with a pad at (5, 0, 6) gives the local position (0, 0, -2).
    auto* pad = TriggerBox("CoinPad", &slot->transform(), V3(s.coinPad.position) - pos, V3(s.coinPad.size));
    Block("Pad", &pad->transform(), {0, 0, 0}, V3(s.coinPad.size), Color(1, 0.8f, 0.2f, 1));
    auto* pc = pad->AddComponent<PetSlotCoin>();
    pc->petSlot = ps;
    auto* coinText = WorldLabel("ViewCoin", &pad->transform(), {0, 1.2f, 0}, "0", Color(1, 0.9f, 0.3f, 1), 3.f);
    pc->textCoin = coinText;
    pc->viewCoin = &coinText->transform().parent()->gameObject();
    // Slot and pad point at each other: the slot starts and stops the counting, and the pad
    // reaches the room through the slot to save it.
    ps->petSlotCoin = pc;
    rc->listSlot.emplace_back(ps);
  }
  return rc;
}

}  // namespace

std::vector<MapTemplateFactory::SceneWiring>& MapTemplateFactory::Wiring() {
  // A function-local static is built on first use, so steps can be added even from static
  // initialisers of other source files.
  static std::vector<SceneWiring> steps;
  return steps;
}

void MapTemplateFactory::AddSceneWiring(SceneWiring step) { Wiring().push_back(std::move(step)); }
void MapTemplateFactory::ClearSceneWiring() { Wiring().clear(); }

// Looks only at active root objects and keeps the first match for each part. The HUD may be a root
// itself or a child of a GameHUD root. Parts that are not found stay null, so wiring steps have to
// check them.
MapSceneParts MapTemplateFactory::FindSceneParts() {
  MapSceneParts parts;
  for (GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
    if (!root->activeInHierarchy()) continue;
    if (!parts.hud && root->name == "HUD") parts.hud = root;
    if (!parts.hud && root->name == "GameHUD") {
      if (Transform* t = root->transform().Find("HUD")) parts.hud = &t->gameObject();
    }
    if (!parts.camera && root->name == "Main Camera") parts.camera = root;
  }
  // The joystick and the drag area are looked up under the HUD, so without a HUD both stay null as
  // well.
  if (parts.hud) {
    if (Transform* t = parts.hud->transform().Find("Joystick")) parts.joystick = &t->gameObject();
    if (Transform* t = parts.hud->transform().Find("CameraDrag")) parts.cameraDrag = &t->gameObject();
  }
  return parts;
}

void MapTemplateFactory::WireScene(GameObject& map) {
  MapSceneParts parts = FindSceneParts();
  // Every step gets the same set of parts. A step must not add or clear steps, because that would
  // invalidate the loop over this vector.
  for (const auto& step : Wiring()) step(map, parts);
}

std::shared_ptr<MapLayout> MapTemplateFactory::LoadLayout(const std::string& templateName) {
  return engine::Resources::Load<MapLayout>("maps/" + templateName);
}

void MapTemplateFactory::RegisterAll(const MiniGameConfigManager& maps) {
  for (const auto& m : maps.listMiniGame) {
    // Comes before the checks on mapPrefab, so the pets of a map without a template, or with one
    // already registered, are registered too.
    if (m && m->petConfigManager) PetTemplate::RegisterAll(*m->petConfigManager);
    // Entries that share a template name get one builder, the first. Skipping known names also
    // makes a second call harmless for the map templates.
    if (!m || m->mapPrefab.empty() || engine::Templates::Has(m->mapPrefab)) continue;
    std::string name = m->mapPrefab;
    // The name is captured by value because the builder is kept after this loop's variables are
    // gone. The layout is read on each creation, so a missing layout shows up as an error and a
    // null map then, not at registration.
    engine::Templates::Register(name, [name](Transform* parent) -> GameObject* {
      auto layout = LoadLayout(name);
      if (!layout) {
        engine::Debug::LogError("Map layout not found: " + name);
        return nullptr;
      }
      return Build(*layout, parent);
    });
  }
}

GameObject* MapTemplateFactory::Build(const MapLayout& layout, Transform* parent) {
  auto* root = GameObject::Create(layout.name.empty() ? "Map" : layout.name, parent);
  Transform* m = &root->transform();

  float fx = layout.floor.size.size() >= 2 ? layout.floor.size[0] : 180.f;
  float fz = layout.floor.size.size() >= 2 ? layout.floor.size[1] : 90.f;
  // Centred 0.1 below zero with a thickness of 0.2, so the walking surface is exactly y = 0.
  Solid("Floor", m, {0, -0.1f, 0}, {fx, 0.2f, fz}, Rgba(layout.floor.color, Color(0.45f, 0.7f, 0.35f, 1)),
        engine::Layers::Floor);

  Vector3 start = V3(layout.road.start), end = V3(layout.road.end);
  auto* road = Empty("Road", m, {0, 0, 0});
  Vector3 mid = (start + end) * 0.5f;
  float length = engine::math::Distance(start, end);
  // The strip is laid out with its length along local x. A road from (-80, 0, 0) to (80, 0, 0)
  // gets its centre at the origin and a length of 160.
  auto* strip = Block("Strip", &road->transform(), {mid.x, 0.01f, mid.z}, {length, 0.02f, layout.road.width},
                      Rgba(layout.road.color, Color(0.75f, 0.65f, 0.45f, 1)));
  Vector3 dir = end - start;
  // With start and end at the same x and z there is no direction to look along, so the strip keeps
  // its default rotation.
  if (dir.x != 0 || dir.z != 0) {
    // LookRotation points +z along the road, but the strip's long side is x; the extra quarter
    // turn brings the long side onto the road. Height is dropped from the direction to keep the
    // strip level.
    strip->transform().SetLocalRotation(engine::math::LookRotation({dir.x, 0, dir.z}) *
                                        engine::math::Euler(0, 90, 0));
  }
  auto* roadStart = Empty("Start", &road->transform(), start);
  auto* roadFinish = Empty("Finish", &road->transform(), end);
  TriggerBox("DestroyPet", &road->transform(), V3(layout.road.endTrigger.position), V3(layout.road.endTrigger.size))
      ->AddComponent<DestroyPet>();
  auto* pm = Empty("PetManager", m, {0, 0, 0})->AddComponent<PetManager>();
  pm->petPrefab = engine::Prefab{PetTemplate::kPet};
  pm->start = &roadStart->transform();
  pm->finish = &roadFinish->transform();

  auto rebirthTable = RebirthConfigManager::Load(kRebirthTable);
  auto* rooms = Empty("Rooms", m, {0, 0, 0});
  std::vector<engine::Ref<Room>> roomList;
  // Rooms are built in layout order, and both roomList and the children of Rooms keep it. The
  // character placement below relies on that order.
  for (const auto& r : layout.rooms) roomList.emplace_back(BuildRoom(layout, r, &rooms->transform(), rebirthTable));

  // Characters stand at the rooms' start points in order until the room manager deals them out.
  auto skins = PlayerConfigManager::Load(kSkinTable);
  // Has to precede the building of characters below, which takes its skins from this table.
  if (skins) CharacterTemplate::RegisterSkins(*skins);
  auto* characters = Empty("Characters", m, {0, 0, 0});
  for (size_t i = 0; i < layout.characters.size(); ++i) {
    const auto& c = layout.characters[i];
    // Used by a character that has no room at its index, for instance the fifth character of a map
    // with four rooms.
    Vector3 at{0, 1, 0};
    if (i < rooms->transform().children().size()) {
      if (Transform* startPos = rooms->transform().children()[i]->Find("CharStartPos")) {
        // Rooms may be turned, so the start point goes through world space into the frame of
        // Rooms. Rooms and Characters both sit at the map's origin unrotated, so the result is
        // also a valid local position under Characters. The character is raised by 1.
        at = rooms->transform().InverseTransformPoint(startPos->position()) + Vector3(0, 1, 0);
      }
    }
    const int id = static_cast<int>(i) + 1;
    CharacterBase* character = c.isPlayer ? static_cast<CharacterBase*>(CharacterTemplate::BuildPlayer(&characters->transform(), c.name, id))
                                          : CharacterTemplate::BuildBot(&characters->transform(), c.name, id, skins);
    character->transform().SetLocalPosition(at);
  }

  auto* objects = Empty("MapObjects", m, {0, 0, 0});
  Vector3 area = V3(layout.weaponArea.center);
  auto* weaponArea = Empty("WeaponArea", &objects->transform(), area);
  // The layout holds x and z only, so a thin y is put between them: {10, 30} becomes (10, 0.02,
  // 30), which is also the fallback.
  Vector3 areaSize = V3(layout.weaponArea.size.size() >= 2
                            ? std::vector<float>{layout.weaponArea.size[0], 0.02f, layout.weaponArea.size[1]}
                            : std::vector<float>{10, 0.02f, 30});
  Block("Ground", &weaponArea->transform(), {0, 0.01f, 0}, areaSize, Color(0.6f, 0.6f, 0.65f, 1));
  // Only the area's bounds are read; an enabled solid box would block characters.
  auto* areaBox = weaponArea->AddComponent<engine::BoxCollider>();
  // Uses the x and z extents of the visible ground, but a height of 1 instead of its 0.02.
  areaBox->SetSize({areaSize.x, 1, areaSize.z});
  areaBox->SetEnabled(false);
  WeaponTemplate::AddManager(*Empty("WeaponManager", m, {0, 0, 0}), WeaponConfigManager::Load(kWeaponTable), areaBox);
  auto* boosters = Empty("BoosterPads", &objects->transform(), {0, 0, 0});
  for (size_t i = 0; i < layout.boosterPads.size(); ++i) {
    const auto& b = layout.boosterPads[i];
    BoosterTemplate::BuildPad(&boosters->transform(), "Booster_" + std::to_string(i), static_cast<BoosterType>(b.type),
                              V3(b.position));
  }
  BoosterTemplate::BuildCoinBox(&objects->transform(), V3(layout.coinBox.position));
  BoosterTemplate::BuildPetSpot(&objects->transform(), V3(layout.petRewardedSpot.position));

  // The managers read the saved economy in their creation step, after the map card has set the
  // store's prefix.
  auto* managers = Empty("Managers", m, {0, 0, 0});
  auto* dm = managers->AddComponent<DataManager>();
  dm->rebirthConfigManager = rebirthTable;
  dm->playerConfigManager = skins;
  auto* mm = managers->AddComponent<ModelDataManager>();
  mm->playerConfigManager = dm->playerConfigManager;
  auto* rm = managers->AddComponent<RoomManager>();
  rm->listRoom = roomList;
  // Walks the characters in the order they were built, so listCharacter follows the layout as
  // listRoom does.
  for (Transform* c : characters->transform().children()) {
    if (auto* cb = c->gameObject().GetComponent<CharacterBase>()) rm->listCharacter.emplace_back(cb);
  }
  managers->AddComponent<BotManager>();
  // MapManager::Awake reads this table, so the assignment depends on Awake running after Build has
  // set the fields, not inside AddComponent.
  managers->AddComponent<MapManager>()->rebirthConfigManager = rebirthTable;

  // The floor and the walls make the navigation mesh, baked before any of the map's components run.
  engine::NavMeshBuildSettings nav;
  // Doors have no collider and triggers are on other layers, so the mesh runs through every
  // doorway whether or not the door is locked.
  nav.layerMask = engine::LayerMask::Of(engine::Layers::Floor) | engine::LayerMask::Of(engine::Layers::Wall);
  // A failed bake is only logged; the map is still returned, without a usable mesh.
  if (!engine::NavMesh::BuildFromColliders(*root, nav)) engine::Debug::LogError("Map " + layout.name + ": navigation mesh bake failed");
  return root;
}
