#pragma once
// A small saved data class of the utility library, shared by the targets that read its files.
#include <string>
#include <tuple>
#include <vector>

#include "quarrow/data/BaseData.h"

struct PlayerData : Quarrow::BaseData<PlayerData> {
  int coins = 100;
  std::string name = "Pip";
  std::vector<int> pets{1, 2};
  static constexpr auto Members() {
    return std::tuple{engine::Field("coins", &PlayerData::coins), engine::Field("name", &PlayerData::name),
                      engine::Field("pets", &PlayerData::pets)};
  }
  static void Describe(engine::TypeBuilder<PlayerData>& t) { DescribeDataClass(t); }
};
