/*
 * Builds the colour-tagged text and hands it to the engine's log at one of three levels. The sign
 * handling for the header's integer text is here too.
 */
#include "quarrow/LogUtils.h"

#include "engine/core/Debug.h"

namespace Quarrow {

std::string LogUtils::GetTextWithColor(std::string_view text, std::string_view color) {
  std::string out;
  out.reserve(text.size() + color.size() + 16);
  out.append("<color=").append(color).append(">").append(text).append("</color>");
  return out;
}

void LogUtils::Log(std::string_view msg, std::string_view color) { engine::Debug::Log(GetTextWithColor(msg, color)); }

void LogUtils::LogWarning(std::string_view msg, std::string_view color) {
  engine::Debug::LogWarning(GetTextWithColor(msg, color));
}

void LogUtils::LogError(std::string_view msg, std::string_view color) {
  engine::Debug::LogError(GetTextWithColor(msg, color));
}

void LogUtils::DrawPolyLine(std::span<const engine::Vector3>, engine::Color, float) {}

// Relies on ToText putting a one-character minus first: for -42, substr(1) leaves "42" behind the
// culture's sign. The value is not negated, so INT64_MIN needs no special case.
std::string LogUtils::SignedText(int64_t value) {
  std::string digits = engine::text::ToText(value);
  if (value < 0) return engine::Culture::Current()->negativeSign + digits.substr(1);
  return digits;
}

}  // namespace Quarrow
