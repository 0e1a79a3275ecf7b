#pragma once
// A pluggable event logger of the SDK: named events, advertisement revenue and purchases.
#include <optional>
#include <string>

#include "sdk/PairValue.h"

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters) = 0;
  virtual void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                            const std::optional<Orvane::Pairs>& otherParameters) = 0;
  virtual void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                      const std::string& receipt, const std::optional<Orvane::Pairs>& otherParameters) = 0;
};
