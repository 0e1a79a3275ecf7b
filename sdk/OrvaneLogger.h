#pragma once
// Hands every logger call to the ILogger back ends on its own object (and those added later).
// It outlives scene loads while back ends added from elsewhere may not: entries are weak and
// skipped once gone.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/ILogger.h"

class OrvaneLogger : public engine::Component {
 public:
  // A back end, read as absent once the object it belongs to is destroyed.
  class Entry {
   public:
    explicit Entry(ILogger* logger);
    ILogger* get() const;

   private:
    ILogger* logger_ = nullptr;
    std::shared_ptr<engine::Lifeline> life_;  // empty for a logger that is no engine object
  };

  std::vector<Entry> loggers;

  static OrvaneLogger* Instance() { return instance_.get(); }

  void Awake() override;
  // Absent loggers are ignored.
  void AddLogger(ILogger* logger);
  void Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters);
  void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                    const std::optional<Orvane::Pairs>& otherParameters);
  void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
              const std::string& receipt, const std::optional<Orvane::Pairs>& otherParameters);

 private:
  static inline engine::Ref<OrvaneLogger> instance_;
};
