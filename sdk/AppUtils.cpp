/*
 * Supplies the SDK's clock readings and turns a dotted version text into an integer version code.
 * GetAppVersion caches the code in appVersion; it calls ComputeVersionCode, which logs the errors
 * that VersionCode throws and returns nothing instead.
 */
#include "sdk/AppUtils.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "sdk/OrvaneSdk.h"

namespace Orvane {

namespace {

constexpr const char* kVersionFormatError = "Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...";

// Yields at least one part, even for empty text, so parts[0] exists for the caller. "1.2." gives
// "1", "2" and an empty part.
std::vector<std::string> SplitDots(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// A whole 32-bit number with optional blanks around it and an optional sign.
std::optional<int32_t> ParseInt32(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  size_t e = text.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return std::nullopt;
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  // from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
  if (*first == '+') ++first;
  int32_t v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || p != last) return std::nullopt;
  return v;
}

}  // namespace

int64_t AppUtils::CurrentTimeMiliseconds() { return engine::Time::UtcNowMillis(); }

int64_t AppUtils::CurrentTimeSeconds() { return CurrentTimeMiliseconds() / 1000; }

int64_t AppUtils::TimeSinceFirstOpen() { return CurrentTimeSeconds() - OrvaneSdk::timeFirstOpen; }

int32_t AppUtils::VersionCode(const std::optional<std::string>& versionText, int32_t abTestId) {
  if (!versionText) throw std::runtime_error("App version is absent");
  auto parts = SplitDots(*versionText);
  auto first = ParseInt32(parts[0]);
  // Two parts pass whatever the first one is; any other count needs a first part of 1. So "1.4.2"
  // passes and "2.4.1" is refused, while "1" passes here and fails the next check.
  if (!(parts.size() == 2 || (first && *first == 1))) throw std::runtime_error(kVersionFormatError);
  if (parts.size() < 2) throw std::runtime_error("Version Code has no second part: " + *versionText);
  auto second = ParseInt32(parts[1]);
  if (!second) throw std::runtime_error("Version Code part is not a number: " + parts[1]);
  // 64-bit so that a large second part with an A/B test id cannot wrap.
  int64_t code = *second;
  // The second part 12 with test id 3 gives 12 * 1000 + 3 = 12003; a negative id leaves 12.
  if (abTestId >= 0) code = code * 1000 + abTestId;
  if (code < std::numeric_limits<int32_t>::min() || code > std::numeric_limits<int32_t>::max())
    throw std::runtime_error("Version Code out of range: " + std::to_string(code));
  return static_cast<int32_t>(code);
}

std::optional<int32_t> AppUtils::ComputeVersionCode(const std::optional<std::string>& versionText, int32_t abTestId) {
  try {
    return VersionCode(versionText, abTestId);
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
    return std::nullopt;
  }
}

int32_t AppUtils::GetAppVersion() {
  // Once cached, the code ignores later changes of abTestId or the override until appVersion is
  // negative again.
  if (appVersion >= 0) return appVersion;
  // The outer optional says whether an override is set; the inner one may be empty to stand for an
  // absent version text.
  std::optional<std::string> text =
      versionTextOverride ? *versionTextOverride : std::optional<std::string>(engine::Application::version());
  auto code = ComputeVersionCode(text, OrvaneSdk::abTestId);
  if (!code) return 1;  // not cached: the next call tries again
  appVersion = *code;
  return appVersion;
}

}  // namespace Orvane
