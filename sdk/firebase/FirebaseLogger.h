#pragma once
// Logger back end for the analytics service: one event per Log, parameters typed by value.
#include "engine/core/Component.h"
#include "sdk/ILogger.h"

class FirebaseLogger : public engine::Component, public ILogger {
 public:
  void Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters) override;
  void LogAdRevenue(const std::string&, double, const std::string&, const std::optional<Orvane::Pairs>&) override {}
  void LogIAP(const std::string&, double, const std::string&, const std::string&,
              const std::optional<Orvane::Pairs>&) override {}
};
