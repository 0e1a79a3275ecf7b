/*
 * Keeps a mutex-guarded queue of calls that any thread may post and that Drain runs in posting
 * order on its caller's thread. The same lock guards the id of the main thread.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
  // Until BindToCurrentThread is called, the thread that first reaches Q() counts as the main one.
  std::thread::id mainId = std::this_thread::get_id();
};

Queue& Q() {
  // Never destroyed: a worker left behind at exit may still post its result.
  static Queue* q = new Queue();
  return *q;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
  if (!fn) return;
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(fn));
}

size_t MainThread::Drain() {
  auto& q = Q();
  size_t ran = 0;
  for (;;) {
    std::function<void()> fn;
    {
      // The lock covers only the removal. Held during fn(), it would deadlock a call that posts,
      // since std::mutex is not recursive.
      std::lock_guard lock(q.mutex);
      if (q.items.empty()) break;
      fn = std::move(q.items.front());
      q.items.pop_front();
    }
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogException("unknown exception in a main-thread call");
    }
    // A call that threw is counted as well.
    ++ran;
  }
  return ran;
}

size_t MainThread::Pending() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

void MainThread::Clear() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.items.clear();
}

void MainThread::BindToCurrentThread() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.mainId = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  return q.mainId == std::this_thread::get_id();
}

}  // namespace engine
