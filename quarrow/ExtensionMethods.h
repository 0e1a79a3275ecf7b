#pragma once
// Timed actions on any component: a callback once after a delay, or repeatedly at an interval.
// Waits are in game time, or in unscaled time with ignoreTimeScale. The result is a handle that
// stops the routine, or null when nothing was left to wait for.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "quarrow/DisposableCoroutine.h"

namespace Quarrow {

class ExtensionMethods {
 public:
  using Action = std::function<void()>;
  using Handle = std::shared_ptr<DisposableCoroutine>;

  template <class T>
  static Handle Delay(T* t, float timeSec, Action action, bool ignoreTimeScale = false) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    return DelayImpl(t, timeSec, std::move(action), ignoreTimeScale);
  }

  // count > 0: total runs; negative: endless; 0: no run.
  template <class T>
  static Handle DoActionEveryTime(T* t, float timeSec, int count, Action action, Action compeleteAction,
                                  bool doOnStart = false, bool ignoreTimeScale = false) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    return EveryImpl(t, timeSec, count, std::move(action), std::move(compeleteAction), doOnStart, ignoreTimeScale);
  }
  // The flag overloads take only a real bool there, so a callback in that place picks the
  // overload with a completion callback instead of converting to bool.
  template <class T, std::same_as<bool> B = bool>
  static Handle DoActionEveryTime(T* t, float timeSec, int count, Action action, B doOnStart = false,
                                  bool ignoreTimeScale = false) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    return EveryImpl(t, timeSec, count, std::move(action), nullptr, doOnStart, ignoreTimeScale);
  }
  template <class T>
  static Handle DoActionEveryTime(T* t, float timeSec, Action action, Action compeleteAction,
                                  bool doOnStart = false, bool ignoreTimeScale = false) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    return EveryImpl(t, timeSec, -1, std::move(action), std::move(compeleteAction), doOnStart, ignoreTimeScale);
  }
  template <class T, std::same_as<bool> B = bool>
  static Handle DoActionEveryTime(T* t, float timeSec, Action action, B doOnStart = false,
                                  bool ignoreTimeScale = false) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    return EveryImpl(t, timeSec, -1, std::move(action), nullptr, doOnStart, ignoreTimeScale);
  }

  // The engine's float near-equality against 0: only 0 itself and the tiniest denormals.
  static bool CountsAsZero(float timeSec);

 private:
  static Handle DelayImpl(engine::Component* t, float timeSec, Action action, bool ignoreTimeScale);
  static Handle EveryImpl(engine::Component* t, float timeSec, int count, Action action, Action compeleteAction,
                          bool doOnStart, bool ignoreTimeScale);
  static engine::Routine DelayCoroutine(float timeSec, Action action, bool ignoreTimeScale);
  static engine::Routine DoActionEveryTimeCoroutine(float timeSec, int count, Action action,
                                                    Action compeleteAction, bool ignoreTimeScale);
};

}  // namespace Quarrow
