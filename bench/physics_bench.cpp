// Physics step and crowd update at the sizes of a busy map.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {
using namespace engine;

// Has no Rigidbody, which makes it static scenery; with trigger set it reports overlaps instead of
// blocking.
GameObject* StaticBox(Vector3 centre, Vector3 size, int layer, bool trigger = false) {
  GameObject* go = GameObject::Create("box");
  go->transform().SetPosition(centre);
  go->layer = layer;
  auto* b = go->AddComponent<BoxCollider>();
  b->SetSize(size);
  b->SetIsTrigger(trigger);
  return go;
}

// Raises the capsule by half its height so that the object's position is at its feet: a body of
// height 2 placed at y 0 has its centre at 1 and stands on the floor, whose top is y 0. Unlike
// TriggerPet, it does not switch gravity off.
Rigidbody* Body(Vector3 at, int layer, float radius, float height) {
  GameObject* go = GameObject::Create("body");
  go->transform().SetPosition(at);
  go->layer = layer;
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  auto* cap = go->AddComponent<CapsuleCollider>();
  cap->SetRadius(radius);
  cap->SetHeight(height);
  cap->SetCenter(Vector3(0, height * 0.5f, 0));
  return rb;
}

// A pet as the game builds it: a body without gravity whose only collider is a trigger sphere.
Rigidbody* TriggerPet(Vector3 at) {
  GameObject* go = GameObject::Create("pet");
  go->transform().SetPosition(at);
  go->layer = Layers::Pet;
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetFreezeRotation(true);
  auto* s = go->AddComponent<SphereCollider>();
  s->SetIsTrigger(true);
  s->SetRadius(0.7f);
  s->SetCenter(Vector3(0, 0.7f, 0));
  return rb;
}

// 10 characters walking circles, 100 pets moved along roads by MovePosition, 200 static triggers
// (slots, pads, room volumes) spread over the map. Argument 0: pets with solid capsules;
// argument 1: pets as the game builds them (trigger spheres).
void BM_PhysicsStep(benchmark::State& state) {
  Engine engine;
  StaticBox(Vector3(0, -0.5f, 0), Vector3(120, 1, 120), Layers::Floor);
  for (int i = 0; i < 8; ++i) StaticBox(Vector3(-50 + i * 14, 1, 20), Vector3(1, 2, 30), Layers::Wall);
  for (int i = 0; i < 200; ++i)
    StaticBox(Vector3(-50 + (i % 20) * 5.0f, 0.5f, -50 + (i / 20) * 10.0f), Vector3(1.5f, 1, 1.5f), Layers::Trigger, true);
  std::vector<Rigidbody*> characters, pets;
  for (int i = 0; i < 10; ++i) {
    Rigidbody* rb = Body(Vector3(-40 + i * 8.0f, 0, -30), Layers::Character, 0.5f, 2);
    characters.push_back(rb);
    // A child without its own Rigidbody, so it travels with the character, half a unit ahead, and
    // adds moving trigger overlaps.
    GameObject* sensor = GameObject::Create("sensor", &rb->transform());
    sensor->transform().SetLocalPosition(Vector3(0, 1, 0.5f));
    auto* s = sensor->AddComponent<SphereCollider>();
    s->SetRadius(1);
    s->SetIsTrigger(true);
  }
  const bool gamePets = state.range(0) == 1;
  // Four rows of 25, with the same starting points for either kind of pet, so the two arguments
  // differ only in the bodies.
  for (int i = 0; i < 100; ++i) {
    Vector3 at(-50 + (i % 25) * 4.0f, 0, -45 + (i / 25) * 10.0f);
    pets.push_back(gamePets ? TriggerPet(at) : Body(at, Layers::Pet, 0.3f, 0.8f));
  }
  PhysicsWorld& physics = engine.GetModule<PhysicsWorld>();
  const float dt = 0.02f;
  // 50 steps of 0.02 s are one second, spent before timing starts so that the first contacts are
  // not measured.
  for (int i = 0; i < 50; ++i) physics.PhysicsStep(dt);  // settle on the floor
  int step = 0;
  for (auto _ : state) {
    ++step;
    for (size_t i = 0; i < characters.size(); ++i) {
      // The heading turns 0.02 rad per step while the body is moved 10 x 0.02 = 0.2 units, which
      // makes a circle of radius about 10. Adding i sends each character off in a different
      // direction.
      float a = step * 0.02f + static_cast<float>(i);
      Vector3 dir(std::cos(a), 0, std::sin(a));
      characters[i]->MovePosition(characters[i]->position() + dir * 10.0f * dt);
      characters[i]->MoveRotation(math::LookRotation(dir));
    }
    // Reverses every 200 steps, so pets go about 40 units one way and back, and do not drift
    // further as the iterations grow.
    float sign = (step / 200) % 2 ? -1.0f : 1.0f;
    for (Rigidbody* pet : pets) pet->MovePosition(pet->position() + Vector3(sign * 10.0f * dt, 0, 0));
    physics.PhysicsStep(dt);
  }
  state.counters["triggerPairs"] = static_cast<double>(physics.triggerPairCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Agents on a 60 x 60 map with walls, walking between far points, moved by hand as bots are.
void BM_CrowdUpdate(benchmark::State& state) {
  Engine engine;
  GameObject* map = GameObject::Create("map");
  // Each box is a child of map because the navigation mesh is built from that object; the agents
  // are created outside it.
  auto box = [&](Vector3 c, Vector3 s) {
    GameObject* go = GameObject::Create("box", &map->transform());
    go->transform().SetPosition(c);
    go->AddComponent<BoxCollider>()->SetSize(s);
  };
  box(Vector3(0, -0.5f, 0), Vector3(60, 1, 60));
  for (int i = 0; i < 5; ++i) box(Vector3(-20 + i * 10.0f, 1, (i % 2) ? 8.0f : -8.0f), Vector3(1, 2, 30));
  NavMesh::BuildFromColliders(*map);
  NavWorld& nav = engine.GetModule<NavWorld>();
  const int n = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("bot");
    go->transform().SetPosition(Vector3(-26 + (i % 6) * 1.5f, 0, -26 + (i / 6) * 1.5f));
    auto* a = go->AddComponent<NavMeshAgent>();
    a->SetUpdatePosition(false);
    a->SetUpdateRotation(false);
    a->SetSpeed(10);
    agents.push_back(a);
  }
  int step = 0;
  auto retarget = [&](NavMeshAgent* a, int i) {
    // The side follows the parity of step / 300 + i, so neighbours start towards opposite sides:
    // at step 0 agent 0 heads for (-26, 0, 26) and agent 1 for (26, 0, -23).
    float side = ((step / 300 + i) % 2) ? 1.0f : -1.0f;
    a->SetDestination(Vector3(side * 26, 0, -side * 26 + (i % 7) * 3.0f));
  };
  for (int i = 0; i < n; ++i) retarget(agents[i], i);
  for (auto _ : state) {
    ++step;
    nav.PreFixedStep(0.02f);
    for (int i = 0; i < n; ++i) {
      NavMeshAgent* a = agents[i];
      Vector3 v = a->desiredVelocity();
      float s = glm::length(v);
      // The direction is scaled to a fixed 0.2 units per step, whatever speed the crowd asks for.
      // The threshold keeps the division away from zero; an agent that wants no movement gets a
      // new target instead.
      if (s > 0.01f)
        a->SetNextPosition(a->nextPosition() + v / s * 10.0f * 0.02f);
      else
        retarget(a, i + step);
    }
  }
}
BENCHMARK(BM_CrowdUpdate)->Arg(8)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
