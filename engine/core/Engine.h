#pragma once
// The runtime: owns the scenes, calls every component's lifecycle in the frame order, and hosts
// the modules (physics, navigation, input, rendering...) that plug into the frame's phases.
//
// One frame: input → main-thread queue (on the simulated clock, after waiting for tasks started in
// earlier frames) → pending Starts → fixed steps (modules' PreFixedStep, FixedUpdate, modules'
// PhysicsStep, routines waiting for the physics step) → Update → scheduler → LateUpdate →
// modules' AfterLateUpdate (camera rig) → modules' Render → deferred destroys → scene load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class Scheduler;
class SceneManager;

// A facility that takes part in the frame; created on first use through Engine::GetModule.
class Module {
 public:
  virtual ~Module() = default;
  virtual void OnInput() {}
  virtual void PreFixedStep(float) {}
  virtual void PhysicsStep(float) {}
  virtual void AfterLateUpdate() {}
  virtual void Render() {}
  virtual void EndOfFrame() {}
  virtual void BeforeSceneUnload() {}
};

struct EngineOptions {
  bool simulatedClock = true;
  bool headless = true;
  uint64_t seed = 1;
  bool seeded = true;  // false: seed from the operating system's entropy
  int64_t simulatedStartUtcMillis = 1767225600000;  // 2026-01-01T00:00:00Z
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  const EngineOptions& options() const { return options_; }
  Clock& clock() { return *clock_; }
  SimulatedClock* simulatedClock();
  Scheduler& scheduler() { return *scheduler_; }

  // Runs one frame of `realDelta` seconds (advancing the simulated clock by it).
  void Frame(double realDelta);
  // Runs `n` frames of 1/60 s.
  void Frames(int n, double delta = 1.0 / 60.0);
  void RunSeconds(double seconds, double delta = 1.0 / 60.0);

  template <class M>
  M& GetModule();
  template <class M>
  M* FindModule() const;

  // Scenes. The persistent scene holds DontDestroyOnLoad objects.
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  void DontDestroyOnLoad(GameObject& go);
  // Moves a root (or a subtree being re-parented) and its descendants to another scene.
  void MoveToScene(GameObject& go, Scene& to);

  // Template building: objects created between Begin and End get Awake/OnEnable only at End.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Deferred destroy (end of frame).
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);

  // Every live component, in creation order (null slots are skipped).
  template <class F>
  void ForEachComponent(F&& f) const;
  template <class T>
  T* FindActive() const;
  template <class T>
  std::vector<T*> FindAllActive() const;
  size_t componentCount() const { return liveComponents_; }

  // Application notifications to every active component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  void CallOnGUI();

  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Internal hooks used by GameObject, Component and the scene manager.
  void OnObjectCreated(GameObject* go);
  void OnComponentAdded(Component* c);
  void ActivateTree(GameObject& go);
  void DeactivateTree(GameObject& go);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void QueueStart(Component& c);
  void FlushStarts();
  void LoadSceneNow(const std::string& name, int buildIndex, const std::function<void()>& builder);
  void SetPendingSceneLoad(std::function<void()> load) { pendingLoad_ = std::move(load); }
  bool inFixedStep() const { return inFixedStep_; }

  // Runs one lifecycle callback, logging what it throws.
  template <class F>
  static void Safe(const char* what, F&& f);

 private:
  struct ModuleSlot {
    size_t id;  // detail::ModuleTypeId of its type
    std::unique_ptr<Module> module;
  };
  void DestroyPending();
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  // Squeezes the null slots out of the registry and the phase lists (`force`: whatever their share).
  void CompactRegistry(bool force = false);
  void Unlist(Component* c);
  // Calls `what` on the started, enabled and active components of one phase list, by index, so
  // components added meanwhile are appended behind (and, not started yet, skipped).
  template <class F>
  void RunPhase(Phase phase, const char* what, F&& call);
  void UnloadScene(Scene& scene);
  void ActivateTreeImpl(GameObject& go);

  EngineOptions options_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<ModuleSlot> modules_;  // creation order
  std::vector<Module*> moduleById_;  // by detail::ModuleTypeId, null where none is made
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<Component*> registry_;
  size_t liveComponents_ = 0;
  bool registryHoles_ = false;
  size_t holes_ = 0;  // null slots in registry_, squeezed out once they are a good share of it
  // Per phase, the components whose type overrides its callback, in creation order (a sublist
  // of registry_); destroyed ones leave a null until the end of the frame, as in registry_.
  std::vector<Component*> phaseLists_[kPhaseCount];
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<GameObject*> buildObjects_;
  std::vector<Component*> buildComponents_;
  int buildDepth_ = 0;
  std::function<void()> pendingLoad_;
  double fixedAccumulator_ = 0;
  bool inFixedStep_ = false;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

void LogCallbackException(const char* what, const char* message);

template <class F>
void Engine::Safe(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogCallbackException(what, e.what());
  } catch (...) {
    LogCallbackException(what, "unknown exception");
  }
}

namespace detail {
size_t NextModuleTypeId();
// A small number per module type, given at first use: the index of its slot in an engine's table.
template <class M>
size_t ModuleTypeId() {
  static const size_t id = NextModuleTypeId();
  return id;
}
}  // namespace detail

template <class M>
M& Engine::GetModule() {
  if (M* found = FindModule<M>()) return *found;
  const size_t id = detail::ModuleTypeId<M>();
  auto m = std::make_unique<M>();
  M& ref = *m;
  modules_.push_back({id, std::move(m)});
  if (moduleById_.size() <= id) moduleById_.resize(id + 1, nullptr);
  moduleById_[id] = &ref;
  return ref;
}

template <class M>
M* Engine::FindModule() const {
  const size_t id = detail::ModuleTypeId<M>();
  return id < moduleById_.size() ? static_cast<M*>(moduleById_[id]) : nullptr;
}

template <class F>
void Engine::ForEachComponent(F&& f) const {
  for (size_t i = 0; i < registry_.size(); ++i) {
    if (Component* c = registry_[i]) f(*c);
  }
}

template <class T>
T* Engine::FindActive() const {
  for (Component* c : registry_) {
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindAllActive() const {
  std::vector<T*> out;
  for (Component* c : registry_) {
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

// Unity-style free functions.
inline void Destroy(GameObject* go) { Engine::Get().Destroy(go); }
inline void Destroy(Component* c) { Engine::Get().Destroy(c); }
inline void DontDestroyOnLoad(GameObject& go) { Engine::Get().DontDestroyOnLoad(go); }
template <class T>
T* FindActive() {
  return Engine::Get().FindActive<T>();
}

}  // namespace engine
