/*
 * Runs queued functions on a pool of threads and counts unfinished tasks by the frame that started
 * them. Task takes a ticket from TaskTracker, hands its work to the pool and returns the ticket
 * when done, which lets WaitForTasksBefore block on older frames only. The pool and the tracker
 * each guard their data with their own mutex, and neither is ever destroyed. Shutdown runs from a
 * static destructor or on request.
 */
#include "engine/core/Task.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>

#include "engine/core/Debug.h"

namespace engine::detail {

TaskTracker& TaskTracker::Get() {
  // Never destroyed: workers still finishing at exit count themselves out here.
  static TaskTracker* t = new TaskTracker();
  return *t;
}

int64_t TaskTracker::Begin() {
  // The frame is read and counted under one lock. End needs the returned number, as the current
  // frame may have moved on by then.
  std::lock_guard lock(mutex_);
  for (auto& [f, n] : counts_) {
    if (f == frame_) {
      ++n;
      return frame_;
    }
  }
  counts_.emplace_back(frame_, 1);
  return frame_;
}

void TaskTracker::End(int64_t frame) {
  {
    std::lock_guard lock(mutex_);
    for (auto it = counts_.begin(); it != counts_.end(); ++it) {
      if (it->first == frame) {
        // An entry that reaches zero must go, because WaitForTasksBefore looks at which frames are
        // listed and not at their counts.
        if (--it->second == 0) counts_.erase(it);
        break;
      }
    }
  }
  cv_.notify_all();
}

void TaskTracker::SetFrame(int64_t frame) {
  std::lock_guard lock(mutex_);
  frame_ = frame;
}

int64_t TaskTracker::Frame() const {
  std::lock_guard lock(mutex_);
  return frame_;
}

void TaskTracker::WaitForTasksBefore(int64_t frame) {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [&] {
    return std::none_of(counts_.begin(), counts_.end(), [&](auto& c) { return c.first < frame; });
  });
}

size_t TaskTracker::InFlight() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (auto& c : counts_) n += c.second;
  return n;
}

namespace {

class WorkerPool {
 public:
  WorkerPool() { MainThread::Pending(); }  // the main-thread queue must outlive the workers

  void Run(std::function<void()> fn) {
    std::unique_lock lock(mutex_);
    if (stopping_) {
      // After shutdown the work runs on the caller, so its task still completes.
      lock.unlock();
      fn();
      return;
    }
    queue_.push_back(std::move(fn));
    // The pool grows only when no worker is idle. With 64 threads made, further work waits in the
    // queue until one is free.
    if (idle_ == 0 && threads_.size() < kMaxThreads) {
      ++live_;
      threads_.emplace_back([this] { Loop(); });
    } else {
      cv_.notify_one();
    }
  }

  void Shutdown() {
    std::vector<std::thread> threads;
    std::vector<std::function<void()>> hooks;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      // Taken out under the lock so that joining happens without it, since workers need the mutex
      // to leave. A second Shutdown finds no threads to join, but runs the hooks again.
      threads.swap(threads_);
      hooks = hooks_;
    }
    for (auto& hook : hooks) hook();
    cv_.notify_all();
    bool allDone;
    size_t busy;
    {
      std::unique_lock lock(mutex_);
      allDone = exited_.wait_for(lock, kExitWait, [&] { return live_ == 0; });
      busy = live_;
    }
    if (!allDone) Debug::LogWarning(std::to_string(busy) + " worker(s) still busy at exit are left behind");
    for (auto& t : threads) {
      if (!t.joinable()) continue;
      // live_ reached zero, so the workers have left Loop and join returns promptly.
      if (allDone) t.join();
      else t.detach();  // the pool is never destroyed, so a late worker finds it intact
    }
  }

  void AddHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    hooks_.push_back(std::move(hook));
  }

 private:
  static constexpr size_t kMaxThreads = 64;
  static constexpr std::chrono::seconds kExitWait{1};

  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      --idle_;
      // Stopping alone does not end a worker: work already queued is still run first.
      if (queue_.empty()) {  // stopping and nothing left
        --live_;
        exited_.notify_all();
        return;
      }
      auto fn = std::move(queue_.front());
      queue_.pop_front();
      // Released while the work runs, so other workers can take jobs and the work itself may queue
      // more.
      lock.unlock();
      try {
        fn();
      } catch (const std::exception& e) {
        Debug::LogException(e);
      } catch (...) {
        Debug::LogException("unknown exception on a worker thread");
      }
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  std::condition_variable exited_;
  std::vector<std::thread> threads_;
  std::vector<std::function<void()>> hooks_;
  size_t idle_ = 0;
  size_t live_ = 0;
  bool stopping_ = false;
};

struct ShutdownAtExit {
  ~ShutdownAtExit();
};

WorkerPool& Pool() {
  // Never destroyed: a worker left behind at exit may still touch it.
  static WorkerPool* pool = new WorkerPool();
  static ShutdownAtExit atExit;  // made after the pool, so its destructor runs at exit
  return *pool;
}

ShutdownAtExit::~ShutdownAtExit() { Pool().Shutdown(); }

}  // namespace

void RunOnWorker(std::function<void()> fn) { Pool().Run(std::move(fn)); }
void ShutdownWorkers() { Pool().Shutdown(); }
void OnWorkersShutdown(std::function<void()> hook) { Pool().AddHook(std::move(hook)); }

}  // namespace engine::detail
