/*
 * Builds a larger version of one map for benchmarks. The constructor makes a temporary folder that
 * mirrors the source assets through symbolic links, then writes the chosen map there as a real
 * file, rewritten by ScaleMapLayout. That function works on plain JSON: it measures the rooms'
 * spacing along x, repeats them in a grid, then widens the floor and moves the road's ends and
 * other objects to match. A ScaledAssets must outlive the use of its path, because the destructor
 * deletes the folder.
 */
#include "ScaledMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace bench {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

bool IsPoint(const ordered_json& v) { return v.is_array() && v.size() >= 3 && v[0].is_number(); }

// Moves a point along x away from the middle by `ext` (the map grows at both ends).
void PushOut(ordered_json& p, float ext) {
  if (!IsPoint(p)) return;
  float x = p[0].get<float>();
  p[0] = x + (x < 0 ? -ext : ext);
}

}  // namespace

ordered_json ScaleMapLayout(const ordered_json& layout, int factor) {
  ordered_json out = layout;
  if (factor <= 1 || !layout.contains("rooms") || !layout["rooms"].is_array() || layout["rooms"].empty()) return out;
  // One copy of the rooms takes their span plus one gap along the road.
  std::set<float> xs;
  for (const auto& r : layout["rooms"]) {
    if (IsPoint(r.value("position", ordered_json()))) xs.insert(r["position"][0].get<float>());
  }
  // The gap comes from the two lowest x values, which assumes even spacing. Rooms at x 0, 20 and
  // 40 give gap 20 and period 60, so the next copy continues the pattern; factor 2 then gives ext
  // 30.
  float gap = xs.size() >= 2 ? *std::next(xs.begin()) - *xs.begin() : 30.f;
  float period = (xs.empty() ? 0.f : *xs.rbegin() - *xs.begin()) + gap;
  float ext = period * float(factor - 1) * 0.5f;

  // At most four copies side by side, further ones in rows behind them: a single row of eight
  // makes the rivals' paths across the map longer than the navigation corridor holds.
  const int cols = std::min(factor, 4), rows = (factor + cols - 1) / cols;
  float depth = 22.f;
  if (layout.contains("roomTemplate") && layout["roomTemplate"].contains("size") &&
      layout["roomTemplate"]["size"].is_array() && layout["roomTemplate"]["size"].size() >= 2)
    depth = layout["roomTemplate"]["size"][1].get<float>();
  const float rowStep = 2 * depth;
  ordered_json rooms = ordered_json::array();
  int count = static_cast<int>(layout["rooms"].size());
  for (int j = 0; j < factor; ++j) {
    // Centres the columns on the original position. With factor 8, copy 5 lands in column 1 of row
    // 1: dx is -0.5 periods and dz one rowStep.
    float dx = (float(j % cols) - float(cols - 1) * 0.5f) * period;
    float dz = float(j / cols) * rowStep;
    for (const auto& r : layout["rooms"]) {
      ordered_json copy = r;
      copy["id"] = r.value("id", 0) + j * count;
      if (IsPoint(copy["position"])) {
        float z = copy["position"][2].get<float>();
        copy["position"][0] = copy["position"][0].get<float>() + dx;
        // Further rows go outwards on the room's own side of z = 0, away from the middle.
        copy["position"][2] = z + (z < 0 ? -dz : dz);
      }
      rooms.push_back(copy);
    }
  }
  out["rooms"] = rooms;

  if (out.contains("characters") && out["characters"].is_array()) {
    const ordered_json base = out["characters"];
    int bot = static_cast<int>(base.size());
    for (int j = 1; j < factor; ++j) {
      for (size_t i = 0; i < base.size(); ++i) {
        out["characters"].push_back({{"name", "Bot " + std::to_string(bot++)}, {"isPlayer", false}});
      }
    }
  }
  if (out.contains("floor") && out["floor"].contains("size") && out["floor"]["size"].is_array() &&
      !out["floor"]["size"].empty())
  {
    out["floor"]["size"][0] = out["floor"]["size"][0].get<float>() + 2 * ext;
    // Rows are added on both sides, hence the 2: eight copies make 2 rows, and with rowStep 44 the
    // floor deepens by 88.
    if (out["floor"]["size"].size() >= 2)
      out["floor"]["size"][1] = out["floor"]["size"][1].get<float>() + 2 * float(rows - 1) * rowStep;
  }
  if (out.contains("road")) {
    auto& road = out["road"];
    if (road.contains("start")) PushOut(road["start"], ext);
    if (road.contains("end")) PushOut(road["end"], ext);
    if (road.contains("endTrigger") && road["endTrigger"].contains("position")) PushOut(road["endTrigger"]["position"], ext);
  }
  if (out.contains("weaponArea") && out["weaponArea"].contains("center")) PushOut(out["weaponArea"]["center"], ext);
  if (out.contains("boosterPads") && out["boosterPads"].is_array()) {
    for (auto& b : out["boosterPads"]) {
      if (b.contains("position")) PushOut(b["position"], ext);
    }
  }
  for (const char* key : {"coinBox", "petRewardedSpot"}) {
    if (out.contains(key) && out[key].contains("position")) PushOut(out[key]["position"], ext);
  }
  return out;
}

ScaledAssets::ScaledAssets(const std::string& sourceAssets, int factor, const std::string& mapFile) {
  std::string tmpl = (fs::temp_directory_path() / "petheist-scaled-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return;
  root_ = tmpl;
  std::error_code ec;
  const fs::path src(sourceAssets), dst = fs::path(root_) / "assets";
  const fs::path maps = fs::path("resources") / "maps";
  // Links everything but the folders on the way to the map file, which are made here.
  for (const fs::path& dir : {fs::path(), fs::path("resources"), maps}) {
    fs::create_directories(dst / dir, ec);
    for (const auto& e : fs::directory_iterator(src / dir, ec)) {
      fs::path rel = dir / e.path().filename();
      // The map file must not be linked: writing it below would follow the link and overwrite the
      // source map.
      if (rel == fs::path("resources") || rel == maps || rel == maps / mapFile) continue;
      fs::create_symlink(fs::absolute(e.path()), dst / rel, ec);
    }
  }
  std::ifstream in(src / maps / mapFile);
  ordered_json layout = ordered_json::parse(in, nullptr, false);
  // A missing or malformed map leaves path_ empty, which marks the failure; root_ is already set,
  // so the destructor still removes the folder.
  if (layout.is_discarded()) return;
  std::ofstream(dst / maps / mapFile) << ScaleMapLayout(layout, factor).dump(1);
  path_ = dst.string();
}

ScaledAssets::~ScaledAssets() {
  std::error_code ec;
  // remove_all deletes symbolic links without following them, so the source assets stay.
  if (!root_.empty()) fs::remove_all(root_, ec);
}

}  // namespace bench
