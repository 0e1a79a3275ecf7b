/*
 * Holds a shared xorshift generator behind the static Random calls and a separate xoshiro256**
 * generator per SystemRandom. In Random, value and both Range overloads first ask TakeScripted for
 * a prepared result and turn to the generator only when there is none; the sphere and circle
 * helpers are built on Range and so follow the script too. The shared state has no lock, so its
 * callers must not overlap across threads.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

struct Xorshift128 {
  uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
  void Seed(uint64_t seed) {
    // splitmix64 to spread the seed over the state; the state must not be all zero
    auto mix = [&seed] {
      uint64_t z2 = (seed += 0x9E3779B97F4A7C15ull);
      z2 = (z2 ^ (z2 >> 30)) * 0xBF58476D1CE4E5B9ull;
      z2 = (z2 ^ (z2 >> 27)) * 0x94D049BB133111EBull;
      return z2 ^ (z2 >> 31);
    };
    uint64_t a = mix(), b = mix();
    x = static_cast<uint32_t>(a);
    y = static_cast<uint32_t>(a >> 32);
    z = static_cast<uint32_t>(b);
    // Setting the lowest bit keeps the state from being all zero, from which Next would return 0
    // forever.
    w = static_cast<uint32_t>(b >> 32) | 1u;
  }
  uint32_t Next() {
    uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
  }
};

struct SharedState {
  Xorshift128 gen;
  std::deque<double> script;
  uint64_t draws = 0;
};

SharedState& S() {
  static SharedState s;
  return s;
}

uint64_t Entropy64() {
  std::random_device rd;
  return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

bool TakeScripted(double& out) {
  auto& s = S();
  // Counted before the script is checked, so generator draws are included. One point tried by
  // insideUnitSphere counts as three.
  ++s.draws;
  if (s.script.empty()) return false;
  out = s.script.front();
  s.script.pop_front();
  return true;
}

}  // namespace

// Reseeding leaves a pending script and the draw count as they are.
void Random::InitState(uint64_t seed) { S().gen.Seed(seed); }
void Random::SeedFromEntropy() { S().gen.Seed(Entropy64()); }

uint32_t Random::NextU32() { return S().gen.Next(); }

// 23 random bits mapped onto [0, 1] with both ends reachable.
float Random::Next01Inclusive() { return static_cast<float>(NextU32() & 0x7FFFFFu) / 8388607.0f; }

float Random::value() {
  double v;
  if (TakeScripted(v)) return static_cast<float>(v);
  return Next01Inclusive();
}

float Random::Range(float min, float max) {
  double v;
  if (TakeScripted(v)) return static_cast<float>(v);
  float t = Next01Inclusive();
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  double v;
  // The scripted number is not clamped to the range: 7.9 for Range(0, 3) returns 7. It is used up
  // even when the range is empty.
  if (TakeScripted(v)) return static_cast<int>(v);
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int. For Range(2, 5) the span is 3, so a
  // raw 10 gives 2 + 10 % 3 = 3.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    // Points in the corners of the cube are drawn again, which keeps the ball evenly filled; about
    // 52 % of them pass.
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float m = glm::length(p);
    // Skips points too near the centre, where the division would be by zero or lose precision.
    if (m > 1e-4f) return p / m;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

void Random::Script(std::vector<double> results) {
  auto& s = S();
  s.script.assign(results.begin(), results.end());
}
void Random::ClearScript() { S().script.clear(); }
size_t Random::scriptRemaining() { return S().script.size(); }
uint64_t Random::draws() { return S().draws; }

// --- SystemRandom: xoshiro256** --------------------------------------------------------------

SystemRandom::SystemRandom(uint64_t seed) {
  // Each word mixes a different step of the seed one-to-one, so the four differ and cannot all be
  // zero.
  for (auto& v : s_) {
    uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    v = z ^ (z >> 31);
  }
}

SystemRandom::SystemRandom() : SystemRandom(Entropy64()) {}

uint64_t SystemRandom::NextU64() {
  auto rotl = [](uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// The top 53 bits fill a double exactly; the largest result is 1 - 2^-53, so 1 is never returned.
double SystemRandom::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

int SystemRandom::Next(int maxExclusive) { return Next(0, maxExclusive); }

int SystemRandom::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws from NextU64, so overriding NextDouble does not affect the integer draws.
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

}  // namespace engine
