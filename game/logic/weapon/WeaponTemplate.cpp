/*
 * Builds the weapon objects in code and registers the builders as named templates. AddManager is
 * the entry point: it registers the button, the pickup and one weapon per distinct prefab name in
 * the table, then creates the WeaponManager with those names. The manager and its pickups later
 * instantiate by name, which runs BuildItem, BuildPickup or BuildWeapon. Each builder also wires
 * the references its component needs, so a renamed or moved child must keep its link. BuildBar
 * makes the row that can hold the buttons.
 */
#include "game/logic/weapon/WeaponTemplate.h"

#include <functional>
#include <string>

#include "game/common/Palette.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/common/UiFactory.h"
#include "game/logic/config/WeaponConfigManager.h"
#include "game/logic/weapon/MeleeWeapon.h"
#include "game/logic/weapon/WeaponItem.h"
#include "game/common/IconShape.h"
#include "game/logic/weapon/WeaponManager.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"
#include "game/logic/weapon/WeaponTrigger.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

Color BladeColor(const std::string& name) {
  static const Color kPalette[] = {{0.55f, 0.35f, 0.2f, 1}, {0.3f, 0.3f, 0.35f, 1}, {0.85f, 0.75f, 0.55f, 1},
                                   {0.6f, 0.6f, 0.7f, 1},   {0.3f, 0.6f, 0.9f, 1},  {0.9f, 0.3f, 0.3f, 1}};
  // The colour is picked by the name, not by the place in the table, so reordering the weapons
  // does not recolour them.
  return ColorForName(name, kPalette);
}

}  // namespace

GameObject* WeaponTemplate::BuildWeapon(Transform* parent, const std::string& name, Color color) {
  auto* root = GameObject::Create(name, parent);
  root->layer = engine::Layers::Weapon;
  auto* weapon = root->AddComponent<MeleeWeapon>();
  // Held upright in the hand, leaning forward.
  auto* look = GameObject::Create("Look", &root->transform());
  look->transform().SetLocalEulerAngles({35, 0, 0});
  engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Grip", &look->transform(), {0, 0.25f, 0},
                          {0.12f, 0.25f, 0.12f}, Color(0.25f, 0.18f, 0.1f, 1));
  engine::CreatePrimitive(engine::PrimitiveType::Cube, "Head", &look->transform(), {0, 0.85f, 0}, {0.25f, 0.8f, 0.25f},
                          color);

  // The reach in front of the holder.
  auto* hit = GameObject::Create("Hit", &root->transform());
  hit->layer = engine::Layers::Weapon;
  // With a depth of 1.8, the box reaches from 0.2 to 2.0 in front of the root. It hangs on the
  // root and not on "Look", so the lean does not tilt it.
  hit->transform().SetLocalPosition({0, 0, 1.1f});
  auto* box = hit->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1.6f, 2.f, 1.8f});
  // Starts off, so a weapon that is merely held or shown touches nothing until an attack.
  box->SetEnabled(false);
  auto* fx = hit->AddComponent<engine::ParticleSystem>();
  fx->startColor = Color(1, 1, 1, 1);
  fx->burstCount = 10;
  fx->startSpeed = 2.f;
  auto* trigger = hit->AddComponent<WeaponTrigger>();
  // Linked both ways: the weapon starts the attack through the trigger, and the trigger can reach
  // its weapon and the box.
  trigger->weapon = weapon;
  trigger->coll = box;
  weapon->weaponTrigger = trigger;
  return root;
}

GameObject* WeaponTemplate::BuildItem(Transform* parent) {
  const Vector2 mid{0.5f, 0.5f}, size{120, 120};
  engine::Button* button =
      UiFactory::Button("WeaponItem", parent, mid, {0, 0}, size, Color(0.15f, 0.15f, 0.2f, 0.85f), "", 20);
  GameObject* go = &button->gameObject();
  auto* item = go->AddComponent<WeaponItem>();
  item->btnClick = button;
  // Twelve units larger than the button, so the active state shows as a rim of 6 on each side.
  auto* on = UiFactory::Image("BodyActive", &go->transform(), mid, {0, 0}, size + Vector2(12, 12),
                              Color(1, 0.8f, 0.15f, 1));
  auto* off = UiFactory::Image("BodyInactive", &go->transform(), mid, {0, 0}, size, Color(0.35f, 0.35f, 0.4f, 1));
  for (engine::Image* look : {on, off}) {
    // Taps must reach the button underneath, not stop at the pictures; the icon below is set the
    // same way.
    look->raycastTarget = false;
    // Moves the bodies behind the button's other children. "BodyInactive" goes last and so ends up
    // first, but ShowLook keeps just one of the two visible.
    look->transform().SetAsFirstSibling();
  }
  item->bodyActive = &on->gameObject();
  item->bodyInactive = &off->gameObject();
  auto* icon = UiFactory::Image("IconWeapon", &go->transform(), mid, {0, 10}, {84, 84}, Color(0.9f, 0.9f, 0.9f, 1));
  icon->raycastTarget = false;
  icon->gameObject().AddComponent<IconShape>();  // the weapon's own shape
  item->iconWeapon = icon;
  item->textName = UiFactory::Label("TextName", &go->transform(), {0.5f, 0}, {0, 4}, {120, 26}, "", 18);
  return go;
}

GameObject* WeaponTemplate::BuildPickup(Transform* parent) {
  auto* root = GameObject::Create("WeaponRewardedInMap", parent);
  root->layer = engine::Layers::Interact;
  auto* area = root->AddComponent<engine::BoxCollider>();
  area->SetIsTrigger(true);
  area->SetSize({1.6f, 2.4f, 1.6f});
  // Half the height of 2.4, so the area stands on the ground, from 0 to 2.4, rather than being
  // half sunk.
  area->SetCenter({0, 1.2f, 0});
  auto* pickup = root->AddComponent<WeaponRewardedInMap>();
  engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Stand", &root->transform(), {0, 0.05f, 0},
                          {1.4f, 0.05f, 1.4f}, Color(0.6f, 0.3f, 0.85f, 1));
  // A holder of its own lets the weapon turn while the stand and the trigger area stay still. It
  // also limits InitWeapon's clearing to the weapon's look.
  auto* holder = GameObject::Create("Parent", &root->transform());
  holder->transform().SetLocalPosition({0, 0.6f, 0});
  pickup->parent = &holder->transform();
  return root;
}

GameObject* WeaponTemplate::BuildBar(Transform& canvas) {
  // Five buttons of 120 with gaps of 16 take 664 of the 760 units; a sixth would need 800.
  GameObject* bar = UiFactory::Rect("ListBtnWeapon", &canvas, {0, 0}, {40, 40}, {760, 120});
  auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 16;
  row->childAlignment = engine::TextAnchor::MiddleLeft;
  return bar;
}

WeaponManager* WeaponTemplate::AddManager(GameObject& go, std::shared_ptr<WeaponConfigManager> table,
                                          engine::BoxCollider* area) {
  // Has to come before the table is moved into the manager below, which leaves this pointer empty.
  // It also makes the names known before Start asks for copies.
  if (table) RegisterAll(*table);
  auto* manager = go.AddComponent<WeaponManager>();
  manager->weaponConfigManager = std::move(table);
  manager->itemPrefab = engine::Prefab{kItem};
  manager->weaponRewardedInMapPrefab = engine::Prefab{kPickup};
  manager->boxDisplayWeaponRewarded = area;
  // Outside a template build the creation step has already run, without the table.
  if (manager->awoken() && manager->weaponConfigManager) {
    manager->listMyWeapon = manager->weaponConfigManager->GetListDefault();
  }
  return manager;
}

void WeaponTemplate::RegisterAll(const WeaponConfigManager& table) {
  // The checks make repeated calls harmless: a name that is already registered keeps its first
  // builder.
  if (!engine::Templates::Has(kItem)) engine::Templates::Register(kItem, [](Transform* p) { return BuildItem(p); });
  if (!engine::Templates::Has(kPickup)) {
    engine::Templates::Register(kPickup, [](Transform* p) { return BuildPickup(p); });
  }
  for (const auto& config : table.listWeapon) {
    // Weapons that share a prefab name share one template, and an entry without a name gets none.
    if (!config || config->prefab.empty() || engine::Templates::Has(config->prefab)) continue;
    std::string name = config->prefab;
    Color color = BladeColor(name);
    // The name and colour are captured by value, because the builder runs later, when this loop's
    // variables are gone.
    engine::Templates::Register(name, [name, color](Transform* p) { return BuildWeapon(p, name, color); });
  }
}
