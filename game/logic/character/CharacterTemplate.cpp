#include "game/logic/character/CharacterTemplate.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/logic/character/CharacterControl.h"
#include "game/logic/character/PlayerModel.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/character/bot/BotAI.h"
#include "game/logic/character/bot/BotControl.h"
#include "game/logic/character/bot/BotTrigger.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerControl.h"
#include "game/logic/character/CharacterDetectFront.h"
#include "game/logic/character/player/PlayerGUI.h"
#include "game/logic/config/PlayerConfigManager.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Body colours of the skins, one per skin in table order; skins past the palette get hues a golden
// angle apart, so no two skins of a table look alike.
constexpr Color kSkinPalette[] = {{0.2f, 0.5f, 1, 1},     {0.15f, 0.15f, 0.2f, 1}, {0.85f, 0.25f, 0.2f, 1},
                                  {0.3f, 0.75f, 0.35f, 1}, {0.95f, 0.7f, 0.2f, 1},  {0.6f, 0.35f, 0.8f, 1},
                                  {0.95f, 0.5f, 0.7f, 1},  {0.4f, 0.8f, 0.85f, 1}};
constexpr size_t kSkinPaletteSize = sizeof(kSkinPalette) / sizeof(kSkinPalette[0]);

Color SkinColorAt(size_t index) {
  if (index < kSkinPaletteSize) return kSkinPalette[index];
  float h = std::fmod(0.11f + 0.618034f * static_cast<float>(index - kSkinPaletteSize), 1.f) * 6.f;
  float x = 1.f - std::fabs(std::fmod(h, 2.f) - 1.f);
  Color c;
  switch (static_cast<int>(h)) {
    case 0: c = {1, x, 0, 1}; break;
    case 1: c = {x, 1, 0, 1}; break;
    case 2: c = {0, 1, x, 1}; break;
    case 3: c = {0, x, 1, 1}; break;
    case 4: c = {x, 0, 1, 1}; break;
    default: c = {1, 0, x, 1}; break;
  }
  // Muted toward white, like the palette.
  return {0.25f + 0.7f * c.r, 0.25f + 0.7f * c.g, 0.25f + 0.7f * c.b, 1};
}

// The colour each registered skin template was built with, by template name.
std::map<std::string, Color>& SkinColors() {
  static std::map<std::string, Color> colors;
  return colors;
}

template <class T>
T* BuildCharacter(Transform* parent, const std::string& name, int id, CharacterControl*& control,
                  bool playerControl) {
  auto* go = GameObject::Create(name, parent);
  go->tag = "Character";
  go->layer = engine::Layers::Character;
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(1);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(2);
  capsule->SetCenter({0, 1, 0});
  T* character = go->AddComponent<T>();
  character->id = id;
  character->rigid = body;
  character->coll = capsule;
  if (playerControl) {
    control = go->AddComponent<PlayerControl>();
  } else {
    control = go->AddComponent<BotControl>();
  }
  character->characterControl = control;
  auto* bodyParent = GameObject::Create("BodyParent", &go->transform());
  character->bodyParent = &bodyParent->transform();
  character->body = bodyParent;
  // A bot drops its weapon when it is created, before it has a body: its hand must exist.
  auto* hand = GameObject::Create("WeaponParent", &go->transform());
  hand->transform().SetLocalPosition({0.5f, 1, 0.3f});
  character->weaponParent = &hand->transform();
  auto* carry = GameObject::Create("PetInHandPos", &go->transform());
  carry->transform().SetLocalPosition({0, 2.4f, 0.2f});
  character->petInHandPos = &carry->transform();
  return character;
}

// The player among rivals of the same skin: a bright ring at the feet with a notch toward the
// facing, and an outline around the whole character. Visual only: no collider.
void AddPlayerMarker(Transform& player) {
  const Color ring(1, 0.85f, 0.15f, 1);
  auto* marker = GameObject::Create("PlayerMarker", &player);
  engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Ring", &marker->transform(), {0, 0.03f, 0},
                          {1.7f, 0.015f, 1.7f}, ring);
  engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "RingInside", &marker->transform(), {0, 0.04f, 0},
                          {1.35f, 0.015f, 1.35f}, Color(0.2f, 0.2f, 0.25f, 1));
  auto* notch = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Facing", &marker->transform(), {0, 0.05f, 0.85f},
                                        {0.32f, 0.03f, 0.32f}, ring);
  notch->transform().SetLocalEulerAngles({0, 45, 0});
  auto* outline = player.gameObject().AddComponent<engine::Outline>();
  outline->OutlineMode = engine::Outline::Mode::OutlineVisible;
  outline->OutlineColor = ring;
  outline->OutlineWidth = 2.f;
}

}  // namespace

GameObject* CharacterTemplate::BuildSkin(Transform* parent, const std::string& name, Color color) {
  auto* root = GameObject::Create(name, parent);
  auto* model = root->AddComponent<PlayerModel>();
  model->anim = root->AddComponent<engine::Animator>();
  engine::CreatePrimitive(engine::PrimitiveType::Capsule, "Mesh", &root->transform(), {0, 0.9f, 0}, {0.9f, 0.9f, 0.9f},
                          color);
  auto* head = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Head", &root->transform(), {0, 2.05f, 0},
                                       {0.7f, 0.7f, 0.7f}, Color(0.98f, 0.85f, 0.7f, 1));
  engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Nose", &head->transform(), {0, 0, 0.5f},
                          {0.25f, 0.25f, 0.25f}, color);
  // Eyes: the face shows which way the character looks.
  for (float x : {-0.2f, 0.2f}) {
    engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Eye", &head->transform(), {x, 0.12f, 0.42f},
                            {0.2f, 0.24f, 0.2f}, Color(0.08f, 0.08f, 0.1f, 1));
  }
  auto* hand = GameObject::Create("Hand", &root->transform());
  hand->transform().SetLocalPosition({0.55f, 1.0f, 0.35f});
  model->weaponParent = &hand->transform();
  return root;
}

void CharacterTemplate::RegisterSkins(const PlayerConfigManager& table) {
  for (size_t i = 0; i < table.listModel.size(); ++i) {
    const auto& skin = table.listModel[i];
    if (!skin || skin->prefab.empty() || engine::Templates::Has(skin->prefab)) continue;
    std::string name = skin->prefab;
    Color color = SkinColorAt(i);
    SkinColors()[name] = color;
    engine::Templates::Register(name, [name, color](Transform* parent) { return BuildSkin(parent, name, color); });
  }
}

Color CharacterTemplate::SkinColor(const PlayerModelConfig& skin) {
  auto it = SkinColors().find(skin.prefab);
  return it != SkinColors().end() ? it->second : Color(0.7f, 0.7f, 0.7f, 1);
}

Player* CharacterTemplate::BuildPlayer(Transform* parent, const std::string& name, int id) {
  CharacterControl* control = nullptr;
  Player* player = BuildCharacter<Player>(parent, name, id, control, true);
  player->isPlayer = true;
  AddPlayerMarker(player->transform());
  auto* mover = static_cast<PlayerControl*>(control);
  mover->rigid = player->rigid;
  mover->player = player;
  return player;
}

Bot* CharacterTemplate::BuildBot(Transform* parent, const std::string& name, int id,
                                 std::shared_ptr<PlayerConfigManager> skins) {
  CharacterControl* control = nullptr;
  Bot* bot = BuildCharacter<Bot>(parent, name, id, control, false);
  bot->playerConfigManager = std::move(skins);
  bot->agent = bot->gameObject().AddComponent<engine::NavMeshAgent>();
  // The agent only plans: the body stands on the floor and is moved by physics (a knock-back
  // plays out), never pinned to the agent's position.
  bot->agent->SetUpdatePosition(false);
  bot->agent->SetUpdateRotation(false);
  auto* ai = bot->gameObject().AddComponent<BotAI>();
  ai->bot = bot;
  auto* mover = static_cast<BotControl*>(control);
  mover->bot = bot;
  mover->botAI = ai;
  mover->rigid = bot->rigid;
  // The contact trigger is no character: rooms, pads, slots and weapons look for that tag, and
  // the player's detectors never read its layer.
  auto* contact = GameObject::Create("BotTrigger", &bot->transform());
  contact->layer = engine::Layers::Trigger;
  auto* sphere = contact->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(kBotTriggerRadius);
  sphere->SetCenter({0, 1, 0});
  auto* trigger = contact->AddComponent<BotTrigger>();
  trigger->bot = bot;
  trigger->botAI = ai;
  return bot;
}

PlayerGUI* CharacterTemplate::BuildPlayerGUI(Player& player, Transform& canvas) {
  auto* gui = canvas.gameObject().AddComponent<PlayerGUI>();
  gui->player = &player;
  Transform& at = player.transform();
  gui->detectPet = PlayerGUI::AddDetector(at, "DetectPet", engine::LayerMask::Of(engine::Layers::Pet));
  gui->detectLockKey = PlayerGUI::AddDetector(at, "DetectLockKey", engine::LayerMask::Of(engine::Layers::LockKey));
  gui->detectOther = PlayerGUI::AddDetector(at, "DetectOther", engine::LayerMask::Of(engine::Layers::Interact));
  for (CharacterDetectFront* d : {gui->detectPet.get(), gui->detectLockKey.get(), gui->detectOther.get()}) {
    d->transform().SetLocalPosition({0, 0.5f, 0});
  }
  // Wide and long enough that a road pet passing a player who stands at the road's edge and
  // faces it is offered for about two seconds (at the road's speed of 10 units a second).
  gui->detectPet->detectRadius = kBuyDetectRadius;
  gui->detectPet->detectAngle = kBuyDetectAngle;
  gui->BuildWidgets(canvas);
  gui->BindActionHandlers();
  player.playerGUI = gui;
  return gui;
}
