#pragma once
// The one shared random generator: a float range includes both ends, an int range excludes its
// top. Seeded from --seed or from the operating system's entropy; tests can script its results.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static void SeedFromEntropy();

  static float value();                   // [0, 1]
  static float Range(float min, float max);  // [min, max]
  static int Range(int min, int max);         // [min, max), min when max <= min
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();

  // Scripted results: each later call of value/Range takes the next number as its result
  // (an int range truncates it); an empty script falls back to the generator.
  static void Script(std::vector<double> results);
  static void ClearScript();
  static size_t scriptRemaining();

  static uint64_t draws();  // how many numbers were drawn (scripted ones included)

 private:
  static uint32_t NextU32();
  static float Next01Inclusive();
};

// A seedable uniform generator of doubles in [0, 1), separate from the shared one. NextDouble is
// virtual so that tests can script the draws.
class SystemRandom {
 public:
  explicit SystemRandom(uint64_t seed);
  SystemRandom();  // seeded from the operating system's entropy
  SystemRandom(const SystemRandom&) = default;
  SystemRandom& operator=(const SystemRandom&) = default;
  virtual ~SystemRandom() = default;
  virtual double NextDouble();
  int Next(int maxExclusive);
  int Next(int minInclusive, int maxExclusive);

 private:
  uint64_t NextU64();
  uint64_t s_[4];
};

}  // namespace engine
