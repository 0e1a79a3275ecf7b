#pragma once
// Stand-in for the install-attribution service: its start, event and ad-revenue records are
// appended, one JSON object a line, to attribution.jsonl in the data folder.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
// The service's scale: verbose 1 up to suppress 7.
enum class AttributionLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

// Callback parameters in the order they were added; a key added again takes the new value.
using AttributionParameters = std::vector<std::pair<std::string, std::string>>;
void AddAttributionParameter(AttributionParameters& params, const std::string& key, const std::string& value);

struct AttributionAdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
  AttributionParameters callbackParameters{};

  void AddCallbackParameter(const std::string& key, const std::string& value) {
    AddAttributionParameter(callbackParameters, key, value);
  }
};

// One attribution event, named by its designer-set token.
struct AttributionEvent {
  std::string token;
  AttributionParameters callbackParameters;
  std::optional<double> revenue;
  std::string currency;

  explicit AttributionEvent(std::string token) : token(std::move(token)) {}
  void AddCallbackParameter(const std::string& key, const std::string& value) {
    AddAttributionParameter(callbackParameters, key, value);
  }
  void SetRevenue(double amount, const std::string& currencyCode) {
    revenue = amount;
    currency = currencyCode;
  }
};

class AttributionService {
 public:
  static void Start(const AttributionConfig& config);
  static bool IsStarted();
  // Dropped before Start, as the real service does.
  static void TrackAdRevenue(const AttributionAdRevenue& revenue);
  static void TrackEvent(const AttributionEvent& event);
  // The service's own device id (32 lowercase hex digits, stable for the device), answered on
  // the main thread in a later frame; a request made before Start is answered once it has
  // started. Absent when the device has no id or the tests switch it off.
  static void GetAdid(std::function<void(std::optional<std::string>)> done);
  static std::string LogPath();  // <data folder>/attribution.jsonl

  // Tests: whether GetAdid answers with an id (on by default).
  static void SetAdidAvailable(bool on);
  static void Reset();
};

}  // namespace engine
