#pragma once
// The library's toolbox of static operations: rectangle and angle helpers, a gaussian draw,
// short number texts, big-endian bytes, random picks, a list resize, a wait for several
// routines at once, and the network time and IP-geolocation lookups.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "quarrow/IpAndLocationData.h"

namespace Quarrow {

class Utils {
 public:
  // Short forms of NumberToKMB, largest unit first.
  static const std::array<std::pair<int64_t, std::string>, 4> abbreviations;
  // Suffixes of NumberToKMBWithDot by thousands exponent.
  static const std::array<std::string, 10> suffixes;

  // True when the point lies outside the rectangle; a point on an edge is inside.
  static bool Outside(engine::Vector2 point, engine::Vector2 bottomLeft, engine::Vector2 topRight);

  template <class L>
  static bool IsNullOrEmpty(const L* list) {
    return list == nullptr || list->empty();
  }

  // A uniformly chosen element, by an index from the shared random source.
  // std::out_of_range for an empty list.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    int index = engine::Random::Range(0, static_cast<int>(list.size()));
    if (index < 0 || static_cast<size_t>(index) >= list.size())
      throw std::out_of_range("Index was out of range: " + std::to_string(index) + " of a list of " +
                              std::to_string(list.size()));
    return list[static_cast<size_t>(index)];
  }
  // A uniformly chosen declared value of E (a value declared under two names counts twice).
  template <engine::DeclaredEnum E>
  static E GetRandom() {
    return GetRandom(engine::EnumValuesOf<E>());
  }

  // A gaussian draw (sine branch of Box-Muller) around the middle of [min, max], clamped to it.
  // Without `rand`, a fresh generator seeded from the shared random source is used.
  // std::invalid_argument when min > max.
  static double RandomGaussian(double min, double max, double stdDev = 2.0, engine::SystemRandom* rand = nullptr);
  // The same, floored, and never above maxExclusive - 1.
  static int RandomGaussian(int minInclusive, int maxExclusive, double stdDev = 1.0,
                            engine::SystemRandom* rand = nullptr);

  // Destroys the object of every direct child, in child order (at the end of the frame).
  static void DestroyAllChildren(engine::Transform& transform);

  // Cuts the list to `size` elements or pads it with copies of `element`.
  // std::invalid_argument for a negative size.
  template <class T>
  static void Resize(std::vector<T>& list, int size, T element = T{}) {
    if (size < 0) throw std::invalid_argument("size must not be negative: " + std::to_string(size));
    size_t want = static_cast<size_t>(size);
    size_t count = list.size();
    if (want < count) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(want), list.end());
    } else if (want > count) {
      if (list.capacity() < want) list.reserve(want);
      list.insert(list.end(), want - count, element);
    }
  }

  // Starts every routine on `mono` now, in order; awaiting the result resumes once all of them
  // have ended.
  static engine::Routine WaitAll(engine::Component& mono, std::vector<engine::Routine> routines);
  template <class... R>
    requires(std::is_same_v<std::remove_cvref_t<R>, engine::Routine> && ...)
  static engine::Routine WaitAll(engine::Component& mono, R&&... routines) {
    std::vector<engine::Routine> list;
    list.reserve(sizeof...(R));
    (list.push_back(std::move(routines)), ...);
    return WaitAll(mono, std::move(list));
  }

  // Counter-clockwise rotation by `degrees`.
  static engine::Vector2 RotateVector2(engine::Vector2 v, float degrees);
  // The angle in [0, 360); NaN for NaN and the infinities.
  static float Clamp0360(float eulerAngles);

  // "9999", "10K", "-25K": the integer quotient with T, B or M, K from ten units upward.
  static std::string NumberToKMB(int64_t number);
  // "1.5K", "1.23M": up to two decimals and a thousands suffix; "0" for zero, negative
  // and non-finite numbers.
  static std::string NumberToKMBWithDot(float n);

  // The four bytes of `i`, most significant first.
  static std::vector<uint8_t> GetBytes(int32_t i);
  // Reverses `bytes` in place, then reads its first four bytes as a little-endian integer.
  // std::invalid_argument for fewer than four bytes.
  static int32_t GetInt(std::span<uint8_t> bytes);
  static int32_t GetInt(std::vector<uint8_t>&& bytes) { return GetInt(std::span<uint8_t>(bytes)); }

  // The web server asked for the time: scheme and host, https only. The setting
  // PETHEIST_TIME_HOST, else a public server.
  static std::string TIME_HOST();
  // The geolocation request: the host of the setting PETHEIST_LOCATION_HOST (else a public
  // service), the path "/json" and the query of the fields below.
  static std::string LOCATION_HOST();

  // Result of the latest network-time lookup, in local time; the minimum value while a lookup
  // runs and after a failed one.
  static inline engine::DateTime internetTimeResult;
  // Result of the latest successful geolocation lookup.
  static inline std::optional<IpAndLocationData> ipAndLocationResult;

  // Reads the "date" header of an HTTPS reply of TIME_HOST on a worker thread into
  // internetTimeResult. Every failure is logged as an exception and leaves the minimum value.
  static engine::Routine GetTimeFromInternet();
  // Asks LOCATION_HOST for the device's public address and place. A failed request or an
  // answer other than "success" is logged as an error and keeps the previous result; a reply
  // that is not a JSON object raises out of the routine.
  static engine::Routine GetIpAndLocation();

 private:
  static engine::Routine WaitForEach(std::vector<engine::RoutineHandle> started);
};

}  // namespace Quarrow
