/*
 * Converts a flat list of alternating names and values into typed analytics parameters and sends
 * them as one event.
 */
#include "sdk/firebase/FirebaseLogger.h"

#include "engine/services/AnalyticsService.h"

void FirebaseLogger::Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters) {
  engine::AnalyticsParams params;
  // An odd-length or empty array sends the event without parameters.
  if (parameters && !parameters->empty() && parameters->size() % 2 == 0) {
    // Names sit at even positions, each followed by its value: "level", 3, "mode", "hard" becomes
    // level = 3 and mode = "hard".
    for (size_t i = 0; i + 1 < parameters->size(); i += 2) {
      const Orvane::PairValue& value = (*parameters)[i + 1];
      engine::AnalyticsValue v;
      // Integers widen to 64 bits and floats to double, so numbers stay numeric; other kinds are
      // sent as text.
      if (value.Is<int32_t>())
        v = int64_t{value.Get<int32_t>()};
      else if (value.Is<int64_t>())
        v = value.Get<int64_t>();
      else if (value.Is<float>())
        v = double{value.Get<float>()};
      else if (value.Is<double>())
        v = value.Get<double>();
      else
        v = value.ToText();
      params.emplace_back((*parameters)[i].ToText(), std::move(v));
    }
  }
  engine::AnalyticsService::LogEvent(eventName, params);
}
