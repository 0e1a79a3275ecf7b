// The stand-in pet bodies: every kind of the shipped tables has a silhouette of its own, looks
// along +z, grows with its rarity, and leaves the pet's collider alone. A gallery of them all is
// drawn offscreen for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/logic/character/pet/PetTemplate.h"
#include "game/logic/config/PetConfigManager.h"
#include "support/Offscreen.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

struct Kind {
  std::string name, prefab;
  PetType type;
};

class PetLooks : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
    for (const char* table : {"config/PetConfigManager_Garden", "config/PetConfigManager_Harbor"}) {
      auto t = PetConfigManager::Load(table);
      ASSERT_TRUE(t) << table;
      PetTemplate::RegisterAll(*t);
      for (const auto& c : t->listPetConfig) kinds.push_back({c->name, c->listPrefab.at(0), c->type});
    }
    ASSERT_GE(kinds.size(), 28u);
  }
  // The body's parts, by name, local position and scale under the model, rounded: its shape.
  static std::string Silhouette(GameObject& body) {
    std::multiset<std::string> parts;
    Transform* model = body.transform().children().at(0);
    for (auto* r : model->gameObject().GetComponentsInChildren<MeshRenderer>()) {
      Vector3 p = r->transform().localPosition(), s = r->transform().localScale();
      std::ostringstream o;
      o << r->gameObject().name << std::lround(p.x * 20) << ',' << std::lround(p.y * 20) << ',' << std::lround(p.z * 20)
        << '/' << std::lround(s.x * 20) << ',' << std::lround(s.y * 20) << ',' << std::lround(s.z * 20);
      parts.insert(o.str());
    }
    std::string out;
    for (const auto& p : parts) out += p + ";";
    return out;
  }
  std::vector<Kind> kinds;
};

TEST_F(PetLooks, EveryKindHasItsOwnSilhouetteFacingForwardAndGrowsWithRarity) {
  std::map<std::string, std::string> seen;  // silhouette -> kind
  for (const Kind& k : kinds) {
    GameObject* body = Instantiate(Prefab{k.prefab}, nullptr);
    ASSERT_TRUE(body) << k.prefab;
    // The animator sits on the first child, so the walk moves the whole body.
    Transform* model = body->transform().children().at(0);
    EXPECT_TRUE(model->gameObject().GetComponent<Animator>()) << k.name;
    std::string shape = Silhouette(*body);
    auto [it, fresh] = seen.emplace(shape, k.name);
    EXPECT_TRUE(fresh) << k.name << " looks like " << it->second;
    // Eyes in front: the face shows which way the pet goes.
    int eyes = 0;
    for (auto* r : body->GetComponentsInChildren<MeshRenderer>()) {
      if (r->gameObject().name != "Eye") continue;
      ++eyes;
      EXPECT_GT(r->transform().position().z, 0.1f) << k.name;
    }
    EXPECT_EQ(eyes, 2) << k.name;
    // A step of size per rarity.
    float expected = 0.85f + 0.1f * float(static_cast<int>(k.type) - 1);
    EXPECT_NEAR(model->localScale().x, expected, 1e-5f) << k.name;
    world.engine().DestroyImmediate(body);
  }
}

TEST_F(PetLooks, TheBodyLeavesThePetsColliderAsItIs) {
  GameObject* pet = Instantiate(Prefab{PetTemplate::kPet}, nullptr);
  ASSERT_TRUE(pet);
  auto* coll = pet->GetComponent<SphereCollider>();
  ASSERT_TRUE(coll);
  EXPECT_TRUE(coll->isTrigger());
  EXPECT_FLOAT_EQ(coll->radius(), 0.7f);
  // Bodies carry no colliders of their own.
  for (const Kind& k : kinds) {
    GameObject* body = Instantiate(Prefab{k.prefab}, nullptr);
    EXPECT_TRUE(body->GetComponentsInChildren<Collider>().empty()) << k.name;
    world.engine().DestroyImmediate(body);
  }
}

TEST_F(PetLooks, Gallery) {
  std::string error;
  auto window = testing_support::OpenOffscreenWindow("pets", &error);
  if (!window) GTEST_SKIP() << "no offscreen GL: " << error;
  auto& renderer = world.engine().GetModule<Renderer>();
  ASSERT_TRUE(renderer.AttachWindow(window.get(), &error)) << error;
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 6.5f, -9.5f});
  cam->transform().LookAt({0, 0.6f, 0.2f});
  auto* floor = CreatePrimitive(PrimitiveType::Plane, "Floor", nullptr, {0, 0, 0}, Vector3(3), Color(0.78f, 0.7f, 0.55f, 1));
  (void)floor;
  for (size_t i = 0; i < kinds.size(); ++i) {
    GameObject* body = Instantiate(Prefab{kinds[i].prefab}, nullptr);
    float col = float(i % 7), row = float(i / 7);
    // Turned a little toward the camera, so faces and tails both show.
    body->transform().SetPosition({(col - 3) * 2.1f, 0, (1.5f - row) * 2.3f});
    body->transform().SetEulerAngles({0, 200, 0});
  }
  world.Step();
  const char* dir = std::getenv("PETHEIST_SHOT_DIR");
  fs::path shots = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "petheist-purchase-road";
  fs::create_directories(shots);
  fs::path file = shots / "pets-gallery.png";
  EXPECT_TRUE(renderer.SaveScreenshot(file.string()));
  std::cout << "screenshot: " << file.string() << "\n";
  renderer.DetachWindow();
}

}  // namespace
