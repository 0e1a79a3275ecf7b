/*
 * Checks a table that holds one item per enum entry and finds it by the entry's place in the
 * EnumEntries list, not by its numeric value. The small enums below supply such lists, and Drain
 * walks a table through its enumerator. The items array is filled separately from the enum, so it
 * can be shorter than the list or not set at all; reaching an entry without an item then throws
 * std::out_of_range.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "quarrow/custom_type/EnumResource.h"

using Quarrow::EnumResource;

namespace {

enum class Abc { A = 0, B = 1, C = 2 };
// The unnamed pointer is never read; its type alone selects the list that belongs to the enum.
constexpr auto EnumEntries(Abc*) {
  return std::array{engine::EnumEntry{"A", Abc::A}, engine::EnumEntry{"B", Abc::B}, engine::EnumEntry{"C", Abc::C}};
}

// Neither value is a valid index into two items, so a lookup that used the value instead of the
// position would fail: Z = 5 sits at position 0 and Y = -1 at position 1.
enum class Zy : int { Z = 5, Y = -1 };
constexpr auto EnumEntries(Zy*) { return std::array{engine::EnumEntry{"Z", Zy::Z}, engine::EnumEntry{"Y", Zy::Y}}; }

enum class Four { W, X, Y, Z };
constexpr auto EnumEntries(Four*) {
  return std::array{engine::EnumEntry{"W", Four::W}, engine::EnumEntry{"X", Four::X}, engine::EnumEntry{"Y", Four::Y},
                    engine::EnumEntry{"Z", Four::Z}};
}

// Collects the pairs in enumeration order. An error from the enumerator is passed on to the
// caller.
template <class E, class T>
std::vector<std::pair<E, T>> Drain(const EnumResource<E, T>& table, size_t* beforeError = nullptr) {
  std::vector<std::pair<E, T>> out;
  auto e = table.GetEnumerator();
  try {
    while (e.MoveNext()) out.push_back(e.Current());
  } catch (const std::out_of_range&) {
    // The collected pairs are lost when the exception leaves, so their number is handed out
    // through the pointer first.
    if (beforeError) *beforeError = out.size();
    throw;
  }
  return out;
}

TEST(EnumResource, LooksUpByDeclaredPosition) {
  EnumResource<Abc, std::string> table;
  table.items = std::vector<std::string>{"a", "b", "c"};
  EXPECT_EQ(table.Get(Abc::B), "b");
  EXPECT_EQ(table[Abc::C], "c");
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Keys(), (std::vector<Abc>{Abc::A, Abc::B, Abc::C}));
  EXPECT_EQ(Drain(table), (std::vector<std::pair<Abc, std::string>>{{Abc::A, "a"}, {Abc::B, "b"}, {Abc::C, "c"}}));

  table.Set(Abc::A, "first");
  EXPECT_EQ(table.Get(Abc::A), "first");
  // Values is the items array itself.
  ASSERT_NE(table.Values(), nullptr);
  (*table.Values())[2] = "third";
  // The write through Values shows up in Get because both use the same storage, with no copy
  // between them.
  EXPECT_EQ(table.Get(Abc::C), "third");
  EXPECT_EQ(table.Values()->size(), 3u);

  std::vector<std::string> seen;
  for (auto [key, item] : table) seen.push_back(std::to_string(static_cast<int>(key)) + item);
  EXPECT_EQ(seen, (std::vector<std::string>{"0first", "1b", "2third"}));

  // Neither 7 nor -1 is in the list of Abc, so these keys have no position at all.
  EXPECT_THROW(table.Get(static_cast<Abc>(7)), std::out_of_range);
  EXPECT_THROW(table.Set(static_cast<Abc>(-1), "x"), std::out_of_range);
}

TEST(EnumResource, NegativeValuesComeAfterPositiveOnes) {
  EnumResource<Zy, int> table;
  table.items = std::vector<int>{50, -10};
  EXPECT_EQ(table.Keys(), (std::vector<Zy>{Zy::Z, Zy::Y}));
  EXPECT_EQ(table.Get(Zy::Z), 50);
  EXPECT_EQ(table.Get(Zy::Y), -10);
}

TEST(EnumResource, ShortItemsFailPastTheirEnd) {
  EnumResource<Four, int> table;
  table.items = std::vector<int>{1, 2, 3};
  // Count follows the three items, not the four entries of the enum.
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Get(Four::Y), 3);
  EXPECT_THROW(table.Get(Four::Z), std::out_of_range);
  EXPECT_THROW(table.Set(Four::Z, 4), std::out_of_range);
  EXPECT_EQ(table.items->size(), 3u);  // never grows
  size_t before = 0;
  // Enumeration runs over the enum's entries: it yields W, X and Y and then throws at Z instead of
  // stopping quietly.
  EXPECT_THROW(Drain(table, &before), std::out_of_range);
  EXPECT_EQ(before, 3u);
  std::vector<int> viaRange;
  EXPECT_THROW(
      {
        for (auto [k, v] : table) viaRange.push_back(v);
      },
      std::out_of_range);
  EXPECT_EQ(viaRange, (std::vector<int>{1, 2, 3}));
}

TEST(EnumResource, NeverFilledHasNoItems) {
  EnumResource<Abc, int> table;
  EXPECT_EQ(table.Count(), 0);
  // A null pointer tells items that were never set from an empty array.
  EXPECT_EQ(table.Values(), nullptr);
  EXPECT_THROW(table.Get(Abc::A), std::out_of_range);
  EXPECT_THROW(table.Set(Abc::A, 1), std::out_of_range);
  // Count is 0 here, yet enumerating still throws, so a count of zero does not mean a loop is
  // simply skipped.
  EXPECT_THROW(Drain(table), std::out_of_range);
}

TEST(EnumResource, FilledFromTheOwnersData) {
  struct Owner {
    EnumResource<Abc, int> prices;
    static constexpr auto Members() { return std::tuple{engine::Field("prices", &Owner::prices)}; }
  };
  auto owner = engine::JsonUtility::FromJson<Owner>(R"({"prices":{"items":[10,20,30]}})");
  ASSERT_TRUE(owner) << owner.error;
  EXPECT_EQ(owner->prices.Get(Abc::C), 30);
  // Data without the items key parses without error and leaves the table as if never filled.
  auto empty = engine::JsonUtility::FromJson<Owner>(R"({"prices":{}})");
  ASSERT_TRUE(empty) << empty.error;
  EXPECT_EQ(empty->prices.Count(), 0);
}

}  // namespace
