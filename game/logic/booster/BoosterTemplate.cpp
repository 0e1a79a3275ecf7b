/*
 * Assembles the map's reward objects in code. Each builder creates a root at a position local to
 * the parent, hangs the visuals below it, then adds the gameplay component and hands it the
 * references it works with. Filling, hiding and drawing pets are left to those components, whose
 * other settings keep their class defaults; a pad, for example, keeps its 2 second wait and 60
 * second absence. A pad's colour and caption both follow from its type.
 */
#include "game/logic/booster/BoosterTemplate.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/common/UiFactory.h"
#include "game/logic/booster/BoosterInMap.h"
#include "game/logic/booster/CoinRewardedInMap.h"
#include "game/logic/booster/PetRewardedInMap.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

// The switch has no default, so a compiler can warn when a new enumerator lacks a colour; a number
// outside the enumeration falls through to grey.
Color KindColor(BoosterType type) {
  switch (type) {
    case BoosterType::UP_SPEED: return {0.25f, 0.85f, 1.f, 1};
    case BoosterType::UP_DMG: return {1.f, 0.35f, 0.3f, 1};
    case BoosterType::UP_HP: return {0.35f, 0.95f, 0.4f, 1};
    case BoosterType::COIN_BOX: return {1.f, 0.8f, 0.15f, 1};
  }
  return {0.8f, 0.8f, 0.8f, 1};
}

// The box is a trigger, so it reports contacts without blocking movement. The layer decides which
// queries and colliders can meet it.
GameObject* Trigger(const std::string& name, Transform* parent, const Vector3& at, const Vector3& size, int layer) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  go->layer = layer;
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return go;
}

// Only sets the effect up; the component that receives it calls Play when a reward is taken.
engine::ParticleSystem* Burst(const std::string& name, Transform* parent, const Vector3& at, Color color) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  fx->burstCount = 24;
  fx->startSpeed = 4.f;
  fx->startSize = 0.2f;
  fx->startColor = color;
  return fx;
}

}  // namespace

const char* BoosterTemplate::Caption(BoosterType type) {
  switch (type) {
    case BoosterType::UP_SPEED: return "SPEED UP";
    case BoosterType::UP_DMG: return "DAMAGE UP";
    case BoosterType::UP_HP: return "HP UP";
    case BoosterType::COIN_BOX: return "COINS";
  }
  return "BOOST";
}

BoosterInMap* BoosterTemplate::BuildPad(Transform* parent, const std::string& name, BoosterType type,
                                        const Vector3& floor) {
  const Color color = KindColor(type);
  // The root sits half a unit up because the trigger is 1 high and centred on it: with the floor
  // at y 0 it spans 0 to 1, and the disc is centred at 0.05.
  auto* pad = Trigger(name, parent, floor + Vector3(0, 0.5f, 0), {3, 1, 3}, engine::Layers::Trigger);
  engine::CreatePrimitive(PrimitiveType::Cylinder, "Pad", &pad->transform(), {0, -0.45f, 0}, {3, 0.1f, 3}, color);

  // Over the pad, facing the camera: the kind, and the bar that fills while the player stands.
  auto* view = UiFactory::WorldCanvas("View", &pad->transform(), {300, 120}, 3.5f);
  view->transform().SetLocalPosition({0, 2.6f, 0});
  auto* caption = UiFactory::Label("Caption", &view->transform(), {0.5f, 1}, {0, 0}, {300, 60}, Caption(type), 34,
                                   color);
  caption->fontStyle = engine::FontStyle::Bold;
  auto* back = UiFactory::Image("FillBack", &view->transform(), {0.5f, 0}, {0, 10}, {260, 36}, {0.1f, 0.1f, 0.12f, 0.75f});
  back->raycastTarget = false;
  // 252 by 28 centred in 260 by 36 leaves a dark border of 4 on every side.
  auto* fill = UiFactory::Image("FillProgress", &back->transform(), {0.5f, 0.5f}, {0, 0}, {252, 28}, color);
  fill->raycastTarget = false;
  // The fill amount shows as a bar growing sideways only with the Filled type and a horizontal
  // method.
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  // The pad's tween runs from the current fill to 1, so the bar has to start empty.
  fill->SetFillAmount(0);

  auto* booster = pad->AddComponent<BoosterInMap>();
  booster->type = type;
  // The pad keeps its standing progress in this image alone, reading and writing it there.
  booster->fillProgress = fill;
  return booster;
}

CoinRewardedInMap* BoosterTemplate::BuildCoinBox(Transform* parent, const Vector3& center) {
  auto* box = Trigger("CoinBox", parent, center, {2, 2, 2}, engine::Layers::Interact);
  engine::CreatePrimitive(PrimitiveType::Cube, "Body", &box->transform(), {0, 0, 0}, {1.5f, 1.5f, 1.5f},
                          {1, 0.75f, 0.1f, 1});
  auto* canvas = UiFactory::WorldCanvas("ViewCoinRewarded", &box->transform(), {300, 60}, 6.f);
  canvas->transform().SetLocalPosition({0, 1.8f, 0});
  // The text stays empty until the component's first refresh, half a second after it starts.
  auto* label = UiFactory::Label("TextCoinRewarded", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 60}, "", 44,
                                 {1, 0.9f, 0.3f, 1});
  label->fontStyle = engine::FontStyle::Bold;
  auto* coin = box->AddComponent<CoinRewardedInMap>();
  coin->textCoinRewarded = label;
  coin->fxGetCoin = Burst("FxGetCoin", &box->transform(), {0, 0.8f, 0}, {1, 0.85f, 0.2f, 1});
  return coin;
}

PetRewardedInMap* BoosterTemplate::BuildPetSpot(Transform* parent, const Vector3& floor) {
  constexpr float kHeight = 0.5f;
  auto* spot = GameObject::Create("PetRewardedSpot", parent);
  // The root is at the pedestal's full height because the component places the drawn pet at the
  // root's position. The pedestal itself is centred half of that lower, 0.25 above the floor.
  spot->transform().SetLocalPosition(floor + Vector3(0, kHeight, 0));
  engine::CreatePrimitive(PrimitiveType::Cylinder, "Pedestal", &spot->transform(), {0, -kHeight / 2, 0},
                          {3, kHeight / 2, 3}, {0.8f, 0.3f, 0.9f, 1});
  auto* pets = spot->AddComponent<PetRewardedInMap>();
  pets->fxClaim = Burst("FxClaim", &spot->transform(), {0, 1, 0}, {1, 0.25f, 0.25f, 1});
  return pets;
}
