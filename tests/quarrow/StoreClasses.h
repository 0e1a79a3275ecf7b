#pragma once
// Small data classes of the quarrow tests, listed in the "game" module as a game would list its own.
#include <string>
#include <tuple>
#include <vector>

#include "quarrow/data/BaseData.h"

namespace quarrow_test {

struct PlayerData : Quarrow::BaseData<PlayerData> {
  int coins = 100;
  std::string name = "Pip";
  std::vector<int> pets{1, 2};
  float speed = 1.5f;
  static constexpr auto Members() {
    return std::tuple{engine::Field("coins", &PlayerData::coins), engine::Field("name", &PlayerData::name),
                      engine::Field("pets", &PlayerData::pets), engine::Field("speed", &PlayerData::speed)};
  }
  static void Describe(engine::TypeBuilder<PlayerData>& t) { DescribeDataClass(t); }
};

// Asks for the "Saved" info line.
struct ShopData : Quarrow::BaseData<ShopData> {
  int level = 1;
  bool EnableLog() const override { return true; }
  static constexpr auto Members() { return std::tuple{engine::Field("level", &ShopData::level)}; }
  static void Describe(engine::TypeBuilder<ShopData>& t) { DescribeDataClass(t); }
};

// Derives from a data class: not a data class of its own.
struct VipPlayerData : PlayerData {
  static void Describe(engine::TypeBuilder<VipPlayerData>& t) { t.Module("game").Base<PlayerData>(); }
};

struct AbstractData : Quarrow::BaseData<AbstractData> {
  virtual void Touch() = 0;
  static constexpr auto Members() { return std::tuple{}; }
  static void Describe(engine::TypeBuilder<AbstractData>& t) { DescribeDataClass(t); }
};

// Lists the classes once per test program, in this order.
inline void RegisterStoreClasses() {
  static bool done = [] {
    Quarrow::LocalData::Register<PlayerData>();
    Quarrow::LocalData::Register<VipPlayerData>();
    Quarrow::LocalData::Register<AbstractData>();
    Quarrow::LocalData::Register<ShopData>();
    return true;
  }();
  (void)done;
}

}  // namespace quarrow_test
