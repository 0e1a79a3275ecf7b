#include "game/logic/character/pet/PetTemplate.h"

#include <functional>

#include "game/common/Palette.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/common/UIFaceCamera.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/pet/PetGUI.h"
#include "game/logic/config/PetConfigManager.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

engine::Text* Line(engine::Transform* canvas, const std::string& name, float y, int fontSize, Color color) {
  auto* go = GameObject::CreateWith<engine::RectTransform>(name, canvas);
  auto* rt = static_cast<engine::RectTransform*>(&go->transform());
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({300, 40});
  rt->SetAnchoredPosition({0, y});
  auto* text = go->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->fontStyle = engine::FontStyle::Bold;
  text->color = color;
  text->raycastTarget = false;
  return text;
}

engine::ParticleSystem* Fx(Transform* parent, const std::string& name, Color color, int count, bool loop) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition({0, 0.8f, 0});
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  fx->startColor = color;
  fx->burstCount = count;
  fx->loop = loop;
  return fx;
}

Color BodyColor(const std::string& name) {
  static const Color kPalette[] = {{0.95f, 0.75f, 0.8f, 1}, {1, 0.9f, 0.4f, 1},  {0.6f, 0.45f, 0.3f, 1},
                                   {1, 0.55f, 0.2f, 1},     {0.55f, 0.4f, 0.7f, 1}, {0.4f, 0.7f, 0.9f, 1},
                                   {0.5f, 0.8f, 0.45f, 1},  {0.9f, 0.3f, 0.35f, 1}, {0.85f, 0.85f, 0.9f, 1}};
  return ColorForName(name, kPalette);
}

void RegisterBody(const std::string& name) {
  if (name.empty() || engine::Templates::Has(name)) return;
  Color color = BodyColor(name);
  engine::Templates::Register(name, [name, color](Transform* parent) {
    return PetTemplate::BuildBody(parent, name, color);
  });
}

}  // namespace

GameObject* PetTemplate::BuildBody(Transform* parent, const std::string& name, Color color) {
  auto* root = GameObject::Create(name, parent);
  auto* mesh = engine::CreatePrimitive(engine::PrimitiveType::Capsule, "Mesh", &root->transform(), {0, 0.6f, 0},
                                       {0.9f, 0.6f, 0.9f}, color);
  mesh->AddComponent<engine::Animator>();
  engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Head", &mesh->transform(), {0, 0.9f, 0.35f},
                          {0.7f, 0.9f, 0.7f}, color);
  root->AddComponent<engine::Outline>();
  return root;
}

GameObject* PetTemplate::BuildPet(Transform* parent) {
  auto* root = GameObject::Create("Pet", parent);
  root->tag = "Pet";
  root->layer = engine::Layers::Pet;
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetFreezeRotation(true);
  // A trigger: pets never shove characters, and the entrance and road-end triggers still see them.
  auto* coll = root->AddComponent<engine::SphereCollider>();
  coll->SetIsTrigger(true);
  coll->SetRadius(0.7f);
  coll->SetCenter({0, 0.7f, 0});
  auto* pet = root->AddComponent<Pet>();
  pet->rigid = rb;
  pet->coll = coll;
  pet->body = GameObject::Create("Body", &root->transform());

  auto* canvasGo = GameObject::CreateWith<engine::RectTransform>("Label", &root->transform());
  canvasGo->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  auto* canvasRt = static_cast<engine::RectTransform*>(&canvasGo->transform());
  canvasRt->SetSizeDelta({300, 170});
  canvasRt->SetLocalScale(Vector3(3.f / 300.f));
  canvasRt->SetLocalPosition({0, 2.6f, 0});
  canvasGo->AddComponent<UIFaceCamera>();
  auto* gui = canvasGo->AddComponent<PetGUI>();
  gui->textName = Line(canvasRt, "TextName", 60, 30, Color::white());
  gui->textType = Line(canvasRt, "TextType", 20, 26, Color::white());
  gui->textBuyPrice = Line(canvasRt, "TextBuyPrice", -20, 30, Color(0.3f, 1, 0.3f, 1));
  gui->textCoin = Line(canvasRt, "TextCoin", -60, 26, Color(1, 0.9f, 0.3f, 1));
  pet->petGUI = gui;

  Transform* t = &root->transform();
  pet->fxSell = Fx(t, "FxSell", Color(1, 0.85f, 0.2f, 1), 24, false);
  pet->fxGold = Fx(t, "FxGold", Color(1, 0.8f, 0.1f, 1), 6, true);
  pet->fxDiamond = Fx(t, "FxDiamond", Color(0.6f, 0.9f, 1, 1), 6, true);
  pet->fxRed = Fx(t, "FxRed", Color(1, 0.15f, 0.1f, 1), 6, true);
  pet->fxLegendary = Fx(t, "FxLegendary", Color(1, 0.7f, 0, 1), 8, true);
  pet->fxMythic = Fx(t, "FxMythic", Color(1, 0.1f, 0, 1), 8, true);
  pet->fxGod = Fx(t, "FxGod", Color(1, 0, 0.7f, 1), 10, true);
  pet->fxSecret = Fx(t, "FxSecret", Color(1, 0.5f, 0, 1), 12, true);
  return root;
}

void PetTemplate::RegisterAll(const PetConfigManager& table) {
  if (!engine::Templates::Has(kPet))
    engine::Templates::Register(kPet, [](Transform* parent) { return BuildPet(parent); });
  RegisterBody(table.petDefaultPrefab);
  for (const auto& config : table.listPetConfig) {
    if (!config) continue;
    for (const auto& name : config->listPrefab) RegisterBody(name);
  }
}
