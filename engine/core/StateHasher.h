#pragma once
// A 64-bit FNV-1a hash of the game state, for determinism checks of headless runs.
#include <cstdint>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class StateHasher {
 public:
  void Add(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  void Add(std::string_view s) {
    Add(s.data(), s.size());
    Add(int64_t(s.size()));
  }
  void Add(int64_t v) { Add(&v, sizeof v); }
  void Add(int v) { Add(int64_t(v)); }
  void Add(bool v) { Add(int64_t(v)); }
  // Positions to the millimetre, so float noise below that does not count.
  void AddPosition(const Vector3& p) {
    for (int i = 0; i < 3; ++i) Add(static_cast<int64_t>(std::llround(double(p[i]) * 1000.0)));
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

// Hashes the active and persistent scenes: scene name, frame count, and every active
// component's own contribution (HashState), in creation order.
uint64_t HashWorldState();

}  // namespace engine
