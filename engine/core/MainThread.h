#pragma once
// Hand-off of work from worker threads to the main thread, drained once per frame.
#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> fn);
  // Runs everything posted so far (and what those calls post) on the calling thread; returns how many ran.
  static size_t Drain();
  static size_t Pending();
  static void Clear();
  // The thread that calls this becomes the main thread.
  static void BindToCurrentThread();
  static bool IsMainThread();
};

}  // namespace engine
