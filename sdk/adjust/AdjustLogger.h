#pragma once
// Logger back end for the attribution service: events with a designer-set token, ad revenue,
// and purchases under the "in_app_purchase" token.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/ILogger.h"
#include "sdk/adjust/StringStringDictionary.h"

class AdjustLogger : public engine::Component, public ILogger {
 public:
  static constexpr const char* IN_APP_PURCHASE = "in_app_purchase";
  StringStringDictionary eventToTokens;

  static AdjustLogger* Instance() { return instance_.get(); }

  void Awake() override;
  void Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters) override;
  void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                    const std::optional<Orvane::Pairs>& otherParameters) override;
  void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
              const std::string& receipt, const std::optional<Orvane::Pairs>& otherParameters) override;

 private:
  static inline engine::Ref<AdjustLogger> instance_;
};
