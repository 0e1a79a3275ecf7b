#pragma once
// The game's scene list and its templates, shared by the program, the tests and the benchmarks:
// 0 splash (with the persistent GameManager and SoundManager), 1 home, then one scene per
// playable map at the index its record names.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class MiniGameConfigManager;

class GameScenes {
 public:
  static constexpr const char* kMapsTable = "config/MiniGameConfigManager";
  static constexpr const char* kCardTemplate = "ItemMiniGame";

  // Registers the scenes and templates; false when the maps table cannot be read.
  static bool Register();
  static void BuildSplash();
  static void BuildHome();
  static void BuildGame();
  static void RegisterCardTemplate();

  // The scene index and name of each playable map; entries whose index is outside 2..(1 + the
  // number of records) are left out with an error line.
  static std::map<int, std::string> MapScenes(const MiniGameConfigManager& maps);
  // A map of the table that is not coming soon and whose scene index is within bounds.
  static bool IsPlayableMap(int mapId);
  // Taps the home screen's card of the map with that id; false while there is no such card.
  static bool TapMapCard(int mapId);
  // map, prefix, coin, rebirth and collectedCoin of the running game (null while not in a map).
  static void AddSummaryFields(nlohmann::ordered_json& summary);
};
