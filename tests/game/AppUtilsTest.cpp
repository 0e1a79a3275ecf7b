// Number texts and the list and random helpers.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/text/NumberText.h"
#include "game/common/AppUtils.h"
#include "support/TestWorld.h"

using engine::Random;

namespace {

// The random script and the culture are global, so a leftover from one test would change numbers
// and texts in the next.
class AppUtilsTest : public testing_support::WorldTest {
 protected:
  void TearDown() override {
    Random::ClearScript();
    engine::Culture::Reset();
  }
};

TEST_F(AppUtilsTest, ShortForm) {
  // Values are rounded to two decimals with halves going up: 1125 is 1.125K and gives 1.13K. The
  // suffix is chosen before rounding, so 999999 becomes 1000K and not 1M. T is the last suffix,
  // and negative numbers are never shortened.
  const std::vector<std::pair<float, std::string>> cases = {
      {0, "0"},           {999, "999"},           {999.5f, "1000"},       {1000, "1K"},
      {1500, "1.5K"},     {1125, "1.13K"},        {1005, "1.01K"},        {999999, "1000K"},
      {1234567, "1.23M"}, {1e6f, "1M"},           {2.5e9f, "2.5B"},       {1.0000001e12f, "1T"},
      // 10^12 as a 32-bit float is 999999995904, just below the T threshold.
      {1e12f, "1000B"},
      {1.5e15f, "1500T"}, {-5000, "-5000"},       {12.4f, "12"},          {12.5f, "13"},
  };
  for (const auto& [n, expected] : cases) EXPECT_EQ(AppUtils::ToSortString(n), expected) << n;
}

TEST_F(AppUtilsTest, ShortFormFollowsTheCulture) {
  engine::NumberFormat comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  engine::Culture::SetCurrent(comma);
  EXPECT_EQ(AppUtils::ToSortString(1500), "1,5K");
}

// The dot for groups and the comma for decimals are fixed. The culture's separators are letters
// here, so any use of them would show in the result.
TEST_F(AppUtilsTest, GroupedFormIgnoresTheCulture) {
  engine::NumberFormat other;
  other.decimalSeparator = "x";
  other.groupSeparator = "y";
  engine::Culture::SetCurrent(other);
  const std::vector<std::pair<float, std::string>> cases = {
      {1050, "1.050"},      {1100, "1.100"},          {1234567, "1.234.567"}, {1234.5f, "1.234,5"},
      {0, "0"},             {-1234, "-1.234"},        {3e9f, "3.000.000.000"}, {999, "999"},
      {0.125f, "0,125"},    {1.0625f, "1,063"},
  };
  for (const auto& [n, expected] : cases) EXPECT_EQ(AppUtils::FormatNumber(n), expected) << n;
}

TEST_F(AppUtilsTest, CapitalizeFirstLetter) {
  EXPECT_EQ(AppUtils::CapitalizeFirstLetter(""), "");
  EXPECT_EQ(AppUtils::CapitalizeFirstLetter("LEGENDARY"), "Legendary");
  // The rest of each word is lowered, and runs of spaces are kept, as are leading and trailing
  // ones.
  EXPECT_EQ(AppUtils::CapitalizeFirstLetter("gOLDEN  sTAG"), "Golden  Stag");
  EXPECT_EQ(AppUtils::CapitalizeFirstLetter(" a b "), " A B ");
}

TEST_F(AppUtilsTest, ShuffleDrawsOncePerElementFromTheFront) {
  std::vector<int> empty;
  uint64_t before = Random::draws();
  AppUtils::Shuffle(empty);
  EXPECT_EQ(Random::draws(), before);

  std::vector<int> one = {7};
  AppUtils::Shuffle(one);
  // Even a single element costs a draw. Skipping it would shift every later value of a scripted or
  // seeded sequence.
  EXPECT_EQ(Random::draws() - before, 1u);
  EXPECT_EQ(one, std::vector<int>{7});

  // j = 2 swaps 0 and 2, then j = 1 keeps 1, then j = 2 keeps 2.
  std::vector<int> list = {10, 20, 30};
  Random::Script({2, 1, 2});
  AppUtils::Shuffle(list);
  EXPECT_EQ(list, (std::vector<int>{30, 20, 10}));
  EXPECT_EQ(Random::scriptRemaining(), 0u);
}

TEST_F(AppUtilsTest, IndexByProbabilityGivesBoundariesToTheLaterEntry) {
  // With weights 1 and 1, a draw of exactly 1.0 belongs to index 1 and 0.999 to index 0. The pet
  // tables do the opposite and give a boundary to the earlier entry.
  Random::Script({1.0, 0.999, 2.0});
  EXPECT_EQ(AppUtils::GetIndexByProbability({1, 1}), 1);
  EXPECT_EQ(AppUtils::GetIndexByProbability({1, 1}), 0);
  EXPECT_EQ(AppUtils::GetIndexByProbability({1, 1}), 1);  // r = total: the last index
  Random::ClearScript();
  // When all weights are zero no entry is ever passed, so the last index comes back; only an empty
  // list gives -1.
  EXPECT_EQ(AppUtils::GetIndexByProbability({0, 0, 0}), 2);
  EXPECT_EQ(AppUtils::GetIndexByProbability({}), -1);
}

TEST_F(AppUtilsTest, RandomHelpers) {
  // Both bounds are inclusive, so equal bounds are allowed.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(AppUtils::GetRandomInt(3, 3), 3);
  // The comparison is strict: a draw of exactly 50 fails a 50 percent chance.
  Random::Script({50.0, 49.99});
  EXPECT_FALSE(AppUtils::RandomByPercent(50));
  EXPECT_TRUE(AppUtils::RandomByPercent(50));
  EXPECT_EQ(AppUtils::GetCurrentTimeMilliseconds(), engine::Time::UtcNowMillis());
  EXPECT_GE(AppUtils::GetCurrentTimeMilliseconds(), 1767225600000);
}

TEST_F(AppUtilsTest, RemoveAllChildrenDestroysAtTheEndOfTheFrame) {
  auto* parent = engine::GameObject::Create("parent");
  engine::GameObject::Create("a", &parent->transform());
  engine::GameObject::Create("b", &parent->transform());
  AppUtils::RemoveAllChildren(parent->transform());
  // Destruction waits for the end of the frame, so code that clears and refills a parent in one
  // frame still counts the old children.
  EXPECT_EQ(parent->transform().childCount(), 2);
  world.Step();
  EXPECT_EQ(parent->transform().childCount(), 0);
}

}  // namespace
