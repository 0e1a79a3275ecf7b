/*
 * Turns numbers into display texts and wraps the shared random generator for weighted, percentage
 * and whole-number draws. The methods do not depend on each other and keep no state. Short numbers
 * follow the current culture, while grouped ones carry fixed separators.
 */
#include "game/common/AppUtils.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/NumberText.h"

std::string AppUtils::ToSortString(float number) {
  double a = number;
  const char* unit = nullptr;
  double divisor = 1;
  // Tested from the largest unit down, so the first match is the biggest that fits: 2500000 misses
  // T and B, takes M and is divided to 2.5. Negative numbers match no unit and are written out
  // whole.
  if (a >= 1e12) {
    unit = "T";
    divisor = 1e12;
  } else if (a >= 1e9) {
    unit = "B";
    divisor = 1e9;
  } else if (a >= 1e6) {
    unit = "M";
    divisor = 1e6;
  } else if (a >= 1000) {
    unit = "K";
    divisor = 1000;
  }
  auto culture = engine::Culture::Current();
  if (unit) return engine::text::FormatPattern(a / divisor, "0.##", *culture) + unit;
  return engine::text::FormatPattern(a, "0", *culture);
}

std::string AppUtils::FormatNumber(float number) {
  engine::NumberFormat format;
  format.groupSeparator = ".";
  format.decimalSeparator = ",";
  // Infinities equal their own floor, so they go on to the clamping below.
  if (std::isnan(number) || std::floor(number) != number) {
    return engine::text::FormatPattern(number, "#,0.###", format);
  }
  // Whole numbers go through 64 bits so that amounts past 2^31 keep their digits.
  int64_t whole;
  // The constant is 2^63, one past the largest int64_t. Converting a float outside the range is
  // undefined, so such values take the nearest limit instead.
  if (number >= 9.2233720368547758e18f) {
    whole = std::numeric_limits<int64_t>::max();
  } else if (number <= -9.2233720368547758e18f) {
    whole = std::numeric_limits<int64_t>::min();
  } else {
    whole = static_cast<int64_t>(number);
  }
  return engine::text::FormatPattern(whole, "#,0", format);
}

std::string AppUtils::CapitalizeFirstLetter(const std::string& input) {
  if (input.empty()) return input;
  std::string out = input;
  bool wordStart = true;
  for (char& c : out) {
    // toupper and tolower need a value in the unsigned char range; a negative char would be
    // undefined.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ') {
      wordStart = true;
      continue;
    }
    c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
    wordStart = false;
  }
  return out;
}

void AppUtils::RemoveAllChildren(engine::Transform& parent) {
  for (engine::Transform* child : parent.children()) engine::Destroy(&child->gameObject());
}

int AppUtils::GetIndexByProbability(const std::vector<float>& probabilities) {
  float total = 0;
  for (float p : probabilities) total += p;
  // The weights need not add up to 1. With {1, 3}, r = 0.5 picks index 0, while r = 1 is not below
  // 1 and goes on to index 1, where the sum is 4.
  float r = engine::Random::Range(0.f, total);
  float acc = 0;
  for (size_t i = 0; i < probabilities.size(); ++i) {
    acc += probabilities[i];
    if (r < acc) return static_cast<int>(i);
  }
  // Reached when r is not below the full sum, as when all weights are 0; the last entry is then
  // taken.
  return static_cast<int>(probabilities.size()) - 1;
}

bool AppUtils::RandomByPercent(float percent) { return engine::Random::Range(0.f, 100.f) < percent; }

int AppUtils::GetRandomInt(int min, int max) {
  // The int range excludes its top; at the int limit the top itself cannot be drawn.
  return engine::Random::Range(min, max < std::numeric_limits<int>::max() ? max + 1 : max);
}

int64_t AppUtils::GetCurrentTimeMilliseconds() { return engine::Time::UtcNowMillis(); }
