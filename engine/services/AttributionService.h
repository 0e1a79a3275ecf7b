#pragma once
// Stand-in for the install-attribution service: its start and ad-revenue records are appended,
// one JSON object a line, to attribution.jsonl in the data folder.
#include <string>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
// The service's scale: verbose 1 up to suppress 7.
enum class AttributionLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

struct AttributionAdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
};

class AttributionService {
 public:
  static void Start(const AttributionConfig& config);
  static bool IsStarted();
  // Dropped before Start, as the real service does.
  static void TrackAdRevenue(const AttributionAdRevenue& revenue);
  static std::string LogPath();  // <data folder>/attribution.jsonl
  static void Reset();
};

}  // namespace engine
