#pragma once
// Frame and physics deltas, game and unscaled time, and the wall clock with its time zone.
#include <cstdint>
#include <string>

namespace engine {

class Time {
 public:
  // Inside FixedUpdate and physics callbacks, deltaTime is the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static int frameCount();
  static float realtimeSinceStartup();

  // Wall clock.
  static int64_t UtcNowMillis();
  static int64_t UtcNowSeconds();
  // The time zone setting: its IANA id ("UTC" when unknown).
  static std::string TimeZoneStandardName();
  static void SetTimeZone(const std::string& ianaId);
  // Local offset from UTC, in seconds, at the given UTC instant, for the time zone setting.
  static int64_t UtcOffsetSeconds(int64_t utcSeconds);
  static int64_t UtcToLocalSeconds(int64_t utcSeconds) { return utcSeconds + UtcOffsetSeconds(utcSeconds); }

  // Driven by the engine.
  struct State {
    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f;
    int frameCount = 0;
    bool inFixedStep = false;
  };
  static State& state();
  static void Reset();
};

}  // namespace engine
