#pragma once
// Starts install attribution with the configuration record's token.
#include <string>

#include "engine/core/Component.h"

namespace Orvane {

class AdjustManager : public engine::Component {
 public:
  // Throws SdkConfigError when the record is present and its attribution token empty.
  static void Init();
  static void ShowInterstitial() {}
  static void ShowRewarded() {}
  static void CompleteRewarded() {}
  static void LogIAPRevenue(double /*localizedPrice*/, const std::string& /*isoCurrencyCode*/) {}
};

}  // namespace Orvane
