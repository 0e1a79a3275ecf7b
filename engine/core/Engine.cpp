/*
 * Drives the life of components: they are registered, woken, enabled, queued for Start, called by
 * phase and finally disabled and freed. Frame sets the order, and the callbacks it reaches can
 * create, disable or destroy objects, so many walks go by index or through Refs, and removal
 * leaves null slots until CompactRegistry. Destroy only queues; DestroyPending does the work late
 * in the frame. Between BeginBuild and EndBuild new objects are only recorded, and the outermost
 * EndBuild wakes them together. Component callbacks run inside Safe, so one that throws is logged
 * and the rest go on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// The engine that Get returns. Engines can nest: the constructor saves the old value in previous_
// and the destructor restores it, so they must be destroyed in reverse order of creation.
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
// Limits scaled time after a stall: at time scale 1, a frame of 1 s moves game time by 1/3 s,
// while unscaled time still gets the full second.
constexpr double kMaxDeltaTime = 1.0 / 3.0;
}  // namespace

// Defined here so that the Safe template in the header needs no Debug.h. An Awake that throws "no
// mesh" is logged as "Awake: no mesh".
void LogCallbackException(const char* what, const char* message) {
  Debug::LogException(std::string(what) + ": " + message);
}

Engine::Engine(EngineOptions options) : options_(options) {
  previous_ = g_current;
  g_current = this;
  if (options_.simulatedClock)
    clock_ = std::make_unique<SimulatedClock>(options_.simulatedStartUtcMillis);
  else
    clock_ = std::make_unique<RealClock>();
  scheduler_ = std::make_unique<Scheduler>();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  active_ = std::make_unique<Scene>("Untitled", -1);
  Time::Reset();
  detail::TaskTracker::Get().SetFrame(0);
  if (options_.seeded)
    Random::InitState(options_.seed);
  else
    Random::SeedFromEntropy();
  Random::ClearScript();
  MainThread::BindToCurrentThread();
}

Engine::~Engine() {
  // Objects go first: their components may still talk to the modules. Modules hear of the
  // unload first, so they stop delivering events to objects about to go.
  for (auto& m : modules_) Safe("shutdown", [&] { m.module->BeforeSceneUnload(); });
  Safe("shutdown", [&] {
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    DestroyPending();
  });
  // The scheduler has to outlive the objects, because DestroyObjectNow stops their routines
  // through it.
  scheduler_.reset();
  while (!modules_.empty()) {
    // Modules go in reverse order of creation. Each leaves both tables before its destructor runs,
    // so FindModule returns null for it while modules created earlier can still be found.
    std::unique_ptr<Module> last = std::move(modules_.back().module);
    moduleById_[modules_.back().id] = nullptr;
    modules_.pop_back();
    last.reset();
  }
  g_current = previous_;
}

namespace detail {
size_t NextModuleTypeId() {
  // Ids are shared by all engines of the process, so moduleById_ can hold null gaps for module
  // types this engine never created.
  static std::atomic<size_t> next{0};
  return next++;
}
}  // namespace detail

Engine& Engine::Get() {
  if (!g_current) {
    std::fputs("engine: no Engine exists\n", stderr);
    std::abort();
  }
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

SimulatedClock* Engine::simulatedClock() { return dynamic_cast<SimulatedClock*>(clock_.get()); }

// --- creation and activation ----------------------------------------------------------------

void Engine::OnObjectCreated(GameObject* go) {
  if (buildDepth_ > 0) buildObjects_.push_back(go);
}

void Engine::OnComponentAdded(Component* c) {
  // The Transform itself is left out, since CreateGameObject touches the hierarchy once the new
  // object is linked to its parent.
  if (c != &c->gameObject().transform()) Transform::TouchHierarchy(c->gameObject().transform());
  c->registryIndex_ = registry_.size();
  registry_.push_back(c);
  for (int p = 0; p < kPhaseCount; ++p) {
    // Bit p of phases_ stands for phase list p, so a mask of 5 enters lists 0 and 2. The slot is
    // remembered so that Unlist can clear it without a search.
    if (!(c->phases_ & (1u << p))) continue;
    c->phaseIndex_[p] = static_cast<uint32_t>(phaseLists_[p].size());
    phaseLists_[p].push_back(c);
  }
  ++liveComponents_;
  if (buildDepth_ > 0) {
    buildComponents_.push_back(c);
    return;
  }
  if (!c->gameObject().activeInHierarchy()) return;
  if (!c->awoken_) {
    // The flag goes up before the call, so a nested activation from inside Awake can't run it a
    // second time.
    c->awoken_ = true;
    Safe("Awake", [&] { c->Awake(); });
  }
  // Awake may have disabled the component or switched its object off, and a nested activation may
  // already have enabled it, so everything is tested again.
  if (c->alive() && c->enabled_ && !c->enableCalled_ && c->gameObject().activeInHierarchy()) EnableComponent(*c);
}

namespace {
// Goes by activeSelf because activeInHierarchy_ is not set yet. An object that is switched off
// ends its branch: with root on, child off and grandchild on, only the root is collected.
void CollectActivating(GameObject& go, std::vector<GameObject*>& out) {
  if (!go.activeSelf()) return;
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectActivating(child->gameObject(), out);
}
void CollectActive(GameObject& go, std::vector<GameObject*>& out) {
  if (!go.activeInHierarchy()) return;
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectActive(child->gameObject(), out);
}
}  // namespace

void Engine::ActivateTree(GameObject& root) {
  std::vector<GameObject*> order;
  CollectActivating(root, order);
  // The whole tree is flagged before the first callback, so an Awake that looks at a sibling or
  // child already sees it active.
  for (GameObject* go : order) go->activeInHierarchy_ = true;
  if (buildDepth_ > 0) return;  // the build runs the callbacks when it ends
  ActivateTreeImpl(root);
}

void Engine::ActivateTreeImpl(GameObject& root) {
  std::vector<GameObject*> order;
  CollectActive(root, order);
  // Callbacks below may destroy objects further down the list, so each one is held by a Ref and
  // looked up again when its turn comes.
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy_) continue;
    // The size is read on each pass because a callback may add components. Those were already
    // woken by OnComponentAdded, and awoken_ and enableCalled_ keep this loop from repeating it.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->awoken_) {
        c->awoken_ = true;
        Safe("Awake", [&] { c->Awake(); });
        // After a callback that destroyed or deactivated the object, its component list must not
        // be walked further.
        if (!ref || !go->activeInHierarchy_) break;
      }
      if (c->enabled_ && !c->enableCalled_) EnableComponent(*c);
      if (!ref || !go->activeInHierarchy_) break;
    }
  }
}

void Engine::DeactivateTree(GameObject& root) {
  std::vector<GameObject*> order;
  CollectActive(root, order);
  // All flags drop before the first OnDisable, so no callback sees a half-deactivated tree.
  for (GameObject* go : order) go->activeInHierarchy_ = false;
  for (GameObject* go : order) {
    for (size_t i = 0; i < go->components_.size(); ++i) DisableComponent(*go->components_[i]);
  }
  scheduler_->SweepRoutines();
}

void Engine::EnableComponent(Component& c) {
  if (c.enableCalled_) return;
  // enableCalled_ pairs the two callbacks: OnDisable runs only after an OnEnable, and neither runs
  // twice in a row. It changes before the call, so a nested request returns at once.
  c.enableCalled_ = true;
  Safe("OnEnable", [&] { c.OnEnable(); });
  if (c.alive()) QueueStart(c);
}

void Engine::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Safe("OnDisable", [&] { c.OnDisable(); });
}

void Engine::QueueStart(Component& c) {
  // Start runs once in a component's life, and a component switched off and on again before the
  // flush still has only one entry.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.emplace_back(&c);
}

void Engine::FlushStarts() {
  // A Start may enable further components; these land in the emptied queue and are started by the
  // next pass, within the same flush.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared even when the component turns out to be disabled. It then stays unstarted, and the
      // next EnableComponent can queue it again.
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      Safe("Start", [&] { c->Start(); });
    }
  }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  // Only the outermost EndBuild goes on; a call without a matching BeginBuild does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  // The lists are emptied before any callback runs, so an Awake can open a build of its own
  // without mixing its objects with these.
  objects.swap(buildObjects_);
  components.swap(buildComponents_);
  std::unordered_set<GameObject*> created(objects.begin(), objects.end());
  std::vector<Ref<GameObject>> roots;
  for (GameObject* go : objects) {
    Transform* p = go->transform().parent();
    // Keeps the tops of the built trees, as ActivateTreeImpl reaches the rest through them. If the
    // build made A, B under A, and C under an existing X, the roots are A and C.
    if (!p || !created.count(&p->gameObject())) roots.emplace_back(go);
  }
  std::vector<Ref<Component>> extra(components.begin(), components.end());
  for (auto& r : roots) {
    if (GameObject* go = r.get(); go && go->activeInHierarchy_) ActivateTreeImpl(*go);
  }
  // Components the build added to objects that existed before it.
  for (auto& ref : extra) {
    Component* c = ref.get();
    // The list also holds components of the new trees; awoken_ filters those out. Components on
    // inactive objects wait for a later ActivateTree.
    if (!c || c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
    c->awoken_ = true;
    Safe("Awake", [&] { c->Awake(); });
    if (c->alive() && c->enabled_ && c->gameObject().activeInHierarchy()) EnableComponent(*c);
  }
}

// --- destruction --------------------------------------------------------------------------

void Engine::Destroy(GameObject* go) {
  if (!go || go->destroyRequested_) return;
  go->destroyRequested_ = true;
  pendingDestroyObjects_.emplace_back(go);
}

void Engine::Destroy(Component* c) {
  if (!c) return;
  // Other code reaches an object's Transform without a null check, so it can only go together with
  // its object.
  if (c == &c->gameObject().transform()) {
    Debug::LogError("Destroying the Transform component is not permitted; destroy the GameObject instead.");
    return;
  }
  if (c->destroyed_) return;
  c->destroyed_ = true;
  pendingDestroyComponents_.emplace_back(c);
}

void Engine::DestroyImmediate(GameObject* go) {
  if (go) DestroyObjectNow(go);
}

void Engine::DestroyPending() {
  // OnDisable and OnDestroy may ask for more destroys, so rounds repeat until both queues are
  // empty. Within a round, components go before whole objects.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(pendingDestroyComponents_);
    for (auto& r : comps) {
      if (Component* c = r.get()) DestroyComponentNow(c);
    }
    std::vector<Ref<GameObject>> objs;
    objs.swap(pendingDestroyObjects_);
    for (auto& r : objs) {
      if (GameObject* go = r.get()) DestroyObjectNow(go);
    }
  }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject& go = c->gameObject();
  DisableComponent(*c);
  // A component that never got Awake gets no OnDestroy either.
  if (c->awoken_) Safe("OnDestroy", [&] { c->OnDestroy(); });
  scheduler_->StopRoutinesOf(*c);
  Unlist(c);
  registryHoles_ = true;
  --liveComponents_;
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    // Flags are rebuilt from the remaining components, because another one may contribute the same
    // bit.
    go.componentFlags_ = 0;
    for (auto& rest : list) go.componentFlags_ |= rest->ObjectFlags();
    ++GameObject::flagsVersion_;
    Transform::TouchHierarchy(go.transform());
  }
}

// Works in passes over the whole subtree: OnDisable everywhere, then OnDestroy everywhere, then
// unlinking and freeing. Thus during OnDestroy the other objects of the subtree are disabled but
// still in memory, unless a callback destroys them itself.
void Engine::DestroyObjectNow(GameObject* root) {
  Transform::TouchHierarchy(root->transform());
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    subtree.push_back(go);
    auto& ch = go->transform().children();
    // Pushed in reverse so that the stack yields children in order: for A with children B and C,
    // the subtree is A, B, C.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // Marks descendants too, so a Destroy call on any of them from the callbacks below is ignored.
  for (GameObject* go : subtree) go->destroyRequested_ = true;
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  for (auto& r : refs) {
    GameObject* go = r.get();
    if (!go) continue;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) DisableComponent(*go->components_[i]);
  }
  for (auto& r : refs) {
    GameObject* go = r.get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        Safe("OnDestroy", [&] { c->OnDestroy(); });
      }
    }
  }
  // Unlink and free.
  if (!root->alive()) return;
  Scene* scene = root->scene_;
  if (root->transform().parent()) {
    root->transform().DetachFromParentList();
  } else {
    auto& roots = scene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  }
  // Collected in a set so that one pass over the scene's objects can pick out the whole subtree.
  std::unordered_set<GameObject*> doomed;
  for (auto& r : refs) {
    GameObject* go = r.get();
    if (!go) continue;
    doomed.insert(go);
    for (auto& c : go->components_) {
      scheduler_->StopRoutinesOf(*c);
      Unlist(c.get());
      --liveComponents_;
    }
  }
  registryHoles_ = true;
  // Free children before parents so no destructor sees a dangling parent.
  std::vector<std::unique_ptr<GameObject>> owned;
  auto& objs = scene->objects_;
  for (auto& p : objs) {
    if (doomed.count(p.get())) owned.push_back(std::move(p));
  }
  objs.erase(std::remove(objs.begin(), objs.end(), nullptr), objs.end());
  std::reverse(owned.begin(), owned.end());
  for (auto& go : owned) {
    // Components go last to first, so the Transform, which CreateGameObject attaches first, is the
    // last one destroyed.
    for (auto it = go->components_.rbegin(); it != go->components_.rend(); ++it) it->reset();
    go->components_.clear();
    go.reset();
  }
}

void Engine::Unlist(Component* c) {
  // Clears the slots instead of erasing them: a walk in progress keeps its place, and the indices
  // stored in other components stay valid.
  registry_[c->registryIndex_] = nullptr;
  ++holes_;
  for (int p = 0; p < kPhaseCount; ++p) {
    if (c->phases_ & (1u << p)) phaseLists_[p][c->phaseIndex_[p]] = nullptr;
  }
}

void Engine::CompactRegistry(bool force) {
  // The flag stays set when the share of holes is too small, so later frames check again. With 100
  // slots, 24 holes are left alone and 25 are squeezed out.
  if (!registryHoles_) return;
  // Every walk skips null slots, so squeezing them out at each frame that destroyed something
  // would only make a frame cost the size of the world.
  if (!force && holes_ * 4 < registry_.size()) return;
  holes_ = 0;
  // Moves slots, so it must not run during a walk by index; Frame calls it after the phases. The
  // stored indices are rewritten at once, since Unlist relies on them.
  registry_.erase(std::remove(registry_.begin(), registry_.end(), nullptr), registry_.end());
  for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
  for (int p = 0; p < kPhaseCount; ++p) {
    auto& list = phaseLists_[p];
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i) list[i]->phaseIndex_[p] = static_cast<uint32_t>(i);
  }
  registryHoles_ = false;
}

template <class F>
void Engine::RunPhase(Phase phase, const char* what, F&& call) {
  auto& list = phaseLists_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c && !c->idle_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) Safe(what, [&] { call(*c); });
  }
}

void Engine::UnloadScene(Scene& scene) {
  while (!scene.roots_.empty()) DestroyObjectNow(scene.roots_.front());
  scene.objects_.clear();
}

// --- scenes ----------------------------------------------------------------------------------

void Engine::MoveToScene(GameObject& go, Scene& to) {
  Scene* from = go.scene_;
  if (from == &to) return;
  Transform::TouchOrder();
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    subtree.push_back(g);
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
  std::unordered_set<GameObject*> moving(subtree.begin(), subtree.end());
  for (auto& p : from->objects_) {
    if (p && moving.count(p.get())) to.objects_.push_back(std::move(p));
  }
  from->objects_.erase(std::remove(from->objects_.begin(), from->objects_.end(), nullptr), from->objects_.end());
  for (GameObject* g : subtree) g->scene_ = &to;
  auto& fr = from->roots_;
  // Only a root is listed here. A subtree being re-parented has already left the list in
  // OnParentChanged, so it changes scene without becoming a root.
  if (std::find(fr.begin(), fr.end(), &go) != fr.end()) {
    fr.erase(std::remove(fr.begin(), fr.end(), &go), fr.end());
    to.roots_.push_back(&go);
  }
}

void Engine::DontDestroyOnLoad(GameObject& go) {
  // Moves the whole tree, even when called on a child, because a tree lives in one scene.
  GameObject& root = go.transform().root()->gameObject();
  MoveToScene(root, *persistent_);
}

void Engine::LoadSceneNow(const std::string& name, int buildIndex, const std::function<void()>& builder) {
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi].module->BeforeSceneUnload();
  UnloadScene(*active_);
  DestroyPending();
  // Forced, so the new scene starts without holes left by the old one.
  CompactRegistry(true);
  active_ = std::make_unique<Scene>(name, buildIndex);
  BeginBuild();
  // If the builder throws, the error is logged and EndBuild still runs, which keeps buildDepth_
  // balanced and wakes what was built so far.
  Safe("scene build", [&] { builder(); });
  EndBuild();
}

// --- the frame -------------------------------------------------------------------------------

void Engine::Frame(double realDelta) {
  auto& ts = Time::state();
  if (auto* sim = simulatedClock()) sim->Advance(realDelta);
  double dt = std::min(realDelta, kMaxDeltaTime) * ts.timeScale;
  ts.unscaledDeltaTime = static_cast<float>(realDelta);
  ts.deltaTime = static_cast<float>(dt);
  ts.time += dt;
  ts.unscaledTime += realDelta;
  ++ts.frameCount;
  auto& tracker = detail::TaskTracker::Get();
  tracker.SetFrame(ts.frameCount);

  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi].module->OnInput();  // by index: a hook may add a module
  if (clock_->simulated()) tracker.WaitForTasksBefore(ts.frameCount);
  MainThread::Drain();
  FlushStarts();

  fixedAccumulator_ += dt;
  // Read once, so a step length changed by a callback applies from the next frame.
  const double fixed = ts.fixedDeltaTime;
  int steps = 0;
  // The small tolerance lets a step run when rounding leaves the accumulator just short of it.
  while (fixedAccumulator_ + 1e-9 >= fixed && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= fixed;
    ++steps;
    ts.inFixedStep = inFixedStep_ = true;
    for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi].module->PreFixedStep(static_cast<float>(fixed));
    RunPhase(Phase::FixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi].module->PhysicsStep(static_cast<float>(fixed));
    scheduler_->ResumeFixedRoutines();
    ts.inFixedStep = inFixedStep_ = false;
    // Components enabled during this step get Start before the next one.
    FlushStarts();
  }
  // Drops a backlog that could otherwise never be caught up. With a step of 0.02 and dt of 1/3,
  // eight steps leave about 0.173, which is cut to 0.02, one step for the next frame.
  if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > fixed) fixedAccumulator_ = fixed;

  RunPhase(Phase::Update, "Update", [](Component& c) { c.Update(); });
  scheduler_->Tick(ts.deltaTime, ts.unscaledDeltaTime);
  scheduler_->ResumeRoutines();
  // Components enabled during Update or by a routine are started here and can get LateUpdate in
  // this same frame.
  FlushStarts();
  RunPhase(Phase::LateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi].module->AfterLateUpdate();
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi].module->Render();

  // Until this point, objects marked by Destroy stay listed and still receive their phase
  // callbacks.
  DestroyPending();
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi].module->EndOfFrame();
  CompactRegistry();
  if (pendingLoad_) {
    // Taken out and cleared before the call, so a load requested while this one runs is kept for
    // the next frame.
    auto load = std::move(pendingLoad_);
    pendingLoad_ = nullptr;
    load();
  }
}

void Engine::Frames(int n, double delta) {
  for (int i = 0; i < n; ++i) Frame(delta);
}

void Engine::RunSeconds(double seconds, double delta) {
  // Rounds to the nearest whole frame: 0.02 s at 1/60 s is 1.2 frames and runs one.
  int n = static_cast<int>(seconds / delta + 0.5);
  Frames(n, delta);
}

// --- notifications -----------------------------------------------------------------------------

void Engine::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < registry_.size(); ++i) {
    Component* c = registry_[i];
    if (c && c->awoken_ && c->isActiveAndEnabled()) Safe("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Engine::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < registry_.size(); ++i) {
    Component* c = registry_[i];
    if (c && c->awoken_ && c->isActiveAndEnabled()) Safe("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
  }
}

void Engine::SendApplicationQuit() {
  for (size_t i = 0; i < registry_.size(); ++i) {
    Component* c = registry_[i];
    // Unlike pause and focus, quit also reaches disabled components and inactive objects, as long
    // as they got Awake.
    if (c && c->awoken_) Safe("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

// Frame does not run this phase; OnGUI is called only through this method.
void Engine::CallOnGUI() { RunPhase(Phase::OnGUI, "OnGUI", [](Component& c) { c.OnGUI(); }); }

}  // namespace engine
