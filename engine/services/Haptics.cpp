#include "engine/services/Haptics.h"

#include <array>
#include <atomic>

#include "engine/core/Debug.h"

namespace engine {
namespace {
std::array<std::atomic<int>, 3>& Counts() {
  static std::array<std::atomic<int>, 3> c{};
  return c;
}
void Record(Haptics::Kind k, const char* what) {
  ++Counts()[static_cast<size_t>(k)];
  Debug::Log(std::string("Haptics: ") + what);
}
}  // namespace

void Haptics::Vibrate() { Record(Kind::Vibrate, "vibrate"); }
void Haptics::VibrateMedium() { Record(Kind::Medium, "medium impact"); }
void Haptics::VibrateLight() { Record(Kind::Light, "light impact"); }
int Haptics::count(Kind k) { return Counts()[static_cast<size_t>(k)].load(); }
int Haptics::total() { return count(Kind::Vibrate) + count(Kind::Medium) + count(Kind::Light); }
void Haptics::Reset() {
  for (auto& c : Counts()) c = 0;
}

}  // namespace engine
