/*
 * Forwards game events, ad revenue and purchases to the attribution service. Log and LogIAP look
 * up a token in eventToTokens and send nothing when there is none, while LogAdRevenue needs no
 * token. AddPairs adds the optional key and value list to the record in each case.
 */
#include "sdk/adjust/AdjustLogger.h"

#include "engine/services/AttributionService.h"

namespace {

// The pairs as callback parameters when the array has an even length of at least 2; a pair
// with an absent key or value is left out.
template <class Record>
void AddPairs(Record& record, const std::optional<Orvane::Pairs>& pairs) {
  // Keys sit at even indexes with their values right after them, so an odd length drops the whole
  // list, not just its last entry.
  if (!pairs || pairs->size() < 2 || pairs->size() % 2 != 0) return;
  for (size_t i = 0; i + 1 < pairs->size(); i += 2) {
    const Orvane::PairValue& key = (*pairs)[i];
    const Orvane::PairValue& value = (*pairs)[i + 1];
    // The four entries "level", 3, "mode" and an absent value add only level = 3.
    if (key.IsAbsent() || value.IsAbsent()) continue;
    record.AddCallbackParameter(key.ToText(), value.ToText());
  }
}

}  // namespace

void AdjustLogger::Awake() { instance_ = this; }

void AdjustLogger::Log(const std::string& eventName, const std::optional<Orvane::Pairs>& parameters) {
  auto token = eventToTokens.find(eventName);
  if (token == eventToTokens.end()) return;
  engine::AttributionEvent event(token->second);
  AddPairs(event, parameters);
  engine::AttributionService::TrackEvent(event);
}

void AdjustLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                                const std::optional<Orvane::Pairs>& otherParameters) {
  engine::AttributionAdRevenue record;
  record.source = source;
  record.revenue = revenue;
  record.currency = currencyCode;
  AddPairs(record, otherParameters);
  engine::AttributionService::TrackAdRevenue(record);
}

void AdjustLogger::LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                          const std::string& /*receipt*/, const std::optional<Orvane::Pairs>& otherParameters) {
  // Purchases share this one token, so the product_id parameter is what tells products apart.
  auto token = eventToTokens.find(IN_APP_PURCHASE);
  if (token == eventToTokens.end()) return;
  engine::AttributionEvent event(token->second);
  event.AddCallbackParameter("product_id", productId);
  AddPairs(event, otherParameters);
  event.SetRevenue(revenue, currencyCode);
  engine::AttributionService::TrackEvent(event);
}
