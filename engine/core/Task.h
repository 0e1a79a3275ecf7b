#pragma once
// Background work on worker threads with continuations on a worker or on the main thread.
//
// Determinism: every task records the frame in which it was started. On the simulated clock the
// frame loop waits, before draining the main-thread queue, for all tasks started in earlier frames
// (continuations included), so a headless run does not depend on thread timing.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {

namespace detail {

// Counts unfinished tasks by the frame that started them.
class TaskTracker {
 public:
  static TaskTracker& Get();
  int64_t Begin();  // returns the ticket (frame) to pass to End
  void End(int64_t frame);
  void SetFrame(int64_t frame);
  int64_t Frame() const;
  // Blocks until no task started before `frame` is unfinished.
  void WaitForTasksBefore(int64_t frame);
  size_t InFlight() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::pair<int64_t, int>> counts_;  // frame, count
  int64_t frame_ = 0;
};

// Runs work on a pool of worker threads that grows when every worker is busy.
void RunOnWorker(std::function<void()> fn);
// Stops the pool (at exit): runs the shutdown hooks, which cut blocking work short, then waits
// up to one second for the workers and leaves any still busy behind, so exit never hangs.
void ShutdownWorkers();
// Adds a hook that ShutdownWorkers runs before it waits (network clients abandon their exchanges).
void OnWorkersShutdown(std::function<void()> hook);

template <class T>
struct TaskState {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  std::optional<Value> value;
  std::exception_ptr error;
  std::vector<std::function<void()>> continuations;

  void Finish() {
    std::vector<std::function<void()>> conts;
    {
      std::lock_guard lock(mutex);
      done = true;
      conts.swap(continuations);
    }
    cv.notify_all();
    for (auto& c : conts) c();
  }
  // Runs `c` once the state is done (at once when it already is).
  void Then(std::function<void()> c) {
    {
      std::lock_guard lock(mutex);
      if (!done) {
        continuations.push_back(std::move(c));
        return;
      }
    }
    c();
  }
};

}  // namespace detail

template <class T>
class Task {
 public:
  using State = detail::TaskState<T>;

  Task() = default;
  explicit Task(std::shared_ptr<State> s) : s_(std::move(s)) {}

  template <class F>
  static Task<T> Run(F&& fn) {
    auto state = std::make_shared<State>();
    auto& tracker = detail::TaskTracker::Get();
    int64_t ticket = tracker.Begin();
    detail::RunOnWorker([state, ticket, f = std::forward<F>(fn)]() mutable {
      Complete(*state, f);
      state->Finish();
      detail::TaskTracker::Get().End(ticket);
    });
    return Task<T>(state);
  }

  // A task that is already complete with `value`.
  template <class V = T>
    requires(!std::is_void_v<V>)
  static Task<T> FromResult(V value) {
    auto state = std::make_shared<State>();
    state->value = std::move(value);
    state->done = true;
    return Task<T>(state);
  }

  bool Valid() const { return s_ != nullptr; }
  bool IsCompleted() const {
    if (!s_) return false;
    std::lock_guard lock(s_->mutex);
    return s_->done;
  }
  bool IsFaulted() const {
    if (!s_) return false;
    std::lock_guard lock(s_->mutex);
    return s_->done && s_->error != nullptr;
  }
  std::exception_ptr Exception() const {
    if (!s_) return nullptr;
    std::lock_guard lock(s_->mutex);
    return s_->error;
  }

  void Wait() const {
    if (!s_) return;
    std::unique_lock lock(s_->mutex);
    s_->cv.wait(lock, [&] { return s_->done; });
  }

  // Waits, then gives the value or rethrows the task's exception.
  decltype(auto) Result() const {
    Wait();
    if (s_->error) std::rethrow_exception(s_->error);
    if constexpr (std::is_void_v<T>)
      return;
    else
      return static_cast<const T&>(*s_->value);
  }

  // Runs `f(task)` on a worker once this task completes.
  template <class F>
  auto ContinueWith(F&& f) const -> Task<std::invoke_result_t<F, Task<T>>> {
    using U = std::invoke_result_t<F, Task<T>>;
    auto next = std::make_shared<detail::TaskState<U>>();
    int64_t ticket = detail::TaskTracker::Get().Begin();
    Task<T> self = *this;
    s_->Then([self, next, ticket, fn = std::forward<F>(f)]() mutable {
      detail::RunOnWorker([self, next, ticket, fn = std::move(fn)]() mutable {
        auto bound = [&] { return fn(self); };
        Task<U>::Complete(*next, bound);
        next->Finish();
        detail::TaskTracker::Get().End(ticket);
      });
    });
    return Task<U>(next);
  }

  // Posts `f(task)` to the main thread once this task completes.
  template <class F>
  void ContinueOnMainThread(F&& f) const {
    int64_t ticket = detail::TaskTracker::Get().Begin();
    Task<T> self = *this;
    s_->Then([self, ticket, fn = std::forward<F>(f)]() mutable {
      MainThread::Post([self, fn = std::move(fn)]() mutable { fn(self); });
      detail::TaskTracker::Get().End(ticket);
    });
  }

 private:
  template <class>
  friend class Task;

  template <class F>
  static void Complete(State& state, F& f) {
    try {
      if constexpr (std::is_void_v<T>) {
        f();
        state.value.emplace();
      } else {
        state.value.emplace(f());
      }
    } catch (...) {
      state.error = std::current_exception();
    }
  }

  std::shared_ptr<State> s_;
};

}  // namespace engine
