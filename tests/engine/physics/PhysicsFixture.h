#pragma once
// Small scenes for the physics tests: one physics step per frame, and a component that records
// every trigger callback it receives.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace physics_test {

using namespace engine;

struct TriggerLog {
  int step = 0;
  std::vector<std::string> lines;  // "step receiver kind other"
};

class Recorder : public Component {
 public:
  TriggerLog* log = nullptr;
  void OnTriggerEnter(Collider& c) override { Add("enter", c); }
  void OnTriggerStay(Collider& c) override { Add("stay", c); }
  void OnTriggerExit(Collider& c) override { Add("exit", c); }

 private:
  void Add(const char* kind, Collider& c) {
    log->lines.push_back(std::to_string(log->step) + " " + gameObject().name + " " + kind + " " + c.gameObject().name);
  }
};

// The log outlives the world: shutting the world down still reports exits.
class PhysicsTest : public ::testing::Test {
 protected:
  // One frame of exactly one fixed step.
  void StepPhysics(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++log.step;
      world.engine().Frame(Time::fixedDeltaTime());
    }
  }

  GameObject* Make(const std::string& name, const Vector3& at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    return go;
  }

  Recorder* Record(GameObject* go) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    return r;
  }

  BoxCollider* Box(GameObject* go, const Vector3& size, bool trigger = false) {
    auto* b = go->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return b;
  }

  GameObject* Floor() {
    GameObject* f = Make("floor", Vector3(0, -0.5f, 0));
    f->layer = Layers::Floor;
    Box(f, Vector3(100, 1, 100));
    return f;
  }

  // An upright character: a capsule standing with its feet at the origin of its object.
  GameObject* Character(const std::string& name, const Vector3& feet, bool kinematic = false) {
    GameObject* go = Make(name, feet);
    go->layer = Layers::Character;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    rb->SetIsKinematic(kinematic);
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetCenter(Vector3(0, 1, 0));
    cap->SetRadius(0.5f);
    cap->SetHeight(2);
    return go;
  }

  std::vector<std::string> Lines() const { return log.lines; }

  TriggerLog log;
  testing_support::TestWorld world;
};

}  // namespace physics_test
