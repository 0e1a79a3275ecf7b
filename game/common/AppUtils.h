#pragma once
// The game's number texts, list helpers and random helpers (on the shared generator).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
class Transform;
}

class AppUtils {
 public:
  // Short form with K, M, B, T in the current culture: 1500 -> "1.5K", 999 -> "999".
  static std::string ToSortString(float number);
  // Grouped with "." and a "," decimal separator whatever the culture: 1234567 -> "1.234.567".
  static std::string FormatNumber(float number);
  static std::string CapitalizeFirstLetter(const std::string& input);
  // Destroys every direct child (at the end of the frame).
  static void RemoveAllChildren(engine::Transform& parent);

  // Fisher-Yates from the front; draws one number per element.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
      int j = engine::Random::Range(i, n);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  // A boundary value goes to the later entry; -1 for an empty array.
  static int GetIndexByProbability(const std::vector<float>& probabilities);
  static bool RandomByPercent(float percent);
  static int GetRandomInt(int min, int max);  // both inclusive
  static int64_t GetCurrentTimeMilliseconds();
};
