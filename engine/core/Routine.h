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
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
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
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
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
