#pragma once
// The one source of time: real in the game, simulated in tests and headless runs.
#include <chrono>
#include <cmath>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since the clock was made.
  virtual double Seconds() const = 0;
  // Wall clock: Unix milliseconds, UTC.
  virtual int64_t UtcMillis() const = 0;
  virtual bool simulated() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double Seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  int64_t UtcMillis() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  bool simulated() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(int64_t startUtcMillis) : startUtcMillis_(startUtcMillis) {}
  double Seconds() const override { return seconds_; }
  int64_t UtcMillis() const override {
    return startUtcMillis_ + std::llround(seconds_ * 1000.0 + wallOffsetMillis_);
  }
  bool simulated() const override { return true; }
  void Advance(double s) { seconds_ += s; }
  // Moves the wall clock (only) to `utcMillis`, as if the device's clock had been set.
  void SetUtcMillis(int64_t utcMillis) {
    wallOffsetMillis_ = static_cast<double>(utcMillis - startUtcMillis_) - seconds_ * 1000.0;
  }

 private:
  int64_t startUtcMillis_;
  double seconds_ = 0;
  double wallOffsetMillis_ = 0;
};

}  // namespace engine
