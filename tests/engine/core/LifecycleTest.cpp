/*
 * Checks which lifecycle callbacks a component gets, in what order and how often, and around that
 * deferred destroy, fixed stepping, hierarchy queries, reparenting, rotation helpers and module
 * lifetime. Probe components write each callback into the log of the running fixture through a
 * file-level pointer, which the fixture sets before the test body and clears after it. Tests step
 * the world, then compare the whole log where order matters or count entries where it does not,
 * often clearing the log first so that only later frames are judged. The rotation and module tests
 * use no fixture, and the module test builds its own engines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {

// Null outside a running test body, so a callback that arrives during later teardown writes
// nothing. Without that it would write into a vector already gone, because the fixture's own
// members are destroyed before those of its base.
std::vector<std::string>* g_log = nullptr;

// Records its callbacks as "<name>.<callback>".
class Probe : public Component {
 public:
  void Awake() override {
    Log("Awake");
    // The count includes the probe itself and, through the true argument, inactive objects. In the
    // four-object tree the root sees 4, b sees 2 and c sees 1.
    siblingsSeenAtAwake = static_cast<int>(gameObject().GetComponentsInChildren<Probe>(true).size());
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  // Stays -1 until Awake has run, which keeps "never awoke" apart from any real count.
  int siblingsSeenAtAwake = -1;

 private:
  void Log(const char* what) {
    if (g_log) g_log->push_back(gameObject().name + "." + what);
  }
};

class LifecycleTest : public WorldTest {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;

  // Returns log.size() for an entry that is missing, so it compares as later than every entry
  // present. Check against the size first when absence must count as a failure.
  size_t IndexOf(const std::string& entry) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == entry) return i;
    return log.size();
  }
  size_t CountOf(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
};

// Root with two children, the second with a grandchild.
GameObject* BuildTree(Transform* parent) {
  // The parent may be null, which puts the tree at the top level. Called directly, each probe
  // wakes as soon as it is added; run through Instantiate, the probes wake only once the tree is
  // complete.
  auto* root = GameObject::Create("root", parent);
  root->AddComponent<Probe>();
  auto* a = GameObject::Create("a", &root->transform());
  a->AddComponent<Probe>();
  auto* b = GameObject::Create("b", &root->transform());
  b->AddComponent<Probe>();
  auto* c = GameObject::Create("c", &b->transform());
  c->AddComponent<Probe>();
  return root;
}

}  // namespace

TEST_F(LifecycleTest, TemplateIsBuiltWholeBeforeAwakeAndAwakesInHierarchyOrder) {
  Templates::Register("tree", BuildTree);
  GameObject* root = Instantiate(Prefab{"tree"});
  ASSERT_NE(root, nullptr);
  // Awake and OnEnable have all run before Instantiate returns, in hierarchy order.
  std::vector<std::string> expected = {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable",
                                       "b.Awake",    "b.OnEnable",    "c.Awake", "c.OnEnable"};
  EXPECT_EQ(log, expected);
  // The root's Awake already saw every probe of the tree.
  EXPECT_EQ(root->GetComponent<Probe>()->siblingsSeenAtAwake, 4);

  world.Step(1);
  // Every Start before the first FixedUpdate of anyone.
  size_t lastStart = std::max({IndexOf("root.Start"), IndexOf("a.Start"), IndexOf("b.Start"), IndexOf("c.Start")});
  // A missing Start would make the maximum equal log.size(), so this one check proves that the
  // four Starts ran before their order is compared.
  ASSERT_LT(lastStart, log.size());
  size_t firstFixed = IndexOf("root.FixedUpdate");
  EXPECT_LT(lastStart, firstFixed);
  EXPECT_LT(IndexOf("root.Start"), IndexOf("a.Start"));  // creation order
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivationOnly) {
  auto* go = GameObject::Create("idle");
  go->SetActive(false);
  go->AddComponent<Probe>();
  world.Step(3);
  EXPECT_TRUE(log.empty());

  go->SetActive(true);
  // No frame is stepped in between: SetActive itself runs Awake and OnEnable, while Start waits
  // for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"idle.Awake", "idle.OnEnable"}));
  world.Step(1);
  EXPECT_EQ(CountOf("idle.Start"), 1u);

  // One off and on cycle adds one OnDisable and a second OnEnable. Awake and Start belong to the
  // component's lifetime, not to its activation, so they stay at one.
  go->SetActive(false);
  go->SetActive(true);
  world.Step(1);
  EXPECT_EQ(CountOf("idle.Awake"), 1u);
  EXPECT_EQ(CountOf("idle.Start"), 1u);
  EXPECT_EQ(CountOf("idle.OnEnable"), 2u);
  EXPECT_EQ(CountOf("idle.OnDisable"), 1u);
}

TEST_F(LifecycleTest, AddComponentOnActiveObjectAwakesAtOnce) {
  auto* go = GameObject::Create("live");
  go->AddComponent<Probe>();
  EXPECT_EQ(log, (std::vector<std::string>{"live.Awake", "live.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledObjectsAndComponentsGetNoCallbacks) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  auto* p = child->AddComponent<Probe>();
  world.Step(1);
  parent->SetActive(false);
  // Deactivating the parent changes only the child's effective state. The child's own flag stays
  // true, which is why it comes back with the parent below.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  log.clear();
  world.Step(5);
  EXPECT_TRUE(log.empty());

  parent->SetActive(true);
  p->SetEnabled(false);
  // Drops the entries written by the reactivation and by SetEnabled, so that the empty log below
  // speaks only for the five frames.
  log.clear();
  world.Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{}));
  p->SetEnabled(true);
  world.Step(1);
  EXPECT_EQ(CountOf("child.Update"), 1u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndInvalidatesRefs) {
  auto* go = GameObject::Create("doomed");
  auto* child = GameObject::Create("kid", &go->transform());
  child->AddComponent<Probe>();
  // The raw pointers must not be used once the frame has ended. The Refs turn false when their
  // objects go, so the checks after the step go through them.
  Ref<GameObject> ref(go);
  Ref<Probe> probe(child->GetComponent<Probe>());

  class Killer : public Component {
   public:
    Ref<GameObject> target;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      // From the frame after the destroy on, the Ref is false and there is nothing left to
      // destroy.
      if (!target) return;
      Destroy(target.get());
      // Still there for the rest of the frame.
      sawAliveAfterDestroy = static_cast<bool>(target) && target->GetComponentInChildren<Probe>() != nullptr;
    }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = ref;
  world.Step(1);
  EXPECT_TRUE(killer->sawAliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  // Only the parent was passed to Destroy. The single OnDisable and OnDestroy show that the child
  // goes with it, and goes once.
  EXPECT_EQ(CountOf("kid.OnDisable"), 1u);
  EXPECT_EQ(CountOf("kid.OnDestroy"), 1u);
  EXPECT_EQ(Engine::Get().FindActive<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ExceptionEndsOnlyThatCallback) {
  class Thrower : public Component {
   public:
    int updates = 0;
    void Start() override { throw std::runtime_error("start failed"); }
    void Update() override {
      ++updates;
      throw std::runtime_error("update failed");
    }
  };
  LogCapture capture;
  auto* t = GameObject::Create("thrower")->AddComponent<Thrower>();
  GameObject::Create("other")->AddComponent<Probe>();
  world.Step(3);
  // A Start that throws still counts as run; Update keeps being called each frame.
  EXPECT_TRUE(t->started());
  EXPECT_EQ(t->updates, 3);
  // The throwing component was created first, so its exception in each of the three frames must
  // not keep the components after it from their turn.
  EXPECT_EQ(CountOf("other.Update"), 3u);
  EXPECT_TRUE(capture.Contains("start failed", LogLevel::Exception));
  EXPECT_TRUE(capture.Contains("update failed", LogLevel::Exception));
}

TEST_F(LifecycleTest, FrameRunsFixedStepsOnTheAccumulator) {
  GameObject::Create("p")->AddComponent<Probe>();
  world.Step(60);  // one second at 60 fps, fixed step 0.02
  // One second divided by 0.02 gives 50 fixed steps against 60 frames, so some frames run no fixed
  // step at all.
  EXPECT_EQ(CountOf("p.FixedUpdate"), 50u);
  EXPECT_EQ(CountOf("p.Update"), 60u);
  // At scale zero no scaled time reaches the fixed steps, so FixedUpdate stops, while Update still
  // runs once per frame with a delta of zero.
  Time::SetTimeScale(0);
  log.clear();
  world.Step(10);
  EXPECT_EQ(CountOf("p.FixedUpdate"), 0u);
  EXPECT_EQ(CountOf("p.Update"), 10u);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.f);
}

TEST_F(LifecycleTest, GetComponentsInChildrenSkipsInactiveAndKeepsDepthFirstOrder) {
  auto* root = BuildTree(nullptr);
  root->transform().Find("a")->gameObject().SetActive(false);
  std::vector<std::string> names;
  for (auto* p : root->GetComponentsInChildren<Probe>()) names.push_back(p->gameObject().name);
  // Without the argument the deactivated a is left out; with true it returns to its place between
  // root and b.
  EXPECT_EQ(names, (std::vector<std::string>{"root", "b", "c"}));
  names.clear();
  for (auto* p : root->GetComponentsInChildren<Probe>(true)) names.push_back(p->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "b", "c"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacementAndFollowsParentActivity) {
  auto* a = GameObject::Create("a");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetRotation(math::Euler(0, 90, 0));
  auto* b = GameObject::Create("b");
  b->transform().SetPosition({10, 0, 5});
  b->AddComponent<Probe>();
  b->transform().SetParent(&a->transform());
  EXPECT_NEAR(b->transform().position().z, 5.f, 1e-4f);
  // SetParent keeps the world position and derives the local one. The offset from a is (0, 0, 5),
  // and a yaw of 90 degrees turns a's right axis to -Z, which gives a local x of -5.
  EXPECT_NEAR(b->transform().localPosition().x, -5.f, 1e-4f);  // a faces +X, so b lies to its left

  a->SetActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  // Leaving the inactive parent makes b active again, since its own flag was never cleared. That
  // is its second OnEnable; the first came from AddComponent.
  b->transform().SetParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_NEAR(b->transform().position().z, 5.f, 1e-4f);
  EXPECT_EQ(CountOf("b.OnDisable"), 1u);
  EXPECT_EQ(CountOf("b.OnEnable"), 2u);
}

TEST_F(LifecycleTest, RequiredCompanionsAreAddedFirst) {
  class Body : public Component {};
  // Lists the companion types as a tuple of pointers. Adding a Mover alone must create the Body
  // early enough for Mover's Awake to find it.
  class Mover : public Component {
   public:
    using RequiredComponents = std::tuple<Body*>;
    bool sawBody = false;
    void Awake() override { sawBody = GetComponent<Body>() != nullptr; }
  };
  auto* go = GameObject::Create("m");
  auto* m = go->AddComponent<Mover>();
  EXPECT_TRUE(m->sawBody);
  EXPECT_EQ(go->GetComponents<Body>().size(), 1u);
}

TEST(MathHelpers, RotationsGuardDegenerateInput) {
  // A zero vector has no direction to look along, so the result is exactly the identity.
  EXPECT_EQ(math::LookRotation(Vector3(0)), math::Identity());
  Quaternion a = math::Identity(), b = math::Euler(0, 90, 0);
  // Factors outside 0 to 1 are clamped: -1 gives a and 2 gives b, with no extrapolation past
  // either end.
  for (float t : {-1.f, 2.f}) {
    Quaternion s = math::Slerp(a, b, t), l = math::Lerp(a, b, t);
    Quaternion end = t < 0 ? a : b;
    EXPECT_NEAR(math::Angle(s, end), 0.f, 0.1f);
    EXPECT_NEAR(math::Angle(l, end), 0.f, 0.1f);
  }
  EXPECT_NEAR(math::Angle(math::Lerp(a, b, 0.5f), math::Euler(0, 45, 0)), 0.f, 0.1f);
  // Forward of a yaw of 90 degrees is +X.
  Vector3 f = math::Euler(0, 90, 0) * Vector3(0, 0, 1);
  EXPECT_NEAR(f.x, 1.f, 1e-5f);
  EXPECT_NEAR(math::EulerAngles(math::Euler(10, 20, 30)).y, 20.f, 1e-3f);
}

namespace {
struct CounterModule : Module {
  int n = 0;
};
struct OtherModule : Module {};
// Makes a module of its own while being made, and looks back at it while going.
struct OuterModule : Module {
  // GetModule creates the other module on demand, so that one is complete before this constructor
  // ends. Tear-down in reverse order therefore destroys this module first, while the other can
  // still be found.
  OuterModule() { Engine::Get().GetModule<OtherModule>(); }
  ~OuterModule() override { otherSeenAtShutdown = Engine::Get().FindModule<OtherModule>() != nullptr; }
  // Static because the test reads it after the instance that wrote it has been destroyed.
  static inline bool otherSeenAtShutdown = false;
};

TEST(ModuleLookup, ModulesAreFoundByTypePerEngineAndGoInReverseOrder) {
  {
    Engine a;
    EXPECT_EQ(a.FindModule<CounterModule>(), nullptr);
    a.GetModule<CounterModule>().n = 3;
    EXPECT_EQ(a.FindModule<CounterModule>(), &a.GetModule<CounterModule>());
    EXPECT_EQ(a.FindModule<OtherModule>(), nullptr);
    {
      Engine b;  // the current engine until it goes
      EXPECT_EQ(b.FindModule<CounterModule>(), nullptr);
      EXPECT_EQ(b.GetModule<CounterModule>().n, 0);
    }
    EXPECT_EQ(a.GetModule<CounterModule>().n, 3);
    // Must come after b's block: the constructor asks Engine::Get() for its module, and while b
    // lives that would be b instead of a.
    a.GetModule<OuterModule>();
    EXPECT_NE(a.FindModule<OtherModule>(), nullptr);
    // Cleared just before a goes, so a true value afterwards can only come from the destructor.
    OuterModule::otherSeenAtShutdown = false;
  }
  // Made first, the inner module goes last.
  EXPECT_TRUE(OuterModule::otherSeenAtShutdown);
}
}  // namespace
