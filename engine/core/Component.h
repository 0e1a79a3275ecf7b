#pragma once
// A behaviour attached to a GameObject; the engine calls its lifecycle methods.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;
class StateHasher;

// The per-frame callbacks the engine dispatches through lists of the components that override them.
enum class Phase : uint8_t { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr int kPhaseCount = 4;
inline constexpr uint8_t PhaseBit(Phase p) { return static_cast<uint8_t>(1u << static_cast<int>(p)); }
inline constexpr uint8_t kAllPhases = (1u << kPhaseCount) - 1;

// The trigger callbacks a component type overrides, so contacts reach only those that listen.
enum class TriggerCallback : uint8_t { Enter, Stay, Exit };
inline constexpr uint8_t TriggerBit(TriggerCallback t) { return static_cast<uint8_t>(1u << static_cast<int>(t)); }
inline constexpr uint8_t kAllTriggerCallbacks = 7;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  // Behaviour switch: a disabled component gets no callbacks.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle, in the engine's order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}
  virtual void OnGUI() {}
  // Kind bits (engine/core/ComponentFlags.h) that the object adds to its componentFlags().
  virtual uint32_t ComponentFlags() const { return 0; }
  // Adds what this component contributes to the headless state hash.
  virtual void HashState(StateHasher&) const {}

  // Routines run by this component; they end when its object is deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Defined in GameObject.h: include it (or engine/Engine.h) where these are called.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool idle() const { return idle_; }
  // TriggerBit()s of the trigger callbacks the concrete type overrides.
  uint8_t triggerCallbacks() const { return triggers_; }
  // What this component adds to its object's componentFlags(): its kind bits and its trigger callbacks.
  uint32_t ObjectFlags() const;

 protected:
  // While idle the frame's phase callbacks (FixedUpdate, Update, LateUpdate, OnGUI) are skipped:
  // a component says so only while they would do nothing, and wakes itself when that ends.
  void SetIdle(bool on) { idle_ = on; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool startQueued_ = false;
  bool destroyed_ = false;  // destroy requested
  bool idle_ = false;
  uint8_t phases_ = kAllPhases;  // PhaseBit()s of the callbacks the concrete type overrides
  uint8_t triggers_ = kAllTriggerCallbacks;
  size_t registryIndex_ = 0;
  uint32_t phaseIndex_[kPhaseCount] = {};
};

namespace detail {
// True unless `&T::name` is exactly Component's own: a type that declares the callback itself (or
// whose base does) overrides it; one where the name is not accessible has declared it too.
#define ENGINE_OVERRIDES(name)                                                             \
  template <class T>                                                                       \
  constexpr bool Overrides##name() {                                                       \
    if constexpr (requires { &T::name; })                                                  \
      return !std::is_same_v<decltype(&T::name), void (Component::*)()>;                   \
    else                                                                                   \
      return true;                                                                         \
  }
ENGINE_OVERRIDES(FixedUpdate)
ENGINE_OVERRIDES(Update)
ENGINE_OVERRIDES(LateUpdate)
ENGINE_OVERRIDES(OnGUI)
#undef ENGINE_OVERRIDES
#define ENGINE_OVERRIDES_TRIGGER(name)                                                     \
  template <class T>                                                                       \
  constexpr bool Overrides##name() {                                                       \
    if constexpr (requires { &T::name; })                                                  \
      return !std::is_same_v<decltype(&T::name), void (Component::*)(Collider&)>;          \
    else                                                                                   \
      return true;                                                                         \
  }
ENGINE_OVERRIDES_TRIGGER(OnTriggerEnter)
ENGINE_OVERRIDES_TRIGGER(OnTriggerStay)
ENGINE_OVERRIDES_TRIGGER(OnTriggerExit)
#undef ENGINE_OVERRIDES_TRIGGER
}  // namespace detail

// The phases a component type takes part in, found at compile time.
template <class T>
constexpr uint8_t PhasesOf() {
  static_assert(std::is_base_of_v<Component, T>);
  return (detail::OverridesFixedUpdate<T>() ? PhaseBit(Phase::FixedUpdate) : 0) |
         (detail::OverridesUpdate<T>() ? PhaseBit(Phase::Update) : 0) |
         (detail::OverridesLateUpdate<T>() ? PhaseBit(Phase::LateUpdate) : 0) |
         (detail::OverridesOnGUI<T>() ? PhaseBit(Phase::OnGUI) : 0);
}

// The trigger callbacks a component type overrides, found at compile time.
template <class T>
constexpr uint8_t TriggerCallbacksOf() {
  static_assert(std::is_base_of_v<Component, T>);
  return (detail::OverridesOnTriggerEnter<T>() ? TriggerBit(TriggerCallback::Enter) : 0) |
         (detail::OverridesOnTriggerStay<T>() ? TriggerBit(TriggerCallback::Stay) : 0) |
         (detail::OverridesOnTriggerExit<T>() ? TriggerBit(TriggerCallback::Exit) : 0);
}

}  // namespace engine

