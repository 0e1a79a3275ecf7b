/*
 * Builds pets and their bodies in code and registers them as templates. BuildPet makes the root
 * with physics, label, effects and an empty Body; BuildBody makes the model that Pet::Init later
 * puts into that Body. A body starts from a Look found by name: its frame picks one build
 * function, and several of these share the helpers for ears, snout and tail. The hierarchy matters
 * to Pet::Init, which expects the animator on the first child of the body's root. RegisterAll has
 * to run before these templates can be instantiated by name.
 */
#include "game/logic/character/pet/PetTemplate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "game/common/Palette.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/common/UIFaceCamera.h"
#include "game/common/UiFactory.h"
#include "game/common/WorldLabelSize.h"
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

// Makes one centred label line without text; PetGUI::Display writes it later. y is the distance
// from the canvas middle in canvas units.
engine::Text* Line(engine::Transform* canvas, const std::string& name, float y, int fontSize, Color color) {
  auto* go = GameObject::CreateWith<engine::RectTransform>(name, canvas);
  // The cast holds because CreateWith made the object with a RectTransform as its transform.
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
  text->outlineColor = UiFactory::kLabelOutline;
  return text;
}

// Adds an effect 0.8 above the parent's origin without starting it; Pet decides when it plays.
engine::ParticleSystem* Fx(Transform* parent, const std::string& name, Color color, int count, bool loop) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition({0, 0.8f, 0});
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  fx->startColor = color;
  fx->burstCount = count;
  fx->loop = loop;
  return fx;
}

void RegisterBody(const std::string& name, PetType rarity) {
  // The first registration of a name wins. Two configs that list the same prefab name therefore
  // share the rarity, and with it the size, of the one listed first.
  if (name.empty() || engine::Templates::Has(name)) return;
  // The name is captured by value because the builder runs after this call has ended, when the
  // reference may no longer hold.
  engine::Templates::Register(name, [name, rarity](Transform* parent) {
    return PetTemplate::BuildBody(parent, name, rarity);
  });
}

}  // namespace

// Stand-in bodies built from primitives: each kind of the pet tables has its own silhouette (a
// frame, ears, snout or beak, tail and a few marks), facing +z, grown one step per rarity.
namespace {

using engine::PrimitiveType;

// The frame decides which other choices count: FourLegs and Bird use ears, snout and tail, Fish
// and Seal use snout and tail, and the remaining frames read none of the three.
enum class Frame { FourLegs, Bird, Fish, Seal, Crab, Ray, Octopus, Serpent, Spirit };
enum class Ears { None, Long, Pointy, Round, Tufts, Antlers, BigAntlers };
enum class Snout { None, Short, Long, Beak, BigBeak, Tusks };
enum class Tail { None, Puff, Bushy, Thin, Tuft, Fan, Fin, Flukes };

// The defaults also serve names that have no entry. Looks() fills the fields by position, so a
// field put in before spikes would shift the values of its rows.
struct Look {
  Frame frame = Frame::FourLegs;
  Ears ears = Ears::Round;
  Snout snout = Snout::Short;
  Tail tail = Tail::Thin;
  Color body{0.8f, 0.7f, 0.6f, 1};
  Color accent{1, 1, 1, 1};
  // spikes, mane and stripe are read by FourLegs alone. crown gives a flat disc over the head
  // there and a ringed crown on a Seal.
  bool spikes = false, mane = false, crown = false, stripe = false;
  float legs = 1;  // leg length factor of four-legged frames
};

Color C(float r, float g, float b) { return {r, g, b, 1}; }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Built on the first call and constant afterwards. The keys have to equal the prefab names in the
// pet table; a name that differs is no error, as BuildBody falls back to a default look.
const std::map<std::string, Look>& Looks() {
  static const std::map<std::string, Look> kLooks = [] {
    std::map<std::string, Look> m;
    using F = Frame;
    using E = Ears;
    using S = Snout;
    using T = Tail;
    m["PetBody_Bunny"] = {F::FourLegs, E::Long, S::Short, T::Puff, C(0.96f, 0.94f, 0.9f), C(0.95f, 0.6f, 0.7f)};
    m["PetBody_Chick"] = {F::Bird, E::None, S::Beak, T::None, C(1, 0.86f, 0.25f), C(1, 0.55f, 0.1f)};
    // The trailing true is spikes, the first flag after the accent colour. Flags behind it and the
    // leg factor are set by field name on a line of their own.
    m["PetBody_Hedgehog"] = {F::FourLegs, E::Round, S::Long, T::None, C(0.62f, 0.48f, 0.34f), C(0.3f, 0.2f, 0.12f), true};
    m["PetBody_Fox"] = {F::FourLegs, E::Pointy, S::Long, T::Bushy, C(1, 0.5f, 0.12f), C(1, 1, 1)};
    m["PetBody_Owl"] = {F::Bird, E::Tufts, S::Beak, T::None, C(0.58f, 0.42f, 0.28f), C(1, 0.75f, 0.2f)};
    m["PetBody_Badger"] = {F::FourLegs, E::Round, S::Short, T::Thin, C(0.42f, 0.42f, 0.46f), C(0.97f, 0.97f, 0.97f)};
    m["PetBody_Badger"].stripe = true;
    m["PetBody_Deer"] = {F::FourLegs, E::Antlers, S::Short, T::Puff, C(0.72f, 0.5f, 0.3f), C(0.95f, 0.9f, 0.8f)};
    m["PetBody_Deer"].legs = 1.6f;
    m["PetBody_Peacock"] = {F::Bird, E::Tufts, S::Beak, T::Fan, C(0.12f, 0.38f, 0.9f), C(0.15f, 0.75f, 0.45f)};
    m["PetBody_GoldenStag"] = {F::FourLegs, E::BigAntlers, S::Short, T::Puff, C(0.95f, 0.76f, 0.2f), C(1, 0.95f, 0.7f)};
    m["PetBody_GoldenStag"].legs = 1.7f;
    m["PetBody_SnowOwl"] = {F::Bird, E::None, S::Beak, T::Puff, C(0.95f, 0.96f, 1), C(0.3f, 0.35f, 0.45f)};
    m["PetBody_MoonFox"] = {F::FourLegs, E::Pointy, S::Long, T::Bushy, C(0.55f, 0.6f, 0.92f), C(1, 0.97f, 0.7f)};
    m["PetBody_MoonFox"].crown = true;
    m["PetBody_ThornWolf"] = {F::FourLegs, E::Pointy, S::Long, T::Bushy, C(0.32f, 0.42f, 0.32f), C(0.55f, 0.85f, 0.3f), true};
    m["PetBody_ThornWolf"].legs = 1.3f;
    m["PetBody_SunLion"] = {F::FourLegs, E::Round, S::Short, T::Tuft, C(0.96f, 0.76f, 0.36f), C(0.9f, 0.38f, 0.08f)};
    m["PetBody_SunLion"].mane = true;
    m["PetBody_GardenSpirit"] = {F::Spirit, E::None, S::None, T::None, C(0.5f, 1, 0.7f), C(1, 1, 0.55f)};
    m["PetBody_Crab"] = {F::Crab, E::None, S::None, T::None, C(0.92f, 0.28f, 0.18f), C(0.15f, 0.1f, 0.1f)};
    m["PetBody_Gull"] = {F::Bird, E::None, S::Beak, T::Thin, C(0.97f, 0.97f, 0.97f), C(1, 0.8f, 0.15f)};
    m["PetBody_Minnow"] = {F::Fish, E::None, S::None, T::Fin, C(0.7f, 0.82f, 0.88f), C(0.4f, 0.55f, 0.7f)};
    m["PetBody_Otter"] = {F::FourLegs, E::Round, S::Short, T::Bushy, C(0.5f, 0.34f, 0.2f), C(0.85f, 0.75f, 0.6f)};
    m["PetBody_Otter"].legs = 0.7f;
    m["PetBody_Puffin"] = {F::Bird, E::None, S::BigBeak, T::None, C(0.14f, 0.14f, 0.18f), C(1, 0.45f, 0.1f)};
    m["PetBody_Seal"] = {F::Seal, E::None, S::Short, T::Flukes, C(0.56f, 0.6f, 0.66f), C(0.85f, 0.87f, 0.9f)};
    m["PetBody_Dolphin"] = {F::Fish, E::None, S::Long, T::Flukes, C(0.42f, 0.6f, 0.85f), C(0.85f, 0.9f, 0.97f)};
    m["PetBody_Pelican"] = {F::Bird, E::None, S::BigBeak, T::Thin, C(0.96f, 0.95f, 0.9f), C(1, 0.78f, 0.25f)};
    m["PetBody_WalrusKing"] = {F::Seal, E::None, S::Tusks, T::Flukes, C(0.62f, 0.42f, 0.3f), C(0.98f, 0.95f, 0.85f)};
    m["PetBody_WalrusKing"].crown = true;
    m["PetBody_Ray"] = {F::Ray, E::None, S::None, T::Thin, C(0.36f, 0.46f, 0.62f), C(0.85f, 0.9f, 0.95f)};
    m["PetBody_KrakenPup"] = {F::Octopus, E::None, S::None, T::None, C(0.62f, 0.3f, 0.72f), C(0.95f, 0.75f, 0.9f)};
    m["PetBody_StormGull"] = {F::Bird, E::Tufts, S::Beak, T::Thin, C(0.34f, 0.37f, 0.46f), C(1, 0.9f, 0.2f)};
    m["PetBody_SeaSerpent"] = {F::Serpent, E::None, S::None, T::None, C(0.18f, 0.6f, 0.52f), C(0.95f, 0.8f, 0.3f)};
    m["PetBody_GhostWhale"] = {F::Fish, E::None, S::None, T::Flukes, C(0.86f, 0.9f, 1), C(0.6f, 0.7f, 0.95f)};
    return m;
  }();
  return kLooks;
}

const Color kEye{0.08f, 0.08f, 0.1f, 1};
// Bodies of names without a look of their own.
const Color kFallbackColors[] = {{0.95f, 0.75f, 0.8f, 1}, {1, 0.9f, 0.4f, 1},     {0.6f, 0.45f, 0.3f, 1},
                                 {1, 0.55f, 0.2f, 1},     {0.55f, 0.4f, 0.7f, 1}, {0.4f, 0.7f, 0.9f, 1}};

// Adds parts below one transform, with positions and sizes in that transform's space. It borrows
// the pointer and is meant to last for one build.
struct Builder {
  Transform* at;
  GameObject* Part(PrimitiveType type, const char* name, Vector3 pos, Vector3 scale, Color color,
                   Vector3 euler = Vector3(0)) const {
    auto* go = engine::CreatePrimitive(type, name, at, pos, scale, color);
    if (euler != Vector3(0)) go->transform().SetLocalEulerAngles(euler);
    return go;
  }
  // A pair mirrored across the body's middle.
  void Pair(PrimitiveType type, const char* name, Vector3 pos, Vector3 scale, Color color,
            Vector3 euler = Vector3(0)) const {
    // The twin has x and the y and z angles negated while the x angle stays. A long ear at x 0.12
    // turned by (0, 0, -12) gets a twin at x -0.12 turned by (0, 0, 12), so both lean outward.
    Part(type, name, pos, scale, color, euler);
    Part(type, name, {-pos.x, pos.y, pos.z}, scale, color, {euler.x, -euler.y, -euler.z});
  }
  // Two eyes looking along +z from a head centred at `head` of radius r.
  void Eyes(Vector3 head, float r, float apart = 0.45f) const {
    // For r 0.3 and the default apart the eyes sit 0.135 to each side, 0.075 up and 0.24 forward.
    // That is 0.285 from the head's middle, just inside its surface, so about half of each eye
    // stands out.
    Pair(PrimitiveType::Sphere, "Eye", head + Vector3(r * apart, r * 0.25f, r * 0.8f), Vector3(r * 0.32f), kEye);
  }
};

// Positions grow with the head radius r, but the ear sizes are fixed lengths, so a smaller head
// carries ears of the same size.
void Ears_(const Builder& b, const Look& l, Vector3 head, float r) {
  using P = PrimitiveType;
  switch (l.ears) {
    case Ears::None: break;
    case Ears::Long:
      b.Pair(P::Capsule, "Ear", head + Vector3(r * 0.4f, r * 1.35f, -r * 0.1f), {0.13f, 0.26f, 0.08f}, l.body, {0, 0, -12});
      b.Pair(P::Capsule, "EarInside", head + Vector3(r * 0.42f, r * 1.35f, -r * 0.05f), {0.07f, 0.2f, 0.06f}, l.accent,
             {0, 0, -12});
      break;
    case Ears::Pointy:
      // Turned by 45 degrees the cube stands on a corner; the upper corner makes the tip and the
      // lower one sinks into the head.
      b.Pair(P::Cube, "Ear", head + Vector3(r * 0.55f, r * 0.95f, -r * 0.1f), {0.2f, 0.2f, 0.07f}, l.body, {0, 0, 45});
      break;
    case Ears::Round:
      b.Pair(P::Sphere, "Ear", head + Vector3(r * 0.7f, r * 0.8f, -r * 0.15f), {0.2f, 0.2f, 0.08f}, l.body);
      break;
    case Ears::Tufts:
      b.Pair(P::Capsule, "Tuft", head + Vector3(r * 0.5f, r * 1.0f, 0), {0.08f, 0.14f, 0.08f}, l.body, {0, 0, -30});
      break;
    case Ears::Antlers:
    case Ears::BigAntlers: {
      // Big antlers stretch by 1.5: the main beam's y scale goes from 0.2 to 0.3 and its centre
      // rises from 0.18 to 0.27 above the base, so the beam still starts at about the same height.
      // They take the accent colour, plain ones a fixed brown.
      float k = l.ears == Ears::BigAntlers ? 1.5f : 1.f;
      Color antler = l.ears == Ears::BigAntlers ? l.accent : C(0.45f, 0.32f, 0.2f);
      b.Pair(P::Cylinder, "Antler", head + Vector3(r * 0.45f, r * 0.9f + 0.18f * k, -r * 0.1f), {0.06f, 0.2f * k, 0.06f},
             antler, {0, 0, -25});
      b.Pair(P::Cylinder, "AntlerTine", head + Vector3(r * 0.45f + 0.2f * k, r * 0.9f + 0.3f * k, -r * 0.1f),
             {0.05f, 0.12f * k, 0.05f}, antler, {0, 0, -65});
      b.Pair(P::Cylinder, "AntlerTine", head + Vector3(r * 0.45f + 0.05f * k, r * 0.9f + 0.38f * k, -r * 0.1f),
             {0.05f, 0.1f * k, 0.05f}, antler, {0, 0, 15});
      break;
    }
  }
}

void Snout_(const Builder& b, const Look& l, Vector3 head, float r) {
  using P = PrimitiveType;
  // Common root of the snouts, about 0.87 r from the head's middle and so just under the surface;
  // a part placed here grows out of the head without a gap.
  Vector3 front = head + Vector3(0, -r * 0.2f, r * 0.85f);
  switch (l.snout) {
    case Snout::None: break;
    case Snout::Short:
      b.Part(P::Sphere, "Snout", front, {r * 0.8f, r * 0.6f, r * 0.6f}, l.accent);
      b.Part(P::Sphere, "Nose", front + Vector3(0, r * 0.15f, r * 0.3f), Vector3(r * 0.25f), kEye);
      break;
    case Snout::Long:
      // A capsule is long along y, and 90 degrees about x lays it along z, the way the pet faces.
      // The nose goes 0.85 r ahead of the root, at the snout's far end.
      b.Part(P::Capsule, "Snout", front + Vector3(0, 0, r * 0.3f), {r * 0.5f, r * 0.55f, r * 0.5f}, l.body, {90, 0, 0});
      b.Part(P::Sphere, "Nose", front + Vector3(0, 0, r * 0.85f), Vector3(r * 0.25f), kEye);
      break;
    case Snout::Beak:
      b.Part(P::Cube, "Beak", front + Vector3(0, r * 0.1f, r * 0.1f), {r * 0.35f, r * 0.35f, r * 0.6f}, l.accent,
             {45, 0, 0});
      break;
    case Snout::BigBeak:
      b.Part(P::Capsule, "Beak", front + Vector3(0, 0, r * 0.55f), {r * 0.45f, r * 0.7f, r * 0.5f}, l.accent, {80, 0, 0});
      break;
    case Snout::Tusks:
      b.Part(P::Sphere, "Snout", front, {r * 0.9f, r * 0.6f, r * 0.6f}, l.body);
      b.Pair(P::Cylinder, "Tusk", front + Vector3(r * 0.25f, -r * 0.55f, r * 0.15f), {0.07f, 0.22f, 0.07f}, l.accent);
      break;
  }
}

// back is the point where the tail joins the torso. Pets face +z, so tails reach toward -z from
// there. Sizes are fixed, as with the ears.
void Tail_(const Builder& b, const Look& l, Vector3 back) {
  using P = PrimitiveType;
  switch (l.tail) {
    case Tail::None: break;
    case Tail::Puff: b.Part(P::Sphere, "Tail", back, Vector3(0.24f), l.accent); break;
    case Tail::Bushy:
      b.Part(P::Capsule, "Tail", back + Vector3(0, 0.15f, -0.2f), {0.26f, 0.3f, 0.26f}, l.body, {-55, 0, 0});
      b.Part(P::Sphere, "TailTip", back + Vector3(0, 0.38f, -0.42f), Vector3(0.24f), l.accent);
      break;
    case Tail::Thin:
      b.Part(P::Cylinder, "Tail", back + Vector3(0, 0.08f, -0.2f), {0.07f, 0.25f, 0.07f}, l.body, {-60, 0, 0});
      break;
    case Tail::Tuft:
      b.Part(P::Cylinder, "Tail", back + Vector3(0, 0.08f, -0.22f), {0.07f, 0.28f, 0.07f}, l.body, {-55, 0, 0});
      b.Part(P::Sphere, "TailTip", back + Vector3(0, 0.3f, -0.38f), Vector3(0.18f), l.accent);
      break;
    case Tail::Fan:
      // Five feathers at -56, -28, 0, 28 and 56 degrees from upright. At 28 the feather's centre
      // lies 0.21 to the side and 0.70 above the joint, and the turn by -a points it away from the
      // joint.
      for (int i = -2; i <= 2; ++i) {
        float a = float(i) * 28.f;
        // std::sin and std::cos need radians, while the part's turn takes degrees, so both forms
        // of the angle are kept.
        float rad = a * float(M_PI) / 180.f;
        Vector3 p = back + Vector3(std::sin(rad) * 0.45f, 0.35f + std::cos(rad) * 0.4f, -0.1f);
        b.Part(P::Sphere, "Feather", p, {0.3f, 0.62f, 0.06f}, l.accent, {0, 0, -a});
        b.Part(P::Sphere, "FeatherEye", p + Vector3(std::sin(rad) * 0.18f, std::cos(rad) * 0.18f, -0.04f),
               {0.12f, 0.12f, 0.05f}, l.body);
      }
      break;
    case Tail::Fin:
      b.Part(P::Cube, "TailFin", back + Vector3(0, 0.1f, -0.05f), {0.05f, 0.3f, 0.18f}, l.accent, {35, 0, 0});
      b.Part(P::Cube, "TailFin", back + Vector3(0, -0.1f, -0.05f), {0.05f, 0.3f, 0.18f}, l.accent, {-35, 0, 0});
      break;
    case Tail::Flukes:
      b.Pair(P::Cube, "Fluke", back + Vector3(0.18f, 0, -0.1f), {0.34f, 0.05f, 0.2f}, l.accent, {0, 30, 0});
      break;
  }
}

// Heights follow from the leg length, so a longer leg lifts torso, head, tail and marks together.
void FourLegs(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  // Half of the leg's length: a cylinder is 2 high at scale 1, so a centre at leg with scale leg
  // puts the foot at 0 and the top at 2 * leg. A factor of 1 gives leg 0.22 and torso height 0.66;
  // a factor of 1.6 gives 0.352 and 0.924.
  float leg = 0.22f * l.legs;
  // The 0.22 is less than the torso's half thickness of 0.275, so the leg tops sink into the torso
  // and no gap shows.
  float y = leg * 2 + 0.22f;
  b.Part(P::Capsule, "Torso", {0, y, 0}, {0.62f, 0.5f, 0.55f}, l.body, {90, 0, 0});
  if (l.stripe) b.Part(P::Cube, "Stripe", {0, y + 0.27f, 0.05f}, {0.14f, 0.05f, 0.8f}, l.accent);
  for (float z : {0.28f, -0.28f}) b.Pair(P::Cylinder, "Leg", {0.2f, leg, z}, {0.15f, leg, 0.15f}, l.body);
  Vector3 head{0, y + 0.32f, 0.55f};
  float r = 0.3f;
  // Wider than the head, 0.95 against 0.6, but flatter and set back, so it rings the head and
  // leaves the face free.
  if (l.mane) b.Part(P::Sphere, "Mane", head + Vector3(0, 0, -0.1f), {0.95f, 0.95f, 0.55f}, l.accent);
  b.Part(P::Sphere, "Head", head, Vector3(r * 2), l.body);
  b.Eyes(head, r);
  Ears_(b, l, head, r);
  Snout_(b, l, head, r);
  Tail_(b, l, {0, y + 0.1f, -0.62f});
  if (l.spikes) {
    // Five rows of three, from z 0.3 back to -0.38. The outer spikes sit 0.08 lower to follow the
    // round back and lean 19.2 degrees outward, from 0.16 * 120.
    for (int i = 0; i < 5; ++i) {
      float z = 0.3f - i * 0.17f;
      for (float x : {-0.16f, 0.f, 0.16f}) {
        b.Part(P::Capsule, "Spike", {x, y + 0.3f - std::abs(x) * 0.5f, z}, {0.06f, 0.12f, 0.06f}, l.accent,
               {-35, 0, x * -120});
      }
    }
  }
  if (l.crown) b.Part(P::Sphere, "Moon", head + Vector3(0, r * 1.6f, -0.1f), {0.28f, 0.28f, 0.06f}, l.accent);
}

// Uses fixed heights; the leg factor of the look is not read here.
void Bird(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  // The legs reach from 0 to 0.24 and the torso starts at 0.21, so the two overlap a little.
  b.Pair(P::Cylinder, "Leg", {0.13f, 0.12f, 0}, {0.06f, 0.12f, 0.06f}, C(1, 0.6f, 0.15f));
  b.Part(P::Sphere, "Torso", {0, 0.62f, 0}, {0.72f, 0.82f, 0.68f}, l.body);
  // The darker shade sets the wings off from a torso of the same colour.
  b.Pair(P::Sphere, "Wing", {0.36f, 0.66f, -0.05f}, {0.14f, 0.5f, 0.5f}, Shade(l.body, 0.8f), {0, 0, -10});
  Vector3 head{0, 1.16f, 0.08f};
  float r = 0.27f;
  b.Part(P::Sphere, "Head", head, Vector3(r * 2), l.body);
  b.Eyes(head, r, 0.5f);
  Ears_(b, l, head, r);
  Snout_(b, l, head, r);
  Tail_(b, l, {0, 0.45f, -0.38f});
}

// Hangs in the air, with its lowest point at about 0.4. There is no head sphere: eyes and snout
// are given centres and radii of their own on the front of the torso.
void Fish(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  b.Part(P::Capsule, "Torso", {0, 0.7f, 0}, {0.56f, 0.62f, 0.6f}, l.body, {90, 0, 0});
  b.Part(P::Sphere, "Belly", {0, 0.6f, 0.05f}, {0.45f, 0.35f, 0.95f}, l.accent);
  b.Part(P::Cube, "DorsalFin", {0, 1.02f, -0.1f}, {0.05f, 0.26f, 0.3f}, l.accent, {40, 0, 0});
  b.Pair(P::Cube, "SideFin", {0.3f, 0.6f, 0.15f}, {0.22f, 0.04f, 0.14f}, l.accent, {0, 0, -25});
  // The radius 0.3 and the spread 0.8 put the eyes 0.24 to each side, near the torso's half width
  // of 0.28, so they look out from its flanks.
  b.Eyes({0, 0.72f, 0.32f}, 0.3f, 0.8f);
  Snout_(b, l, {0, 0.72f, 0.45f}, 0.22f);
  Tail_(b, l, {0, 0.72f, -0.72f});
}

void Seal(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  b.Part(P::Capsule, "Torso", {0, 0.42f, -0.05f}, {0.72f, 0.6f, 0.62f}, l.body, {80, 0, 0});
  Vector3 head{0, 0.82f, 0.5f};
  float r = 0.3f;
  b.Part(P::Sphere, "Head", head, Vector3(r * 2), l.body);
  b.Eyes(head, r);
  Snout_(b, l, head, r);
  b.Pair(P::Cube, "Flipper", {0.4f, 0.15f, 0.25f}, {0.3f, 0.05f, 0.18f}, l.body, {0, -20, -15});
  Tail_(b, l, {0, 0.2f, -0.62f});
  if (l.crown) {
    b.Part(P::Cylinder, "Crown", head + Vector3(0, r * 1.05f, -0.05f), {0.32f, 0.07f, 0.32f}, C(1, 0.82f, 0.15f));
    // Five balls 72 degrees apart on a ring of 0.13, inside the band's radius of 0.16. Their
    // centres lie 0.1 above the band's middle, so they rest on its top edge at 0.07.
    for (int i = 0; i < 5; ++i) {
      float a = i * 72.f * float(M_PI) / 180.f;
      b.Part(P::Sphere, "CrownPoint", head + Vector3(std::sin(a) * 0.13f, r * 1.05f + 0.1f, -0.05f + std::cos(a) * 0.13f),
             Vector3(0.08f), C(1, 0.82f, 0.15f));
    }
  }
}

// Coloured by the look's body colour and the eye colour alone; the accent is not read.
void Crab(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  b.Part(P::Sphere, "Shell", {0, 0.45f, 0}, {1.0f, 0.42f, 0.75f}, l.body);
  // Three pairs of legs at z 0.18, -0.02 and -0.22.
  for (int i = 0; i < 3; ++i) {
    b.Pair(P::Cylinder, "Leg", {0.5f, 0.22f, 0.18f - i * 0.2f}, {0.06f, 0.2f, 0.06f}, l.body, {0, 0, 55});
  }
  b.Pair(P::Cylinder, "Arm", {0.42f, 0.5f, 0.38f}, {0.07f, 0.14f, 0.07f}, l.body, {60, 0, -30});
  b.Pair(P::Sphere, "Claw", {0.55f, 0.55f, 0.55f}, {0.3f, 0.22f, 0.3f}, l.body);
  b.Pair(P::Cylinder, "Stalk", {0.14f, 0.72f, 0.28f}, {0.05f, 0.1f, 0.05f}, l.body);
  // Placed by hand, since there is no head for Eyes to work from. The stalk ends at 0.82 and the
  // eye reaches down to about 0.80, so it sits on the tip.
  b.Pair(P::Sphere, "Eye", {0.14f, 0.86f, 0.3f}, Vector3(0.13f), kEye);
}

void Ray(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  // A flat square turned by 45 degrees becomes a diamond with one corner ahead. Side 0.85 puts the
  // corners about 0.60 from the middle.
  b.Part(P::Cube, "Wings", {0, 0.55f, 0}, {0.85f, 0.1f, 0.85f}, l.body, {0, 45, 0});
  b.Part(P::Sphere, "Back", {0, 0.6f, 0}, {0.5f, 0.16f, 0.6f}, l.accent);
  b.Pair(P::Sphere, "Eye", {0.13f, 0.66f, 0.32f}, Vector3(0.1f), kEye);
  // Reaches from z -0.55 to -1.35, so it starts just inside the rear corner of the diamond.
  b.Part(P::Cylinder, "Tail", {0, 0.55f, -0.95f}, {0.04f, 0.4f, 0.04f}, l.body, {90, 0, 0});
}

void Octopus(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  // Six arms 60 degrees apart. The offset of 30 leaves the front free, with one arm on each side
  // of the face. The tilt of 35 degrees is shared between x and z by the same angle, so an arm
  // leans along its own radius; at 90 degrees all of it falls on z.
  for (int i = 0; i < 6; ++i) {
    float a = (i * 60.f + 30.f) * float(M_PI) / 180.f;
    b.Part(P::Capsule, "Tentacle", {std::sin(a) * 0.32f, 0.22f, std::cos(a) * 0.32f}, {0.14f, 0.22f, 0.14f}, l.body,
           {std::cos(a) * 35.f, 0, -std::sin(a) * 35.f});
  }
  Vector3 head{0, 0.82f, 0};
  b.Part(P::Sphere, "Head", head, {0.8f, 0.9f, 0.8f}, l.body);
  b.Part(P::Sphere, "Spots", head + Vector3(0, 0.25f, -0.15f), {0.5f, 0.4f, 0.5f}, l.accent);
  // 0.4 is half the head's width, which keeps the eyes at its surface.
  b.Eyes(head, 0.4f);
}

void Serpent(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  // Runs from tail to neck: z goes from -0.9 to 0.42 and s from 0.28 to 0.44, so the coils thicken
  // toward the head. Neighbours overlap and read as one body.
  for (int i = 0; i < 5; ++i) {
    float z = -0.9f + i * 0.33f;
    float s = 0.28f + i * 0.04f;
    // i * 1.4 is already in radians. The first two coils come out at heights 0.30 and 0.52.
    float y = 0.3f + 0.22f * std::sin(i * 1.4f);
    b.Part(P::Sphere, "Coil", {0, y, z}, Vector3(s * 1.4f), l.body);
    b.Part(P::Cube, "Fin", {0, y + s * 0.7f, z}, {0.04f, 0.18f, 0.16f}, l.accent, {45, 0, 0});
  }
  Vector3 head{0, 1.05f, 0.6f};
  b.Part(P::Capsule, "Neck", {0, 0.75f, 0.5f}, {0.3f, 0.3f, 0.3f}, l.body, {-20, 0, 0});
  b.Part(P::Sphere, "Head", head, {0.5f, 0.45f, 0.62f}, l.body);
  b.Eyes(head, 0.26f, 0.7f);
  b.Pair(P::Cube, "Horn", head + Vector3(0.12f, 0.25f, -0.1f), {0.06f, 0.2f, 0.06f}, l.accent, {-30, 0, -15});
}

void Spirit(const Builder& b, const Look& l) {
  using P = PrimitiveType;
  Vector3 core{0, 1.0f, 0};
  b.Part(P::Capsule, "Wisp", {0, 0.45f, -0.05f}, {0.28f, 0.3f, 0.28f}, l.body);
  b.Part(P::Sphere, "Core", core, Vector3(0.8f), l.body);
  b.Part(P::Cylinder, "Halo", core + Vector3(0, 0.55f, 0), {0.55f, 0.02f, 0.55f}, l.accent);
  // Three leaves 120 degrees apart, the first straight ahead, on a ring of 0.55 around a core of
  // radius 0.4. Their green is fixed and does not come from the look.
  for (int i = 0; i < 3; ++i) {
    float a = (i * 120.f) * float(M_PI) / 180.f;
    b.Part(P::Sphere, "Leaf", core + Vector3(std::sin(a) * 0.55f, -0.1f, std::cos(a) * 0.55f), {0.22f, 0.08f, 0.3f},
           C(0.3f, 0.85f, 0.35f), {0, a * 180.f / float(M_PI), 20});
  }
  b.Eyes(core, 0.4f);
}

}  // namespace

// Returns a root whose first child, Model, carries the animator and the parts. An unknown name
// still gets a body: a default look in a colour picked by ColorForName.
GameObject* PetTemplate::BuildBody(Transform* parent, const std::string& name, PetType rarity) {
  auto* root = GameObject::Create(name, parent);
  // The animator's object is the first child, so the walk bob moves every part together.
  auto* model = GameObject::Create("Model", &root->transform());
  model->AddComponent<engine::Animator>();
  // The rarity is held to 1..7 and becomes a step of 0..6, so the scale runs from 0.85 to 1.45; a
  // rarity value of 4 gives step 3 and scale 1.15. The model grows from its origin at ground
  // level, so feet stay on the ground.
  int step = std::clamp(static_cast<int>(rarity), 1, 7) - 1;
  model->transform().SetLocalScale(Vector3(0.85f + 0.1f * float(step)));
  auto it = Looks().find(name);
  // A copy, because the fallback below writes a colour into it and the table is shared by every
  // body.
  Look look = it != Looks().end() ? it->second : Look{};
  if (it == Looks().end()) look.body = ColorForName(name, kFallbackColors);
  Builder b{&model->transform()};
  switch (look.frame) {
    case Frame::FourLegs: FourLegs(b, look); break;
    case Frame::Bird: Bird(b, look); break;
    case Frame::Fish: Fish(b, look); break;
    case Frame::Seal: Seal(b, look); break;
    case Frame::Crab: Crab(b, look); break;
    case Frame::Ray: Ray(b, look); break;
    case Frame::Octopus: Octopus(b, look); break;
    case Frame::Serpent: Serpent(b, look); break;
    case Frame::Spirit: Spirit(b, look); break;
  }
  // Pet::Init searches the instantiated model for this outline, and Pet::HighLight switches it.
  root->AddComponent<engine::Outline>();
  return root;
}

// Sets the handles that do not depend on the kind of pet. Body stays empty here; Pet::Init adds
// the model and finds the animator and outline in it.
GameObject* PetTemplate::BuildPet(Transform* parent) {
  auto* root = GameObject::Create("Pet", parent);
  // DestroyPet compares this tag, so a pet without it would walk past the road's end.
  root->tag = "Pet";
  root->layer = engine::Layers::Pet;
  auto* rb = root->AddComponent<engine::Rigidbody>();
  // A trigger rests on nothing, so gravity would pull the pet through the ground. Frozen rotation
  // leaves the facing to Pet::FixedUpdate.
  rb->SetUseGravity(false);
  rb->SetFreezeRotation(true);
  // A trigger: pets never shove characters, and the entrance and road-end triggers still see them.
  auto* coll = root->AddComponent<engine::SphereCollider>();
  coll->SetIsTrigger(true);
  // Centre height equals the radius, so the sphere touches the ground and reaches up to 1.4.
  coll->SetRadius(0.7f);
  coll->SetCenter({0, 0.7f, 0});
  auto* pet = root->AddComponent<Pet>();
  pet->rigid = rb;
  pet->coll = coll;
  pet->body = GameObject::Create("Body", &root->transform());

  auto* canvasGo = GameObject::CreateWith<engine::RectTransform>("Label", &root->transform());
  auto* canvas = canvasGo->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  canvas->sortingOrder = UiFactory::kWorldLabelOrder;
  auto* canvasRt = static_cast<engine::RectTransform*>(&canvasGo->transform());
  // After the scale below, 300 by 170 canvas units come to 3.45 by about 1.96 world units.
  canvasRt->SetSizeDelta({300, 170});
  // Its size at 10 units from the camera; WorldLabelSize keeps it readable nearer and farther.
  canvasRt->SetLocalScale(Vector3(3.45f / 300.f));
  // Standing on its bottom edge over the tallest body, so it grows upward, clear of the pet.
  canvasRt->SetPivot({0.5f, 0.f});
  canvasRt->SetLocalPosition({0, 2.f, 0});
  canvasGo->AddComponent<UIFaceCamera>();
  canvasGo->AddComponent<WorldLabelSize>();
  auto* gui = canvasGo->AddComponent<PetGUI>();
  // The four lines are 40 apart, which is the height Line gives them, so they touch without
  // overlapping and fill 160 of the canvas's 170 units. The white of the rarity line lasts until
  // PetGUI colours it.
  gui->textName = Line(canvasRt, "TextName", 60, 30, Color::white());
  gui->textType = Line(canvasRt, "TextType", 20, 26, Color::white());
  gui->textBuyPrice = Line(canvasRt, "TextBuyPrice", -20, 30, Color(0.3f, 1, 0.3f, 1));
  gui->textCoin = Line(canvasRt, "TextCoin", -60, 26, Color(1, 0.9f, 0.3f, 1));
  pet->petGUI = gui;

  Transform* t = &root->transform();
  // The effects hang on the root, not on Body, so they still show when a sale hides the body. The
  // sale effect is a single burst of 24; the others loop once Pet::Init has started them.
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

// Can run again with another table: names already registered are skipped and keep their first
// rarity.
void PetTemplate::RegisterAll(const PetConfigManager& table) {
  if (!engine::Templates::Has(kPet))
    engine::Templates::Register(kPet, [](Transform* parent) { return BuildPet(parent); });
  for (const auto& config : table.listPetConfig) {
    if (!config) continue;
    for (const auto& name : config->listPrefab) RegisterBody(name, config->type);
  }
  // Comes last, so if a config lists the default name too, that config's rarity sets the size
  // instead of COMMON.
  RegisterBody(table.petDefaultPrefab, PetType::COMMON);
}
