/*
 * Holds the working parts of several render components. Renderers, outlines and particle systems
 * enter a RenderRegistry list when enabled and leave it when disabled. Particle systems emit in
 * bursts, move the particles in Update and mark themselves idle once nothing is left to do. The
 * animator only advances two clocks in Update; CurrentPose derives the motion from them on demand.
 * Debug lines gather in one shared list until Collect hands them over.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
RenderRegistry& Reg() { return Engine::Get().GetModule<RenderRegistry>(); }
}  // namespace

void MeshRenderer::OnEnable() { RegistryAdd(Reg().renderers, this); }
void MeshRenderer::OnDisable() { RegistryRemove(Reg().renderers, this); }

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
  static const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane"};
  // Indexed by the enum's value, so the names must stay in the order of PrimitiveType.
  if (name.empty()) name = kNames[static_cast<int>(type)];
  auto* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<MeshRenderer>()->primitive = type;
  return go;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, const Vector3& localPosition,
                            const Vector3& localScale, const Color& color) {
  GameObject* go = CreatePrimitive(type, std::move(name), parent);
  go->transform().SetLocalPosition(localPosition);
  go->transform().SetLocalScale(localScale);
  go->GetComponent<MeshRenderer>()->color = color;
  return go;
}

void Outline::OnEnable() { RegistryAdd(Reg().outlines, this); }
void Outline::OnDisable() { RegistryRemove(Reg().outlines, this); }

// --- particles -------------------------------------------------------------------------------

float ParticleSystem::Rand01() {
  // A linear congruential step that relies on unsigned wraparound. With a 32-bit state, dropping
  // the low 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
  rng_ = rng_ * 1664525u + 1013904223u;
  return float(rng_ >> 8) / float(1u << 24);
}

// With nothing in flight and nothing to emit, a frame has nothing to do.
void ParticleSystem::Awake() {
  // Must come before Play, which clears the idle flag again; the other way round a playing system
  // would be left idle.
  SetIdle(true);
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RegistryAdd(Reg().particles, this); }
void ParticleSystem::OnDisable() { RegistryRemove(Reg().particles, this); }

// Particles still in flight are kept, so playing again adds a burst to them.
void ParticleSystem::Play() {
  SetIdle(false);
  playing_ = true;
  sinceBurst_ = 0;
  Burst();
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
  // Without clear, the remaining particles live out their time, and Update sets idle when the last
  // one goes.
  SetIdle(particles_.empty());
}

void ParticleSystem::Burst() {
  Vector3 origin = transform().position();
  for (int i = 0; i < burstCount; ++i) {
    // A direction in the upper half sphere.
    float u = Rand01() * 2.f * float(M_PI), v = Rand01();
    // v is the height on the unit sphere and r the ring's radius there, so dir has length 1: v =
    // 0.6 gives r = 0.8. Picking the height evenly spreads directions evenly over the half sphere.
    float r = std::sqrt(1.f - v * v);
    Vector3 dir(r * std::cos(u), v, r * std::sin(u));
    // Speed varies from 60 to 100% and lifetime from 70 to 100% of the set values. The position is
    // in world space, so particles do not follow the object afterwards.
    particles_.push_back({origin, dir * startSpeed * (0.6f + 0.4f * Rand01()), 0.f, startLifetime * (0.7f + 0.3f * Rand01())});
  }
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= 9.81f * gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) {
    SetIdle(particles_.empty());
    return;
  }
  sinceBurst_ += dt;
  // No particle outlives startLifetime, so a looping burst starts after the previous one has died.
  // Without loop, the next Update takes the branch above and sets idle.
  if (sinceBurst_ >= startLifetime) {
    if (loop) {
      sinceBurst_ = 0;
      Burst();
    } else {
      playing_ = false;
    }
  }
}

// --- animator ---------------------------------------------------------------------------------

int Animator::GetInteger(const std::string& n) const {
  auto it = ints_.find(n);
  return it == ints_.end() ? 0 : it->second;
}
bool Animator::GetBool(const std::string& n) const {
  auto it = bools_.find(n);
  return it != bools_.end() && it->second;
}
float Animator::GetFloat(const std::string& n) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? 0.f : it->second;
}

// Playing the same state again restarts its time, and playCount_ shows the repeat though the name
// is unchanged. clock_ runs on, so the bob does not jump.
void Animator::Play(const std::string& stateName) {
  state_ = stateName;
  stateTime_ = 0;
  ++playCount_;
}

void Animator::Update() {
  float dt = Time::deltaTime() * speed;
  stateTime_ += dt;
  clock_ += dt;
}

Animator::Pose Animator::CurrentPose() const {
  Pose pose;
  if (GetFloat("MoveSpeed") > 0.01f) pose.bob = 0.08f * std::abs(std::sin(clock_ * 12.f));
  constexpr float kSwing = 0.5f;
  // Leaving out the first letter matches both "Attack" and "attack".
  bool attackState = state_.find("ttack") != std::string::npos && stateTime_ < kSwing;
  if (attackState || GetInteger("State") == 2) {
    // An attack state swings once on its own time, while State 2 repeats on the running clock. At
    // stateTime_ 0.25 the phase is 0.5 and the swing peaks at 50 degrees; it is back at 0 by 0.5.
    float phase = std::fmod(attackState ? stateTime_ : clock_, kSwing) / kSwing;
    pose.swingDegrees = 50.f * std::sin(phase * float(M_PI));
  }
  // A square wave: at speed 1 it flashes about 4.8 times per second, on for half of each period.
  if (GetInteger("State") == 3) pose.flash = std::sin(clock_ * 30.f) > 0 ? 0.7f : 0.f;
  return pose;
}

// --- debug drawing ----------------------------------------------------------------------------

namespace {
struct DebugState {
  bool enabled = false;
  std::vector<DebugDraw::Line> lines;
};
DebugState& DS() {
  static DebugState s;
  return s;
}
}  // namespace

bool DebugDraw::enabled() { return DS().enabled; }
void DebugDraw::SetEnabled(bool on) { DS().enabled = on; }

void DebugDraw::DrawLine(const Vector3& a, const Vector3& b, const Color& c) {
  if (DS().enabled) DS().lines.push_back({a, b, c});
}

void DebugDraw::DrawRay(const Vector3& from, const Vector3& dir, const Color& c) { DrawLine(from, from + dir, c); }

void DebugDraw::DrawWireSphere(const Vector3& center, float radius, const Color& c) {
  // Needed here because the loop adds to the list directly, past the check in DrawLine.
  if (!DS().enabled) return;
  constexpr int kSeg = 24;
  for (int axis = 0; axis < 3; ++axis) {
    for (int i = 0; i < kSeg; ++i) {
      float a0 = 2.f * float(M_PI) * i / kSeg, a1 = 2.f * float(M_PI) * (i + 1) / kSeg;
      auto pt = [&](float a) {
        Vector3 p(0);
        // The modulo picks the two axes of the circle's plane: axis 0 fills y and z, axis 2 fills
        // x and y. Three circles of 24 segments make 72 lines.
        p[(axis + 1) % 3] = std::cos(a) * radius;
        p[(axis + 2) % 3] = std::sin(a) * radius;
        return center + p;
      };
      DS().lines.push_back({pt(a0), pt(a1), c});
    }
  }
}

std::vector<DebugDraw::Line> DebugDraw::Collect() {
  if (DS().enabled && Engine::Exists()) {
    Engine::Get().ForEachComponent([](Component& c) {
      if (auto* d = dynamic_cast<IDebugDrawer*>(&c); d && c.isActiveAndEnabled()) Engine::Safe("OnDebugDraw", [&] { d->OnDebugDraw(); });
    });
  }
  // Also runs while disabled, so lines added before switching off are handed over once and do not
  // linger.
  return std::exchange(DS().lines, {});
}

}  // namespace engine
