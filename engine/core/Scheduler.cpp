/*
 * Keeps tweens and coroutine routines as shared state records and advances them once per call from
 * the engine. A Tween handle only edits its TweenState; Tick reads that state later, applies the
 * eased value and runs the completion. A routine writes what it waits for into its promise through
 * await_transform, and the two resume methods test that wait before Step lets it run on. Ending an
 * entry mostly just marks it killed or finished, and a pass at the end of Tick or ResumeRoutines
 * erases what is marked.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame deltas summed in floating point fall a hair short of round figures (60 x 1/60 < 1);
// a wait that is due within this margin counts as due.
constexpr float kTimeEpsilon = 1e-5f;
// Routine waits compare absolute times held as doubles, so their margin can be tighter than the
// one for float sums.
constexpr double kRoutineEpsilon = 1e-6;
}  // namespace

// --- Tween handle ---------------------------------------------------------------------------

Tween& Tween::SetEase(Ease e) {
  if (s_) s_->ease = e;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Read at each step until the tween starts; set after that, it counts only once Restart is
  // called.
  if (s_) s_->delay = seconds;
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (s_) s_->ignoreTimeScale = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (s_) {
    // Zero is stored as one play. A negative count never meets the end test in StepTween, so the
    // tween repeats until killed.
    s_->loops = loops == 0 ? 1 : loops;
    s_->loopType = type;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (s_) s_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::SetTarget(const void* target) {
  if (s_) s_->target = target;
  return *this;
}

namespace {
// An expired weak pointer looks the same as one never set, so hasOwner tells a tween without an
// owner, which is never gone, from one whose owner was destroyed.
bool OwnerGone(const TweenState& t) {
  if (!t.hasOwner) return false;
  auto life = t.owner.lock();
  return !life || !life->alive;
}

void Finish(TweenState& t) {
  // A tween killed during its delay has no start value yet, and apply would interpolate from an
  // unset one.
  if (!t.started) {
    t.started = true;
    if (t.onStart) t.onStart();
  }
  if (t.apply) {
    // An even number of yoyo plays ends back at the start: loops = 2 runs 0 to 1 to 0, so progress
    // 0 is applied, while loops = 3 ends at 1.
    bool reversed = t.loopType == LoopType::Yoyo && t.loops > 0 && (t.loops % 2 == 0);
    t.apply(Evaluate(t.ease, reversed ? 0.f : 1.f));
  }
  // Both flags are set before the callback, so a Kill from inside it returns early instead of
  // finishing the tween twice.
  t.completed = true;
  t.killed = true;
  if (t.onComplete) {
    auto fn = t.onComplete;  // the callback may replace or kill this tween
    Engine::Safe("tween completion", fn);
  }
}
}  // namespace

void Tween::Kill(bool complete) {
  if (!s_ || s_->killed) return;
  // Once the owner is gone, neither the end value nor the completion runs, since both may reach
  // for the destroyed object.
  if (complete && !OwnerGone(*s_)) {
    Finish(*s_);
  }
  s_->killed = true;
}
void Tween::Pause() {
  // Tick skips a paused tween entirely, so a delay still running is held as well.
  if (s_) s_->paused = true;
}
void Tween::Play() {
  if (s_) s_->paused = false;
}
void Tween::Restart() {
  if (!s_ || !Engine::Exists()) return;
  // Read before the reset below: a killed tween may already have been erased from the scheduler's
  // list and then has to be added again.
  bool wasDone = s_->killed;
  s_->started = false;
  s_->elapsed = 0;
  s_->delayElapsed = 0;
  s_->loopsDone = 0;
  s_->completed = false;
  s_->killed = false;
  s_->paused = false;
  if (wasDone) Engine::Get().scheduler().Add(s_);
}
bool Tween::IsActive() const { return s_ && !s_->killed && !OwnerGone(*s_); }
bool Tween::IsPlaying() const { return IsActive() && !s_->paused; }
// A plain Kill leaves this false, which tells a cancelled tween from one that reached its end.
bool Tween::IsComplete() const { return s_ && s_->completed; }
// For a looping tween this is the time within the current play, as StepTween takes off one
// duration at each repeat.
float Tween::Elapsed() const { return s_ ? s_->elapsed : 0.f; }

// --- Scheduler: tweens -----------------------------------------------------------------------

Scheduler::~Scheduler() {
  // A coroutine handle does not free its frame by itself, so each frame still held is destroyed
  // here.
  for (auto& r : routines_) {
    if (r->handle) {
      r->handle.destroy();
      r->handle = nullptr;
    }
    r->finished = true;
  }
}

Tween Scheduler::Add(std::shared_ptr<TweenState> t) {
  if (t->id == 0) t->id = nextId_++;
  // A tween killed and restarted before Tick erased it is still listed; a second entry would step
  // it twice per frame.
  if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) tweens_.push_back(t);
  return Tween(std::move(t));
}

void Scheduler::StepTween(TweenState& t, float dt) {
  if (!t.started) {
    t.delayElapsed += dt;
    if (t.delayElapsed + kTimeEpsilon < t.delay) return;
    // Time beyond the delay counts towards the first play: a delay of 0.5 reached at 0.52 leaves
    // 0.02. The max covers a start inside the margin, where the difference is slightly negative.
    dt = std::max(0.f, t.delayElapsed - t.delay);
    t.started = true;
    if (t.onStart) t.onStart();
    if (t.killed) return;
  }
  t.elapsed += dt;
  for (;;) {
    // Within the margin p becomes exactly 1, so the last apply lands on the end value. A zero
    // duration gives 1 at once.
    float p = (t.duration > 0 && t.elapsed + kTimeEpsilon < t.duration) ? t.elapsed / t.duration : 1.f;
    bool backwards = t.loopType == LoopType::Yoyo && (t.loopsDone % 2 == 1);
    if (t.apply) t.apply(Evaluate(t.ease, backwards ? 1.f - p : p));
    // apply may have killed the tween; it then ends without its completion.
    if (t.killed) return;
    if (p < 1.f) return;
    ++t.loopsDone;
    if (t.loops < 0 || t.loopsDone < t.loops) {
      // The surplus carries over, so one long frame can pass several plays: with a duration of
      // 0.2, an elapsed time of 0.5 finishes two and leaves 0.1 in the third.
      t.elapsed = std::max(0.f, t.elapsed - t.duration);
      if (t.duration <= 0) return;  // a zero-length loop advances once per frame
      continue;
    }
    t.completed = true;
    t.killed = true;
    if (t.onComplete) {
      auto fn = t.onComplete;
      Engine::Safe("tween completion", fn);
    }
    return;
  }
}

void Scheduler::Tick(float scaledDelta, float unscaledDelta) {
  // The count is fixed first, so tweens added by callbacks take their first step in the next Tick.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    auto t = tweens_[i];  // keep alive: callbacks may add tweens
    if (t->killed || t->paused) continue;
    if (OwnerGone(*t)) {
      t->killed = true;
      continue;
    }
    Engine::Safe("tween", [&] { StepTween(*t, t->ignoreTimeScale ? unscaledDelta : scaledDelta); });
  }
  // Erasing inside the loop would shift the indexes. A pass afterwards also drops tweens that a
  // callback killed after their turn.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenState>& t) { return t->killed || OwnerGone(*t); }),
                tweens_.end());
}

int Scheduler::KillTarget(const void* target, bool complete) {
  // Delayed calls carry a null target, so matching null would kill them all.
  if (!target) return 0;
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // The copy keeps the state alive if a completion callback adds tweens and the vector
    // reallocates.
    auto t = tweens_[i];
    if (t->target == target && !t->killed) {
      Tween(t).Kill(complete);
      ++n;
    }
  }
  return n;
}

int Scheduler::KillAll() {
  int n = 0;
  for (auto& t : tweens_) {
    if (!t->killed) ++n;
    // Handles may still share the state, so it is marked as well as dropped. No completion runs.
    t->killed = true;
  }
  tweens_.clear();
  return n;
}

size_t Scheduler::activeTweens() const {
  return std::count_if(tweens_.begin(), tweens_.end(),
                       [](const std::shared_ptr<TweenState>& t) { return !t->killed && !OwnerGone(*t); });
}

// --- Scheduler: routines ---------------------------------------------------------------------

RoutineHandle Scheduler::StartRoutine(Component& owner, Routine routine) {
  // From here the frame belongs to this method, which must either destroy it or store it in a
  // state.
  auto h = routine.Release();
  if (!h) return {};
  if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                      "' is inactive!");
    h.destroy();
    return {};
  }
  auto st = std::make_shared<RoutineState>();
  st->id = nextId_++;
  st->owner = Ref<Component>(&owner);
  st->handle = h;
  // Must be set before the first step, because that step may already await a child, which takes
  // its owner from this state.
  h.promise().state = st.get();
  routines_.push_back(st);
  // Runs at once up to the first wait, so the routine may already be finished when its handle is
  // returned.
  Step(*st);
  return RoutineHandle(st);
}

std::shared_ptr<RoutineState> Scheduler::StartChild(RoutineState* parent, Routine routine) {
  auto h = routine.Release();
  auto st = std::make_shared<RoutineState>();
  st->id = nextId_++;
  if (!h) {
    // An empty routine counts as done, so the parent awaiting it goes on without suspending.
    st->finished = true;
    return st;
  }
  // Sharing the parent's owner means the same sweep or StopRoutinesOf call ends both.
  st->owner = parent ? parent->owner : Ref<Component>();
  st->handle = h;
  h.promise().state = st.get();
  routines_.push_back(st);
  Step(*st);
  return st;
}

void Scheduler::Step(RoutineState& r) {
  if (r.finished || !r.handle) return;
  // Cleared before resuming, not after: the coroutine writes its next wait while it runs.
  r.handle.promise().wait = RoutineWait{};
  r.running = true;
  r.handle.resume();
  r.running = false;
  // A stop requested during the step is carried out here, once the coroutine is no longer
  // executing.
  if (r.handle.done() || r.stopRequested) DestroyRoutine(r);
}

void Scheduler::DestroyRoutine(RoutineState& r) {
  // Destroying a coroutine that is executing is undefined behaviour, so a routine that stops
  // itself or its owner is only flagged.
  if (r.running) {
    r.stopRequested = true;
    return;
  }
  if (r.handle) {
    // Copied out first, because destroying the frame also destroys the promise that holds the
    // child.
    auto child = r.handle.promise().wait.child;
    r.handle.destroy();
    r.handle = nullptr;
    if (child && !child->finished) DestroyRoutine(*child);
  }
  r.finished = true;
}

void Scheduler::StopRoutine(const RoutineHandle& h) {
  if (auto s = h.state()) DestroyRoutine(*s);
}

void Scheduler::StopRoutinesOf(const Component& owner) {
  // Called for every component destroyed: most own no routine, and the walk reads only the
  // routines that are still running.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* state = routines_[i].get();
    if (state->finished || state->owner.get() != &owner) continue;
    auto r = routines_[i];  // kept while it is destroyed
    DestroyRoutine(*r);
  }
}

void Scheduler::SweepRoutines() {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* state = routines_[i].get();
    if (state->finished) continue;
    Component* c = state->owner.get();
    // Inactivity ends the routine for good; activating the owner again does not bring it back.
    if (c && c->gameObject().activeInHierarchy()) continue;
    auto r = routines_[i];
    DestroyRoutine(*r);
  }
}

void Scheduler::ResumeRoutines() {
  // Sweeping first keeps routines whose owner went inactive since the last call from being resumed
  // below.
  SweepRoutines();
  const double now = Time::timeAsDouble();
  const double realNow = Time::unscaledTimeAsDouble();
  const int frame = Time::frameCount();
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto r = routines_[i];
    if (r->finished || r->running || !r->handle) continue;
    auto& w = r->handle.promise().wait;
    bool go = false;
    switch (w.kind) {
      case WaitKind::None:
      // NextFrame stores the frame it was awaited in, so a wait begun in frame 10 is over from
      // frame 11 on.
      case WaitKind::Frame: go = frame > static_cast<int>(w.until); break;
      case WaitKind::Seconds: go = now + kRoutineEpsilon >= w.until; break;
      case WaitKind::Realtime: go = realNow + kRoutineEpsilon >= w.until; break;
      case WaitKind::Until:
        Engine::Safe("routine condition", [&] { go = w.condition && w.condition(); });
        break;
      // A child is listed after its parent, so if it finishes during this pass the parent goes on
      // at the next call.
      case WaitKind::Child: go = !w.child || w.child->finished; break;
      case WaitKind::Fixed: go = false; break;
    }
    // Step resets the wait that w refers to and may destroy it, so w must not be used after this.
    if (go) Step(*r);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::shared_ptr<RoutineState>& r) { return r->finished; }),
                  routines_.end());
}

void Scheduler::ResumeFixedRoutines() {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto r = routines_[i];
    if (r->finished || r->running || !r->handle) continue;
    if (r->handle.promise().wait.kind != WaitKind::Fixed) continue;
    Component* c = r->owner.get();
    // No sweep precedes this loop, so the owner is checked for each routine. Entries that finish
    // here stay listed until ResumeRoutines erases them.
    if (!c || !c->gameObject().activeInHierarchy()) {
      DestroyRoutine(*r);
      continue;
    }
    Step(*r);
  }
}

size_t Scheduler::runningRoutines() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](const std::shared_ptr<RoutineState>& r) { return !r->finished; });
}

// --- Routine promise ---------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  try {
    // Nothing is rethrown, so the exception ends only this routine. A parent awaiting it continues
    // as after a normal finish.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    LogCallbackException("routine", e.what());
  } catch (...) {
    LogCallbackException("routine", "unknown exception");
  }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait.kind = WaitKind::Seconds;
  // Stored as a due time on the scaled clock. Even a wait of zero seconds suspends until
  // ResumeRoutines visits the routine.
  wait.until = Time::timeAsDouble() + w.seconds;
  return {false};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait.kind = WaitKind::Realtime;
  wait.until = Time::unscaledTimeAsDouble() + w.seconds;
  return {false};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait.kind = WaitKind::Frame;
  wait.until = Time::frameCount();
  return {false};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
  wait.kind = WaitKind::Fixed;
  return {false};
}
// The argument only picks the overload. Both kinds share one path, so the staged function must
// return true when the wait is over, for WaitWhile too.
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil) { return AwaitStagedCondition(); }
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile) { return AwaitStagedCondition(); }
Routine::WaitAwaiter Routine::promise_type::AwaitStagedCondition() {
  auto condition = detail::TakeStagedCondition();
  bool now = false;
  Engine::Safe("routine condition", [&] { now = condition && condition(); });
  // A condition that already holds lets the coroutine run on without losing a frame.
  if (now) return {true};
  wait.kind = WaitKind::Until;
  wait.condition = std::move(condition);
  return {false};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
  auto st = Engine::Get().scheduler().StartChild(state, std::move(child));
  if (st->finished) return {true};
  wait.kind = WaitKind::Child;
  // Sharing the child's state keeps its finished flag readable after the list has erased the
  // child.
  wait.child = st;
  return {false};
}

namespace detail {
namespace {
thread_local std::function<bool()> t_staged;
}
void StageCondition(std::function<bool()> condition) { t_staged = std::move(condition); }
std::function<bool()> TakeStagedCondition() {
  std::function<bool()> c = std::move(t_staged);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
  t_staged = nullptr;
  return c;
}
}  // namespace detail

bool RoutineHandle::running() const {
  // An expired pointer means the state was already erased, which counts as not running.
  auto s = s_.lock();
  return s && !s->finished;
}

// --- creation helpers -------------------------------------------------------------------------

namespace detail {
Tween MakeTween(const Object* owner, const void* target, float duration, std::function<void()> onStart,
                std::function<void(float)> apply) {
  auto t = std::make_shared<TweenState>();
  if (owner) {
    t->owner = owner->lifeline();
    t->hasOwner = true;
  }
  t->target = target;
  t->duration = duration;
  t->onStart = std::move(onStart);
  t->apply = std::move(apply);
  // Add does not step the tween, so the caller can still set delay, ease and callbacks before the
  // next Tick.
  return Engine::Get().scheduler().Add(std::move(t));
}
}  // namespace detail

Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale) {
  // With no duration and nothing to apply, the tween completes in the step that ends its delay,
  // and fn runs as that completion.
  Tween t = detail::MakeTween(owner, nullptr, 0, nullptr, nullptr);
  t.SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
  return t;
}

Tween DOScale(Transform& tr, const Vector3& end, float duration) {
  // The callbacks run in later frames, so they hold a Ref and test it instead of keeping the plain
  // reference.
  Ref<Transform> ref(&tr);
  return TweenTo<Vector3>(
      &tr.gameObject(), &tr, [ref] { return ref ? ref->localScale() : Vector3(0); },
      [ref](const Vector3& v) {
        if (ref) ref->SetLocalScale(v);
      },
      end, duration);
}
Tween DOScale(Transform& tr, float end, float duration) { return DOScale(tr, Vector3(end), duration); }

Tween DOMove(Transform& tr, const Vector3& end, float duration) {
  Ref<Transform> ref(&tr);
  return TweenTo<Vector3>(
      &tr.gameObject(), &tr, [ref] { return ref ? ref->position() : Vector3(0); },
      [ref](const Vector3& v) {
        if (ref) ref->SetPosition(v);
      },
      end, duration);
}

Tween DOLocalMove(Transform& tr, const Vector3& end, float duration) {
  Ref<Transform> ref(&tr);
  return TweenTo<Vector3>(
      &tr.gameObject(), &tr, [ref] { return ref ? ref->localPosition() : Vector3(0); },
      [ref](const Vector3& v) {
        if (ref) ref->SetLocalPosition(v);
      },
      end, duration);
}

// Each angle is interpolated as a plain number, not along the shorter arc: from 350 to 10 it
// passes through 180.
Tween DOLocalRotate(Transform& tr, const Vector3& endEuler, float duration) {
  Ref<Transform> ref(&tr);
  return TweenTo<Vector3>(
      &tr.gameObject(), &tr, [ref] { return ref ? ref->localEulerAngles() : Vector3(0); },
      [ref](const Vector3& v) {
        if (ref) ref->SetLocalEulerAngles(v);
      },
      endEuler, duration);
}

int DOKill(const void* target, bool complete) {
  if (!Engine::Exists()) return 0;
  return Engine::Get().scheduler().KillTarget(target, complete);
}

}  // namespace engine
