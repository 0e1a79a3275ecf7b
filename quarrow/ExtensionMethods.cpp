#include "quarrow/ExtensionMethods.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace Quarrow {

namespace {
bool ActiveTarget(engine::Component* t) { return t && t->alive() && t->gameObject().activeInHierarchy(); }
}  // namespace

bool ExtensionMethods::CountsAsZero(float timeSec) {
  // |a - b| < max(1e-6 * max(|a|, |b|), 8 * smallest float) with b = 0 leaves only the second term.
  const float a = std::fabs(timeSec);
  return a < std::max(1e-6f * a, 8.f * std::numeric_limits<float>::denorm_min());
}

ExtensionMethods::Handle ExtensionMethods::DelayImpl(engine::Component* t, float timeSec, Action action,
                                                     bool ignoreTimeScale) {
  if (!action) return nullptr;
  if (!ActiveTarget(t) || !(timeSec >= 0)) return nullptr;  // NaN would never end
  if (CountsAsZero(timeSec)) {
    action();
    return nullptr;
  }
  auto routine = t->StartCoroutine(DelayCoroutine(timeSec, std::move(action), ignoreTimeScale));
  return std::make_shared<DisposableCoroutine>(*t, routine);
}

ExtensionMethods::Handle ExtensionMethods::EveryImpl(engine::Component* t, float timeSec, int count, Action action,
                                                     Action compeleteAction, bool doOnStart, bool ignoreTimeScale) {
  if (!action || !ActiveTarget(t)) return nullptr;
  if (count > 0 && CountsAsZero(timeSec)) {
    for (int i = 0; i < count; ++i) action();
    if (compeleteAction) compeleteAction();
    return nullptr;
  }
  if (timeSec > 0 && !CountsAsZero(timeSec)) {
    // A count of 0 has no run left to do at start: it only completes, as without doOnStart.
    if (doOnStart && count != 0) {
      action();
      if (count > 0) --count;
      // The run at start may have deactivated the object; then nothing is left to schedule.
      if (!ActiveTarget(t)) return nullptr;
    }
    auto routine = t->StartCoroutine(
        DoActionEveryTimeCoroutine(timeSec, count, std::move(action), std::move(compeleteAction), ignoreTimeScale));
    return std::make_shared<DisposableCoroutine>(*t, routine);
  }
  return nullptr;
}

engine::Routine ExtensionMethods::DelayCoroutine(float timeSec, Action action, bool ignoreTimeScale) {
  if (ignoreTimeScale)
    co_await engine::WaitForSecondsRealtime(timeSec);
  else
    co_await engine::WaitForSeconds(timeSec);
  action();
}

engine::Routine ExtensionMethods::DoActionEveryTimeCoroutine(float timeSec, int count, Action action,
                                                             Action compeleteAction, bool ignoreTimeScale) {
  for (;;) {
    if (count == 0) {
      if (compeleteAction) compeleteAction();
      co_return;
    }
    if (ignoreTimeScale)
      co_await engine::WaitForSecondsRealtime(timeSec);
    else
      co_await engine::WaitForSeconds(timeSec);
    if (count > 0) --count;
    action();
  }
}

}  // namespace Quarrow
