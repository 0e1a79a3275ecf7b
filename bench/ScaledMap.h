#pragma once
// A copy of the assets folder whose garden map has `factor` times the rooms, the characters and
// the road: a road `factor` times as long (so it holds that many more pets), the rooms repeated
// along it (up to four copies in a row, then rows behind), eight more characters per copy, and the
// map objects at the ends moved out with the road's ends.
// Everything else in the folder is linked to the source assets.
#include <nlohmann/json.hpp>
#include <string>

namespace bench {

// The scaled layout of a map JSON (the layout of assets/resources/maps/).
nlohmann::ordered_json ScaleMapLayout(const nlohmann::ordered_json& layout, int factor);

class ScaledAssets {
 public:
  ScaledAssets(const std::string& sourceAssets, int factor, const std::string& mapFile = "Map_Garden.json");
  ~ScaledAssets();
  ScaledAssets(const ScaledAssets&) = delete;
  ScaledAssets& operator=(const ScaledAssets&) = delete;
  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string root_;
  std::string path_;
};

}  // namespace bench
