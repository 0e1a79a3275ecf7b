/*
 * Exercises two singleton bases: one whose instance ends with its scene, and one that moves to the
 * persistent scene and survives loads. Tests build objects directly or register named scenes, step
 * the world, and then compare what the accessors return. The instance pointers are static and
 * outlast a test's world, so the fixture clears them before and after each case. A count of Init
 * calls shows when the persistent one is set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "quarrow/singleton/PersistentSingleton.h"
#include "quarrow/singleton/Singleton.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::SceneManager;

namespace fx {

class Hud : public Quarrow::Singleton<Hud> {
 public:
  // The instance pointer is reached through the derived class, so each specimen offers its own
  // reset.
  static void Forget() { _instance.reset(); }
};

class Store : public Quarrow::PersistentSingleton<Store>, public Quarrow::ICanInit {
 public:
  static inline int inits = 0;
  void Init() override { ++inits; }
  static void Forget() {
    _instance.reset();
    // The flag is separate from the pointer. If it stayed set, the next store would be taken as
    // already set up and Init would not run.
    initialized = false;
    inits = 0;
  }
};

// Asks for the store from its own creation step, before the store's has run.
class EarlyAsker : public engine::Component {
 public:
  static inline Store* found = nullptr;
  void Awake() override { found = Store::I(); }
};

}  // namespace fx

namespace {

using fx::Hud;
using fx::Store;

class Singletons : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    Hud::Forget();
    Store::Forget();
    fx::EarlyAsker::found = nullptr;
  }
  void TearDown() override {
    Hud::Forget();
    Store::Forget();
  }
  static void Load(const std::string& name, testing_support::TestWorld& world) {
    SceneManager::LoadScene(name);
    // The step lets the requested load take effect, so callers can look at the new scene's objects
    // straight away.
    world.Step();
  }
};

TEST_F(Singletons, SecondSceneSingletonIsDestroyedWithOneErrorLine) {
  engine::LogCapture capture;
  auto* first = GameObject::Create("hud")->AddComponent<Hud>();
  auto* secondObject = GameObject::Create("hud copy");
  GameObject::Create("child", &secondObject->transform());
  // The raw pointer cannot tell that its object was destroyed, while the Ref turns false.
  Ref<GameObject> second(secondObject);
  secondObject->AddComponent<Hud>();
  world.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(Hud::I(), first);
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  // The text gives the number found and the number destroyed: two existed and one goes, leaving
  // the first.
  EXPECT_EQ(lines[0].text, "2 instances of Hud destroy 1");
}

TEST_F(Singletons, SceneSingletonEndsWithItsSceneAndIsFoundAgain) {
  SceneManager::AddScene("with hud", [] { GameObject::Create("hud")->AddComponent<Hud>(); });
  SceneManager::AddScene("bare", [] {});
  EXPECT_EQ(Hud::I(), nullptr);

  Load("with hud", world);
  Hud* a = Hud::I();
  ASSERT_NE(a, nullptr);
  Load("bare", world);
  EXPECT_EQ(Hud::I(), nullptr);
  Load("with hud", world);
  Hud* b = Hud::I();
  ASSERT_NE(b, nullptr);
  // The new Hud may be allocated at the old one's address, so its scene is checked instead of
  // comparing a with b.
  EXPECT_EQ(b->gameObject().scene(), &SceneManager::GetActiveScene());
}

TEST_F(Singletons, SceneSingletonIsFoundBeforeItsCreationStep) {
  // Objects of a template being built are found before their Awake runs.
  world.engine().BeginBuild();
  auto* hud = GameObject::Create("hud")->AddComponent<Hud>();
  EXPECT_EQ(Hud::I(), hud);
  // The creation step runs here. It must recognise the instance already found as itself and not
  // destroy it as a duplicate.
  world.engine().EndBuild();
  EXPECT_EQ(Hud::I(), hud);
  EXPECT_TRUE(Ref<GameObject>(&hud->gameObject()));
}

TEST_F(Singletons, PersistentSingletonMovesToTheRootAndSurvivesLoads) {
  SceneManager::AddScene("home", [] {
    auto* parent = GameObject::Create("services");
    parent->transform().SetPosition({1, 2, 3});
    auto* store = GameObject::Create("store", &parent->transform());
    store->transform().SetLocalPosition({10, 0, 0});
    store->AddComponent<Store>();
  });
  SceneManager::AddScene("map", [] {});
  engine::LogCapture capture;

  Load("home", world);
  // IRaw does no set-up of its own, so the single Init counted below came from the creation step.
  Store* store = Store::IRaw();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Store::inits, 1);
  EXPECT_EQ(store->transform().parent(), nullptr);
  // The world position survives the move to the root: the parent's (1, 2, 3) plus the local (10,
  // 0, 0) gives (11, 2, 3).
  EXPECT_EQ(store->transform().position(), engine::Vector3(11, 2, 3));
  EXPECT_EQ(store->gameObject().scene(), &world.engine().persistentScene());

  Load("map", world);
  EXPECT_EQ(Store::I(), store);
  EXPECT_EQ(Store::inits, 1);

  // The home scene again: its copy is destroyed silently, and that destruction clears the flag,
  // so the next I sets the survivor up once more while IRaw does not.
  Load("home", world);
  world.Step();
  EXPECT_EQ(Store::IRaw(), store);
  EXPECT_EQ(world.engine().FindAllActive<Store>().size(), 1u);
  EXPECT_EQ(Store::inits, 1);
  EXPECT_EQ(Store::I(), store);
  EXPECT_EQ(Store::inits, 2);
  EXPECT_EQ(Store::I(), store);
  EXPECT_EQ(Store::inits, 2);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(Singletons, PersistentSingletonAskedBeforeItsCreationStep) {
  SceneManager::AddScene("boot", [] {
    GameObject::Create("asker")->AddComponent<fx::EarlyAsker>();
    auto* parent = GameObject::Create("holder");
    GameObject::Create("store", &parent->transform())->AddComponent<Store>();
  });
  SceneManager::AddScene("next", [] {});
  Load("boot", world);
  Store* store = Store::IRaw();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(fx::EarlyAsker::found, store);
  EXPECT_EQ(Store::inits, 1);  // by I, not again by the creation step
  EXPECT_EQ(store->transform().parent(), nullptr);
  Load("next", world);
  EXPECT_EQ(Store::IRaw(), store);
  // Unlike a reload of the home scene, this load brings no second store whose destruction would
  // clear the flag.
  EXPECT_EQ(Store::inits, 1);
}

TEST_F(Singletons, PersistentSingletonWithNoComponentIsAbsent) {
  // Neither accessor creates a component on demand; both give null and Init is not called.
  EXPECT_EQ(Store::IRaw(), nullptr);
  EXPECT_EQ(Store::I(), nullptr);
  EXPECT_EQ(Store::inits, 0);
}

}  // namespace
