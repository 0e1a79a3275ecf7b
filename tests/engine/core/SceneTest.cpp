/*
 * Checks when a requested scene takes over and what outlives the change. Each test starts with two
 * registered scenes, each building one object whose component counts its Awake and OnDestroy calls
 * in static counters. The loading tests make a request, step the world so that it takes effect,
 * and then look at the counters, the active scene or Refs to the objects.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
class Counter : public Component {
 public:
  // Static counts outlive the objects and the world that raised them, so SetUp has to zero them
  // before each test.
  static inline int awakes = 0;
  static inline int destroys = 0;
  void Awake() override { ++awakes; }
  void OnDestroy() override { ++destroys; }
};

class SceneTest : public WorldTest {
 protected:
  void SetUp() override {
    Counter::awakes = Counter::destroys = 0;
    // The order of registration gives the build index: this scene is 0 and the next one is 1.
    SceneManager::AddScene("first", [] { GameObject::Create("in first")->AddComponent<Counter>(); });
    SceneManager::AddScene("second", [] { GameObject::Create("in second")->AddComponent<Counter>(); });
  }
};
}  // namespace

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndOnlyOnce) {
  SceneManager::LoadScene(0);
  EXPECT_EQ(Counter::awakes, 0);
  world.Step(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
  EXPECT_EQ(Counter::awakes, 1);

  // Several requests in one frame load once: the last one.
  SceneManager::LoadScene(0);
  // Replaces the pending request for scene 0. Awakes therefore go from 1 to 2, not 3, and the one
  // destroy is the counter of the scene being left.
  SceneManager::LoadScene("second");
  world.Step(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(Counter::awakes, 2);
  EXPECT_EQ(Counter::destroys, 1);
}

TEST_F(SceneTest, DontDestroyOnLoadSurvivesAndOthersEnd) {
  SceneManager::LoadScene(0);
  world.Step(1);
  auto* keeper = GameObject::Create("keeper");
  auto* kid = GameObject::Create("kid", &keeper->transform());
  DontDestroyOnLoad(*kid);  // keeps its whole root
  Ref<GameObject> k(keeper), c(kid);
  Ref<GameObject> doomed(GameObject::Create("doomed"));
  SceneManager::LoadScene(1);
  world.Step(1);
  EXPECT_TRUE(k);
  EXPECT_TRUE(c);
  EXPECT_FALSE(doomed);
  // The call named only the kid, yet its root has moved to the persistent scene.
  EXPECT_EQ(keeper->scene(), &Engine::Get().persistentScene());
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenCompletes) {
  auto op = SceneManager::LoadSceneAsync("second");
  EXPECT_FALSE(op->isDone);
  world.Step(1);
  // The first frame stops at 0.9 with the scene not yet in place; the second completes the load.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  world.Step(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  LogCapture capture;
  SceneManager::LoadScene(0);
  world.Step(1);
  // Only indices 0 and 1 exist. The bad index and the unknown name log one error each and leave
  // the active scene alone.
  SceneManager::LoadScene(7);
  SceneManager::LoadScene("nowhere");
  world.Step(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(SceneTest, FindActiveSeesComponentsBeforeTheirAwake) {
  class Seeker : public Component {
   public:
    bool found = false;
    void Awake() override { found = FindActive<Counter>() != nullptr; }
  };
  // The root's Awake runs before that of its child, so the search succeeds only if it also finds
  // components that have not awoken yet.
  GameObject* root = Instantiate([](Transform* parent) {
    auto* r = GameObject::Create("root", parent);
    r->AddComponent<Seeker>();
    GameObject::Create("later", &r->transform())->AddComponent<Counter>();
    return r;
  });
  EXPECT_TRUE(root->GetComponent<Seeker>()->found);
}
