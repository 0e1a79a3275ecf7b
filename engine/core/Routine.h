#pragma once
// Routines: C++20 coroutines run by a component, resumed by the scheduler.
//
//   engine::Routine Blink() {
//     for (;;) { co_await engine::WaitForSeconds(1); Toggle(); }
//   }
//   StartCoroutine(Blink());
//
// Waits: WaitForSeconds (game time), WaitForSecondsRealtime (unscaled), NextFrame,
// WaitForFixedUpdate (after the next physics step), WaitUntil(condition), another Routine.
// The first step runs inside StartCoroutine.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Component;
struct RoutineState;

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
namespace detail {
// g++ 12 destroys temporaries of a co_await expression twice (a captured shared_ptr is released
// twice, a use after free follows). Conditions therefore never travel inside the awaited
// temporary: WaitUntil hands its condition over at construction and stays trivially destructible.
void StageCondition(std::function<bool()> condition);
std::function<bool()> TakeStagedCondition();

template <class F>
constexpr bool kSafeConditionArgument =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

// Resumes once the condition holds (checked at once, then once per frame). A condition that
// captures values with destructors must be a named object: `auto ready = [task] {...};
// co_await WaitUntil(ready);` (see detail::StageCondition).
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& condition) {
    static_assert(detail::kSafeConditionArgument<F>,
                  "name a condition that captures values before awaiting it: auto c = [x] {...}; co_await WaitUntil(c);");
    detail::StageCondition(std::function<bool()>(std::forward<F>(condition)));
  }
};
// Resumes once the condition no longer holds.
struct WaitWhile {
  template <class F>
  explicit WaitWhile(F&& condition) {
    static_assert(detail::kSafeConditionArgument<F>,
                  "name a condition that captures values before awaiting it: auto c = [x] {...}; co_await WaitWhile(c);");
    std::function<bool()> c(std::forward<F>(condition));
    detail::StageCondition([c = std::move(c)] { return !c || !c(); });
  }
};

enum class WaitKind { None, Frame, Seconds, Realtime, Fixed, Until, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  std::function<bool()> condition;  // Until: resume when true
  std::shared_ptr<RoutineState> child;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineWait wait;
    RoutineState* state = nullptr;  // set once the scheduler runs it

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForFixedUpdate);
    WaitAwaiter await_transform(WaitUntil);
    WaitAwaiter await_transform(WaitWhile);
    WaitAwaiter AwaitStagedCondition();
    WaitAwaiter await_transform(Routine child);
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  Handle h_ = nullptr;
};

// A handle to a running routine; reads as not running once it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  std::shared_ptr<RoutineState> state() const { return s_.lock(); }

 private:
  std::weak_ptr<RoutineState> s_;
};

}  // namespace engine
