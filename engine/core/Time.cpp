/*
 * Serves game time and wall-clock time from two separate pieces of shared state. Frame values sit
 * in one static State that the engine drives and the getters read without a lock. The zone name
 * sits behind a mutex, because offset lookups may come from worker threads; a lookup first puts a
 * changed name into TZ, then asks localtime_r.
 */
#include "engine/core/Time.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Engine.h"

namespace engine {
namespace {

std::mutex& TzMutex() {
  static std::mutex m;
  return m;
}

// Tries the TZ variable, then /etc/timezone, then the target of the /etc/localtime link, and
// settles for UTC when none gives a name.
std::string DetectTimeZone() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string s = tz;
    // POSIX allows a leading colon: ":Europe/Paris" becomes "Europe/Paris".
    if (s[0] == ':') s = s.substr(1);
    if (!s.empty()) return s;
  }
  std::ifstream f("/etc/timezone");
  std::string line;
  if (f && std::getline(f, line) && !line.empty()) return line;
  std::error_code ec;
  auto target = std::filesystem::read_symlink("/etc/localtime", ec);
  if (!ec) {
    std::string t = target.string();
    auto pos = t.find("zoneinfo/");
    // 9 is the length of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris".
    if (pos != std::string::npos) return t.substr(pos + 9);
  }
  return "UTC";
}

std::string& TimeZone() {
  static std::string tz = DetectTimeZone();
  return tz;
}

}  // namespace

Time::State& Time::state() {
  static State s;
  return s;
}
void Time::Reset() { state() = State{}; }

float Time::deltaTime() {
  auto& s = state();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
  auto& s = state();
  return s.inFixedStep ? s.fixedDeltaTime : s.unscaledDeltaTime;
}
float Time::time() { return static_cast<float>(state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::timeAsDouble() { return state().time; }
double Time::unscaledTimeAsDouble() { return state().unscaledTime; }
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
  if (dt > 0) state().fixedDeltaTime = dt;
}
int Time::frameCount() { return state().frameCount; }
float Time::realtimeSinceStartup() {
  return Engine::Exists() ? static_cast<float>(Engine::Get().clock().Seconds()) : 0.f;
}

int64_t Time::UtcNowMillis() {
  if (Engine::Exists()) return Engine::Get().clock().UtcMillis();
  return RealClock().UtcMillis();
}
int64_t Time::UtcNowSeconds() {
  int64_t ms = UtcNowMillis();
  // Rounds down on both sides of 1970, where plain division would round towards zero: -1500 ms
  // gives -(2499 / 1000) = -2, and -1000 ms gives -1.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::string Time::TimeZoneStandardName() {
  std::lock_guard lock(TzMutex());
  return TimeZone();
}

// The inner scope releases the mutex before UtcOffsetSeconds takes it again; std::mutex is not
// recursive, so holding it across that call would deadlock.
void Time::SetTimeZone(const std::string& ianaId) {
  {
    std::lock_guard lock(TzMutex());
    TimeZone() = ianaId.empty() ? "UTC" : ianaId;
  }
  UtcOffsetSeconds(0);  // applies the new zone here rather than in a later lookup
}

int64_t Time::UtcOffsetSeconds(int64_t utcSeconds) {
  std::lock_guard lock(TzMutex());
  // localtime_r reads the zone from TZ. The environment is written only when the zone setting
  // has changed since the last lookup, so lookups (worker threads among them) leave it alone.
  static std::string applied;
  static bool haveApplied = false;
  if (!haveApplied || applied != TimeZone()) {
    setenv("TZ", TimeZone().c_str(), 1);
    tzset();
    applied = TimeZone();
    haveApplied = true;
  }
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  // Positive east of Greenwich and including daylight saving: a zone two hours ahead of UTC gives
  // 7200.
  return local.tm_gmtoff;
}

namespace {
// Apply the detected zone while the program is still single-threaded.
[[maybe_unused]] const int64_t kZoneAppliedAtLoad = Time::UtcOffsetSeconds(0);
}  // namespace

}  // namespace engine
