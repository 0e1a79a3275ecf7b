#include "sdk/OrvaneLogger.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

OrvaneLogger::Entry::Entry(ILogger* logger) : logger_(logger) {
  if (auto* object = dynamic_cast<engine::Object*>(logger)) life_ = object->lifeline();
}

ILogger* OrvaneLogger::Entry::get() const {
  if (life_ && !life_->alive) return nullptr;
  return logger_;
}

void OrvaneLogger::Awake() {
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
  for (ILogger* logger : GetComponents<ILogger>()) loggers.emplace_back(logger);
}

void OrvaneLogger::AddLogger(ILogger* logger) {
  if (logger) loggers.emplace_back(logger);
}

void OrvaneLogger::Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters) {
  engine::Debug::Log("OrvaneLogger: eventName=" + eventName +
                     ", params=" + (parameters ? Orvane::PairsToJson(*parameters) : std::string("null")));
  // A back end may add or drop loggers while it logs: walk a copy.
  std::vector<Entry> current = loggers;
  for (const Entry& e : current)
    if (ILogger* l = e.get()) l->Log(eventName, parameters);
}

void OrvaneLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                                const std::optional<Orvane::Pairs>& otherParameters) {
  std::vector<Entry> current = loggers;
  for (const Entry& e : current)
    if (ILogger* l = e.get()) l->LogAdRevenue(source, revenue, currencyCode, otherParameters);
}

void OrvaneLogger::LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                          const std::string& receipt, const std::optional<Orvane::Pairs>& otherParameters) {
  std::vector<Entry> current = loggers;
  for (const Entry& e : current)
    if (ILogger* l = e.get()) l->LogIAP(productId, revenue, currencyCode, receipt, otherParameters);
}
