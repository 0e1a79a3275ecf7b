// The per-frame phases reach only the components whose type overrides them, with the timing of
// the lifecycle: creation order, pending Starts before the next phase, and components enabled,
// disabled, added or destroyed during a phase.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {

std::vector<std::string>* g_log = nullptr;
void Log(const Component& c, const char* what) {
  if (g_log) g_log->push_back(c.gameObject().name + ":" + what);
}

// Logs every phase as F (fixed), U, L and G (OnGUI).
class Full : public Component {
 public:
  void OnEnable() override { Log(*this, "Enable"); }
  void Start() override { Log(*this, "Start"); }
  void FixedUpdate() override { Log(*this, "F"); }
  void Update() override { Log(*this, "U"); }
  void LateUpdate() override { Log(*this, "L"); }
  void OnGUI() override { Log(*this, "G"); }
  void OnDisable() override { Log(*this, "Disable"); }
  void OnDestroy() override { Log(*this, "Destroy"); }
};

class OnlyLate : public Component {
 public:
  void Start() override { Log(*this, "Start"); }
  void LateUpdate() override { Log(*this, "L"); }
};

// Overrides in a private section still take part.
class PrivateUpdate : public Component {
 private:
  void Update() override { Log(*this, "U"); }
};

class Derived : public OnlyLate {};

static_assert(PhasesOf<Component>() == 0);
static_assert(PhasesOf<OnlyLate>() == PhaseBit(Phase::LateUpdate));
static_assert(PhasesOf<Derived>() == PhaseBit(Phase::LateUpdate));
static_assert(PhasesOf<Full>() == kAllPhases);
static_assert(PhasesOf<PrivateUpdate>() & PhaseBit(Phase::Update));

// Runs `act` once, in the given phase, when armed.
class Actor : public Component {
 public:
  Phase phase = Phase::Update;
  std::function<void()> act;
  void FixedUpdate() override { Run(Phase::FixedUpdate); }
  void Update() override { Run(Phase::Update); }
  void LateUpdate() override { Run(Phase::LateUpdate); }
  void OnGUI() override { Run(Phase::OnGUI); }

 private:
  void Run(Phase p) {
    if (p != phase || !act) return;
    auto f = std::move(act);
    act = nullptr;
    f();
  }
};

// The renderer's GUI pass, as the binary runs it without a window.
class GuiPass : public Module {
 public:
  void Render() override { Engine::Get().CallOnGUI(); }
};

class PhaseDispatchTest : public WorldTest {
 protected:
  void SetUp() override {
    g_log = &log;
    world.engine().GetModule<GuiPass>();
  }
  void TearDown() override { g_log = nullptr; }
  // One frame with exactly one fixed step.
  void Frame() { world.engine().Frame(0.02); }
  // The log of the entries of objects named in `names`, frames split by "|".
  std::string Filtered(const std::vector<std::string>& names) const {
    std::ostringstream out;
    bool first = true;
    for (const auto& e : log) {
      bool keep = e == "|";
      for (const auto& n : names) keep = keep || e.rfind(n + ":", 0) == 0;
      if (!keep) continue;
      out << (first ? "" : " ") << e;
      first = false;
    }
    return out.str();
  }
  std::vector<std::string> log;
};

enum class Action { Disable, Enable, EnableBeforeStart, Destroy, DestroyImmediate, Add };

struct Case {
  Action action;
  Phase phase;
  bool targetLater;  // the target was created after the actor
  const char* expected;  // the watched entries of the acting frame | the next frame
};

const char* kAll = "T:F T:U T:L T:G";

std::string PhaseName(Phase p) {
  switch (p) {
    case Phase::FixedUpdate: return "FixedUpdate";
    case Phase::Update: return "Update";
    case Phase::LateUpdate: return "LateUpdate";
    case Phase::OnGUI: return "OnGUI";
  }
  return "?";
}

}  // namespace

// An idle component is passed over in every phase until it wakes; woken by a component earlier in
// the phase, it takes its turn in that very phase.
class Sleeper : public Component {
 public:
  void Update() override {
    Log(*this, "U");
    if (--turnsLeft == 0) SetIdle(true);
  }
  void LateUpdate() override { Log(*this, "L"); }
  void Wake() { SetIdle(false), turnsLeft = 1; }
  int turnsLeft = 2;
};

TEST_F(PhaseDispatchTest, IdleComponentsAreSkippedUntilTheyWake) {
  Actor* waker = GameObject::Create("A")->AddComponent<Actor>();
  Sleeper* sleeper = GameObject::Create("S")->AddComponent<Sleeper>();
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(Filtered({"S"}), "S:U S:L S:U");  // idle from its second Update on
  EXPECT_TRUE(sleeper->idle());
  log.clear();
  waker->phase = Phase::Update;
  waker->act = [&] { sleeper->Wake(); };
  Frame();
  Frame();
  EXPECT_EQ(Filtered({"S"}), "S:U");
}

TEST_F(PhaseDispatchTest, ChangesDuringEachPhaseKeepTheLifecycleTiming) {
  using A = Action;
  using P = Phase;
  const std::string all = kAll;
  const std::vector<Case> cases = {
      // Disabled: no more callbacks, from the target's own turn on.
      {A::Disable, P::FixedUpdate, true, "T:Disable |"},
      {A::Disable, P::Update, true, "T:F T:Disable |"},
      {A::Disable, P::LateUpdate, true, "T:F T:U T:Disable |"},
      {A::Disable, P::OnGUI, true, "T:F T:U T:L T:Disable |"},
      {A::Disable, P::FixedUpdate, false, "T:F T:Disable |"},
      {A::Disable, P::Update, false, "T:F T:U T:Disable |"},
      {A::Disable, P::LateUpdate, false, "T:F T:U T:L T:Disable |"},
      {A::Disable, P::OnGUI, false, "T:F T:U T:L T:G T:Disable |"},
      // Enabled again (started before): called from its next turn on, in this very phase when it comes later.
      {A::Enable, P::FixedUpdate, true, "T:Enable T:F T:U T:L T:G | T:F T:U T:L T:G"},
      {A::Enable, P::Update, true, "T:Enable T:U T:L T:G | T:F T:U T:L T:G"},
      {A::Enable, P::LateUpdate, true, "T:Enable T:L T:G | T:F T:U T:L T:G"},
      {A::Enable, P::OnGUI, true, "T:Enable T:G | T:F T:U T:L T:G"},
      {A::Enable, P::FixedUpdate, false, "T:Enable T:U T:L T:G | T:F T:U T:L T:G"},
      {A::Enable, P::Update, false, "T:Enable T:L T:G | T:F T:U T:L T:G"},
      {A::Enable, P::LateUpdate, false, "T:Enable T:G | T:F T:U T:L T:G"},
      {A::Enable, P::OnGUI, false, "T:Enable | T:F T:U T:L T:G"},
      // Enabled for the first time: its Start waits for the next flush (after a fixed step, after Update).
      {A::EnableBeforeStart, P::FixedUpdate, true, "T:Enable T:Start T:U T:L T:G | T:F T:U T:L T:G"},
      {A::EnableBeforeStart, P::Update, true, "T:Enable T:Start T:L T:G | T:F T:U T:L T:G"},
      {A::EnableBeforeStart, P::LateUpdate, true, "T:Enable | T:Start T:F T:U T:L T:G"},
      {A::EnableBeforeStart, P::OnGUI, false, "T:Enable | T:Start T:F T:U T:L T:G"},
      // A deferred destroy only marks: the frame runs on, the end of the frame removes it.
      {A::Destroy, P::FixedUpdate, true, "T:F T:U T:L T:G T:Disable T:Destroy |"},
      {A::Destroy, P::Update, false, "T:F T:U T:L T:G T:Disable T:Destroy |"},
      {A::Destroy, P::LateUpdate, true, "T:F T:U T:L T:G T:Disable T:Destroy |"},
      {A::Destroy, P::OnGUI, false, "T:F T:U T:L T:G T:Disable T:Destroy |"},
      // Destroyed at once: gone from the rest of the phase.
      {A::DestroyImmediate, P::FixedUpdate, true, "T:Disable T:Destroy |"},
      {A::DestroyImmediate, P::Update, true, "T:F T:Disable T:Destroy |"},
      {A::DestroyImmediate, P::LateUpdate, true, "T:F T:U T:Disable T:Destroy |"},
      {A::DestroyImmediate, P::OnGUI, true, "T:F T:U T:L T:Disable T:Destroy |"},
      {A::DestroyImmediate, P::FixedUpdate, false, "T:F T:Disable T:Destroy |"},
      {A::DestroyImmediate, P::OnGUI, false, "T:F T:U T:L T:G T:Disable T:Destroy |"},
      // Added (on a new object, so after everyone): Start at the next flush, then every phase after it.
      {A::Add, P::FixedUpdate, true, "N:Enable N:Start N:U N:L N:G | N:F N:U N:L N:G"},
      {A::Add, P::Update, true, "N:Enable N:Start N:L N:G | N:F N:U N:L N:G"},
      {A::Add, P::LateUpdate, true, "N:Enable | N:Start N:F N:U N:L N:G"},
      {A::Add, P::OnGUI, true, "N:Enable | N:Start N:F N:U N:L N:G"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(c.action) << " in " << PhaseName(c.phase)
                                    << (c.targetLater ? ", target later" : ", target earlier"));
    testing_support::TestWorld w;
    w.engine().GetModule<GuiPass>();
    log.clear();
    Actor* actor = nullptr;
    Full* target = nullptr;
    auto makeActor = [&] { actor = GameObject::Create("A")->AddComponent<Actor>(); };
    auto makeTarget = [&] { target = GameObject::Create("T")->AddComponent<Full>(); };
    if (c.targetLater) {
      makeActor();
      makeTarget();
    } else {
      makeTarget();
      makeActor();
    }
    if (c.action == A::EnableBeforeStart) target->SetEnabled(false);
    w.engine().Frame(0.02);
    if (c.action == A::Enable) target->SetEnabled(false);
    log.clear();
    actor->phase = c.phase;
    switch (c.action) {
      case A::Disable: actor->act = [&] { target->SetEnabled(false); }; break;
      case A::Enable:
      case A::EnableBeforeStart: actor->act = [&] { target->SetEnabled(true); }; break;
      case A::Destroy: actor->act = [&] { Destroy(target); }; break;
      case A::DestroyImmediate: actor->act = [&] { Engine::Get().DestroyImmediate(&target->gameObject()); }; break;
      case A::Add: actor->act = [&] { GameObject::Create("N")->AddComponent<Full>(); }; break;
    }
    w.engine().Frame(0.02);
    log.push_back("|");
    w.engine().Frame(0.02);
    EXPECT_EQ(Filtered({c.action == A::Add ? "N" : "T"}), c.expected);
  }
}

TEST_F(PhaseDispatchTest, ComponentOverridingOnlyLateUpdateGetsOnlyThatInCreationOrder) {
  GameObject::Create("a")->AddComponent<Full>();
  GameObject::Create("b")->AddComponent<OnlyLate>();
  GameObject::Create("c")->AddComponent<Derived>();
  GameObject::Create("d")->AddComponent<Full>();
  GameObject::Create("e")->AddComponent<PrivateUpdate>();
  Frame();
  log.clear();
  Frame();
  EXPECT_EQ(Filtered({"a", "b", "c", "d", "e"}), "a:F d:F a:U d:U e:U a:L b:L c:L d:L a:G d:G");
}

TEST_F(PhaseDispatchTest, ReparentingAndReorderingKeepCreationOrder) {
  auto* a = GameObject::Create("a");
  a->AddComponent<Full>();
  auto* b = GameObject::Create("b");
  b->AddComponent<Full>();
  auto* c = GameObject::Create("c");
  c->AddComponent<OnlyLate>();
  // c above a above b in the hierarchy, each the first of its siblings.
  a->transform().SetParent(&c->transform());
  b->transform().SetParent(&a->transform());
  c->transform().SetAsFirstSibling();
  Frame();
  log.clear();
  Frame();
  EXPECT_EQ(Filtered({"a", "b", "c"}), "a:F b:F a:U b:U a:L b:L c:L a:G b:G");
}

TEST_F(PhaseDispatchTest, InactiveObjectsAndDestroyedComponentsLeaveTheLists) {
  auto* parent = GameObject::Create("p");
  auto* kid = GameObject::Create("k", &parent->transform());
  kid->AddComponent<Full>();
  auto* other = GameObject::Create("o");
  auto* late = other->AddComponent<OnlyLate>();
  Frame();
  parent->SetActive(false);
  Destroy(late);
  log.clear();
  Frame();
  Frame();
  EXPECT_EQ(Filtered({"k", "o"}), "o:L");  // the destroyed one still runs out its frame
  log.clear();
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(Filtered({"k", "o"}), "k:Enable k:F k:U k:L k:G");
}
