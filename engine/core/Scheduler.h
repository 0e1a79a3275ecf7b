#pragma once
// Delayed calls, tweens and routines, advanced once per frame after Update.
//
// Delayed calls and tweens belong to an owner object: they keep running while it is inactive and
// are cancelled when it is destroyed. A null owner means the call lives for the whole run.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Transform;
class Component;

enum class LoopType { Restart, Yoyo };

struct TweenState {
  uint64_t id = 0;
  std::weak_ptr<Lifeline> owner;
  bool hasOwner = false;
  const void* target = nullptr;
  float delay = 0;
  float duration = 0;
  float elapsed = 0;  // time since the delay ran out
  float delayElapsed = 0;
  Ease ease = Ease::Unset;
  bool ignoreTimeScale = false;
  int loops = 1;  // -1: forever
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool killed = false;
  bool completed = false;
  bool paused = false;
  std::function<void()> onStart;        // captures the start value
  std::function<void(float)> apply;     // eased progress in [0, 1] (may overshoot)
  std::function<void()> onComplete;
};

// Handle of a tween or delayed call; empty handles are safe to use.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  // true: runs on unscaled time.
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> fn);
  Tween& SetTarget(const void* target);

  // Stops the tween; with `complete`, jumps to its end and runs its completion first.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  // Back to the start (the start value captured again) and playing.
  void Restart();
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;
  explicit operator bool() const { return IsActive(); }
  const std::shared_ptr<TweenState>& state() const { return s_; }

 private:
  std::shared_ptr<TweenState> s_;
};

struct RoutineState {
  uint64_t id = 0;
  Ref<Component> owner;
  std::coroutine_handle<Routine::promise_type> handle;
  bool finished = false;
  bool stopRequested = false;
  bool running = false;
};

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();

  Tween Add(std::shared_ptr<TweenState> t);
  void Tick(float scaledDelta, float unscaledDelta);
  // Kills every tween of the target; with `complete`, jumps them to their end first.
  int KillTarget(const void* target, bool complete = false);
  int KillAll();
  size_t activeTweens() const;

  RoutineHandle StartRoutine(Component& owner, Routine routine);
  // Registers and runs the first step of a nested routine for the same owner.
  std::shared_ptr<RoutineState> StartChild(RoutineState* parent, Routine routine);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutinesOf(const Component& owner);
  // Ends routines whose owner is gone, disabled in the hierarchy or inactive.
  void SweepRoutines();
  void ResumeRoutines();           // frame waits
  void ResumeFixedRoutines();      // after each physics step
  size_t runningRoutines() const;

 private:
  void Step(RoutineState& r);
  void StepTween(TweenState& t, float dt);
  void DestroyRoutine(RoutineState& r);
  std::vector<std::shared_ptr<TweenState>> tweens_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  uint64_t nextId_ = 1;
};

// --- creation helpers ---------------------------------------------------------------------

// Calls `fn` after `delay` seconds (unscaled by default, as the game's delayed calls are).
Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale = true);

// A tween of any value from its value at start to `end`.
template <class T>
Tween TweenTo(const Object* owner, const void* target, std::function<T()> getter,
              std::function<void(const T&)> setter, T end, float duration);

Tween DOScale(Transform& t, const Vector3& end, float duration);
Tween DOScale(Transform& t, float end, float duration);
Tween DOMove(Transform& t, const Vector3& end, float duration);
Tween DOLocalMove(Transform& t, const Vector3& end, float duration);
Tween DOLocalRotate(Transform& t, const Vector3& endEuler, float duration);
// Kills the tweens whose target is `target` (a transform, image, group...).
int DOKill(const void* target, bool complete = false);

namespace detail {
Tween MakeTween(const Object* owner, const void* target, float duration, std::function<void()> onStart,
                std::function<void(float)> apply);
inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpValue(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 LerpValue(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector4 LerpValue(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
inline Color LerpValue(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace detail

template <class T>
Tween TweenTo(const Object* owner, const void* target, std::function<T()> getter,
              std::function<void(const T&)> setter, T end, float duration) {
  auto from = std::make_shared<T>();
  return detail::MakeTween(
      owner, target, duration, [from, getter] { *from = getter(); },
      [from, setter, end](float t) { setter(detail::LerpValue(*from, end, t)); });
}

}  // namespace engine
