/*
 * Pins the exact results of the static helpers in Utils, from random picks and Gaussian draws to
 * short number texts, byte order and coroutine waits. Random results are made exact in two ways:
 * engine::Random::Script feeds the shared source, and a ScriptedRandom can be handed to
 * RandomGaussian as its generator. Cases built on UtilsTest run in a test world, and its TearDown
 * puts the shared culture and random script back. The two number tables are each run under a point
 * culture and a comma culture.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/text/NumberText.h"
#include "quarrow/Utils.h"
#include "support/TestWorld.h"

using Quarrow::Utils;

namespace {

// A generator whose draws are given by the test.
class ScriptedRandom : public engine::SystemRandom {
 public:
  // The base seed is arbitrary, because NextDouble is overridden and never asks the base for a
  // number.
  explicit ScriptedRandom(std::deque<double> draws) : engine::SystemRandom(0), draws_(std::move(draws)) {}
  double NextDouble() override {
    // front() and pop_front() need a non-empty deque, so a script must hold a draw for each one
    // the tested code takes. One Gaussian result uses two.
    double d = draws_.front();
    draws_.pop_front();
    return d;
  }
  size_t left() const { return draws_.size(); }

 private:
  std::deque<double> draws_;
};

enum class Suit { Hearts = 0, Spades = 1, Clubs = 2 };
// The pointer parameter is unnamed and unused: it only selects the overload by type, so no value
// of the enum is needed for the call.
constexpr auto EnumEntries(Suit*) {
  return std::array{engine::EnumEntry{"Hearts", Suit::Hearts}, engine::EnumEntry{"Spades", Suit::Spades},
                    engine::EnumEntry{"Clubs", Suit::Clubs}};
}

// Mixes a negative value with two names for 5, and lists Y between them, so sorted order and
// listing order differ.
enum class Signed : int { Z = 5, Y = -1, Also5 = 5 };
constexpr auto EnumEntries(Signed*) {
  return std::array{engine::EnumEntry{"Z", Signed::Z}, engine::EnumEntry{"Y", Signed::Y},
                    engine::EnumEntry{"Also5", Signed::Also5}};
}

enum class Empty {};
constexpr std::array<engine::EnumEntry<Empty>, 0> EnumEntries(Empty*) { return {}; }

class UtilsTest : public testing_support::WorldTest {
 protected:
  void TearDown() override {
    // Culture and random script are static and outlive a test case, so a comma culture or leftover
    // picks would otherwise reach the next case.
    engine::Culture::Reset();
    engine::Random::ClearScript();
  }
};

TEST(UtilsOutside, EdgesAreInsideAndEachSideIsTested) {
  // The box runs from (0,0) to (1,1). Four rows leave it by 0.01 on one side each, with the other
  // coordinate still within bounds, so losing one of the four comparisons fails a row.
  struct Case {
    engine::Vector2 p;
    bool outside;
  } cases[] = {
      {{1, 1}, false},     {{0, 0}, false},  {{0.5f, 0.5f}, false}, {{1.01f, 1}, true},
      {{0.5f, 1.01f}, true}, {{-0.01f, 0.5f}, true}, {{0.5f, -0.01f}, true}, {{5, -5}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(Utils::Outside(c.p, {0, 0}, {1, 1}), c.outside);
  }
}

TEST(UtilsIsNullOrEmpty, AbsentAndEmptyListsBothCount) {
  std::vector<int>* absent = nullptr;
  std::vector<int> empty;
  std::vector<int> one{1};
  EXPECT_TRUE(Utils::IsNullOrEmpty(absent));
  EXPECT_TRUE(Utils::IsNullOrEmpty(&empty));
  EXPECT_FALSE(Utils::IsNullOrEmpty(&one));
}

TEST_F(UtilsTest, GetRandomPicksByTheSharedSourceAndFailsOnEmpty) {
  std::vector<std::string> list{"a", "b", "c"};
  // Each scripted number is the index to pick: 2 gives "c", 0 gives "a" and 1 gives "b".
  engine::Random::Script({2, 0, 1});
  EXPECT_EQ(Utils::GetRandom(list), "c");
  EXPECT_EQ(Utils::GetRandom(list), "a");
  EXPECT_EQ(Utils::GetRandom(list), "b");

  // Unscripted, every pick is an element and each one turns up.
  std::set<std::string> seen;
  // A fair source misses a given element in 200 picks with probability (2/3)^200, about 6e-36, so
  // this does not fail by chance.
  for (int i = 0; i < 200; ++i) seen.insert(Utils::GetRandom(list));
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

  EXPECT_THROW(Utils::GetRandom(std::vector<int>{}), std::out_of_range);
}

TEST_F(UtilsTest, GetRandomOfAnEnumUsesTheDeclaredValuesInListingOrder) {
  engine::Random::Script({0, 1, 2});
  EXPECT_EQ(Utils::GetRandom<Suit>(), Suit::Hearts);
  EXPECT_EQ(Utils::GetRandom<Suit>(), Suit::Spades);
  EXPECT_EQ(Utils::GetRandom<Suit>(), Suit::Clubs);
  // Ascending unsigned order: 5 (twice, once per name), then -1.
  engine::Random::Script({0, 1, 2});
  // As an unsigned 32-bit number -1 is 4294967295, which puts Y last. Z and Also5 compare equal,
  // so the first two checks show only that 5 is picked twice.
  EXPECT_EQ(Utils::GetRandom<Signed>(), Signed::Z);
  EXPECT_EQ(Utils::GetRandom<Signed>(), Signed::Also5);
  EXPECT_EQ(Utils::GetRandom<Signed>(), Signed::Y);
  EXPECT_THROW(Utils::GetRandom<Empty>(), std::out_of_range);
}

TEST_F(UtilsTest, IntegerGaussianStaysBelowItsTop) {
  // 1 - 0.999999 = 1e-6 gives z = sqrt(-2 ln 1e-6) = 5.26; 1 - 0.75 = 0.25 gives sin(pi/2) = 1.
  ScriptedRandom high({0.999999, 0.75});
  // The centre is 5, and 5 + 5.26 * 1.0 = 10.26 lies above the range. The integer form excludes
  // its top, so the result is 9.
  EXPECT_EQ(Utils::RandomGaussian(0, 10, 1.0, &high), 9);
  // A sample outside the range is clamped, not drawn again: exactly one pair of draws is used.
  EXPECT_EQ(high.left(), 0u);
  // The same draws on the 64-bit form reach the top itself.
  ScriptedRandom high2({0.999999, 0.75});
  EXPECT_EQ(Utils::RandomGaussian(0.0, 10.0, 1.0, &high2), 10.0);
  // sin(3pi/2) = -1: clamped to the bottom.
  ScriptedRandom low({0.999999, 0.25});
  EXPECT_EQ(Utils::RandomGaussian(0, 10, 1.0, &low), 0);
  // z = sqrt(-2 ln 0.5) * sin(2pi * 0.125) = 1.1774 * 0.7071 = 0.8326; 5 + 0.8326 * 2 = 6.665.
  ScriptedRandom mid({0.5, 0.875});
  EXPECT_NEAR(Utils::RandomGaussian(0.0, 10.0, 2.0, &mid), 6.66511, 1e-5);
  ScriptedRandom mid2({0.5, 0.875});
  // The integer form drops the fraction of 6.665; rounding would give 7.
  EXPECT_EQ(Utils::RandomGaussian(0, 10, 2.0, &mid2), 6);
}

TEST_F(UtilsTest, GaussianWithoutSpreadOrWidth) {
  for (int i = 0; i < 20; ++i) {
    // With no spread the result is the centre, (0 + 10) / 2 = 5, whatever is drawn. The draws are
    // unscripted here, hence the repeats.
    EXPECT_EQ(Utils::RandomGaussian(0.0, 10.0, 0.0), 5.0);
    EXPECT_EQ(Utils::RandomGaussian(0, 10, 0), 5);
    // With both ends at 5 the rule of staying one below the top wins over the bottom, so the
    // result is 4, outside the range.
    EXPECT_EQ(Utils::RandomGaussian(5, 5), 4);
  }
  EXPECT_THROW(Utils::RandomGaussian(3.0, 1.0), std::invalid_argument);
  EXPECT_THROW(Utils::RandomGaussian(3, 1), std::invalid_argument);
}

TEST_F(UtilsTest, GaussianWithoutGeneratorFollowsTheSharedSeed) {
  auto run = [](uint64_t seed) {
    // Seeding inside run gives a and b the same starting state, so equal lists prove that the
    // draws come from the shared source alone.
    engine::Random::InitState(seed);
    std::vector<double> out;
    for (int i = 0; i < 5; ++i) out.push_back(Utils::RandomGaussian(0.0, 100.0, 20.0));
    return out;
  };
  std::vector<double> a = run(42), b = run(42), c = run(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  for (double v : a) {
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 100.0);
  }
}

TEST(UtilsResize, CutsPadsOrKeeps) {
  const std::vector<int> five{1, 2, 3, 4, 5};
  std::vector<int> list = five;
  Utils::Resize(list, 3, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  list = five;
  Utils::Resize(list, 7, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 9, 9}));
  EXPECT_GE(list.capacity(), 7u);
  list = five;
  Utils::Resize(list, 5, 9);
  EXPECT_EQ(list, five);
  std::vector<std::string> texts{"x"};
  // Without a fill argument the new places get a default-constructed element, here an empty
  // string.
  Utils::Resize(texts, 3);
  EXPECT_EQ(texts, (std::vector<std::string>{"x", "", ""}));
  EXPECT_THROW(Utils::Resize(list, -1), std::invalid_argument);
  // The refused size leaves the list untouched, still as the previous resize left it.
  EXPECT_EQ(list, five);
}

TEST(UtilsAngles, Clamp0360) {
  // Results lie in [0, 360), so 360 and -360 both become 0. Negative angles are raised by whole
  // turns: -725 + 3 * 360 = 355.
  struct Case {
    float in, out;
  } cases[] = {{-10, 350}, {360, 0}, {720.5f, 0.5f}, {0, 0}, {90, 90}, {-360, 0}, {-725, 355}, {359.5f, 359.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Utils::Clamp0360(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(Utils::Clamp0360(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(Utils::Clamp0360(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(Utils::Clamp0360(-std::numeric_limits<float>::infinity())));
  // Quotients beyond the 32-bit range: 1e12f is 999999995904, 144 past a whole turn.
  EXPECT_FLOAT_EQ(Utils::Clamp0360(1e12f), 144.f);
  // The remainder is -144 here, and one turn more gives 216.
  EXPECT_FLOAT_EQ(Utils::Clamp0360(-1e12f), 216.f);
  // Neighbouring floats of this size are far more than a turn apart, so only the range is checked
  // and not a particular angle.
  float big = Utils::Clamp0360(3e38f);
  EXPECT_GE(big, 0.f);
  EXPECT_LT(big, 360.f);
}

TEST(UtilsAngles, RotateVector2CounterClockwise) {
  engine::Vector2 r = Utils::RotateVector2({1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  r = Utils::RotateVector2({0, 2}, 90);
  EXPECT_NEAR(r.x, -2, 1e-6);
  EXPECT_NEAR(r.y, 0, 1e-6);
  // (1,1) points at 45 degrees with length sqrt(2), so turning it back by 45 lays it on the x
  // axis.
  r = Utils::RotateVector2({1, 1}, -45);
  EXPECT_NEAR(r.x, std::sqrt(2.f), 1e-6);
  EXPECT_NEAR(r.y, 0, 1e-6);
}

struct KmbCase {
  int64_t number;
  const char* text;
};
// Digits are cut, not rounded, so 10,999 gives 10K. A unit can keep four digits, as in 9999K, yet
// 9,999,999,999 is already 9B. INT64_MIN has no positive counterpart in 64 bits, so its row guards
// the handling of the sign.
const KmbCase kKmb[] = {
    {9'999, "9999"},         {10'000, "10K"},         {10'999, "10K"}, {9'999'999, "9999K"},
    {10'000'000, "10M"},     {-25'000, "-25K"},       {9'999'999'999, "9B"}, {10'000'000'000, "10B"},
    {0, "0"},                {-9'999, "-9999"},       {25'000'000'000'000, "25T"},
    {INT64_MIN, "-9223372T"}, {INT64_MAX, "9223372T"},
};

struct DotCase {
  float n;
  const char* point;
  const char* comma;
};
// Negative, NaN and infinite inputs all show as 0. Others are rounded to at most two decimals
// without trailing zeros. The unit is chosen before rounding: 999,999 is 999.999 thousands, which
// rounds to 1000K and does not move on to 1M.
const DotCase kDot[] = {
    {-5, "0", "0"},
    {0, "0", "0"},
    {0.004f, "0", "0"},
    {0.5f, "0.5", "0,5"},
    {999, "999", "999"},
    {1'000, "1K", "1K"},
    {1'500, "1.5K", "1,5K"},
    {999'999, "1000K", "1000K"},
    {1'234'567, "1.23M", "1,23M"},
    {123'456'789'012.f, "123.46B", "123,46B"},
    {1e30f, "1000EE", "1000EE"},
    {std::numeric_limits<float>::quiet_NaN(), "0", "0"},
    {std::numeric_limits<float>::infinity(), "0", "0"},
};

TEST_F(UtilsTest, ShortNumbersUnderAPointCulture) {
  for (const auto& c : kKmb) EXPECT_EQ(Utils::NumberToKMB(c.number), c.text) << c.number;
  for (const auto& c : kDot) EXPECT_EQ(Utils::NumberToKMBWithDot(c.n), c.point) << c.n;
}

TEST_F(UtilsTest, ShortNumbersUnderACommaCulture) {
  engine::Culture::SetCurrent({",", ".", "-"});
  for (const auto& c : kKmb) EXPECT_EQ(Utils::NumberToKMB(c.number), c.text) << c.number;
  for (const auto& c : kDot) EXPECT_EQ(Utils::NumberToKMBWithDot(c.n), c.comma) << c.n;
  // The minus sign is the culture's too.
  engine::Culture::SetCurrent({",", ".", "\xE2\x88\x92"});
  // The literal is split because a hex escape swallows every hex digit that follows it, and would
  // take the 25 as well.
  EXPECT_EQ(Utils::NumberToKMB(-25'000), "\xE2\x88\x92" "25K");
  EXPECT_EQ(Utils::NumberToKMB(-7), "\xE2\x88\x92" "7");
}

TEST(UtilsBytes, BigEndianBytesAndTheReversingRead) {
  EXPECT_EQ(Utils::GetBytes(1), (std::vector<uint8_t>{0, 0, 0, 1}));
  EXPECT_EQ(Utils::GetBytes(-2), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(Utils::GetBytes(0x12345678), (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78}));

  std::vector<uint8_t> bytes{0, 0, 1, 0};
  // GetInt reverses the caller's buffer in place, so a second read of these bytes would give 65536
  // instead of 256.
  EXPECT_EQ(Utils::GetInt(bytes), 256);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 0, 0}));

  for (int32_t i : {0, 1, -1, 256, INT32_MIN, INT32_MAX, 0x12345678})
    EXPECT_EQ(Utils::GetInt(Utils::GetBytes(i)), i) << i;

  // A longer array decodes its last four bytes, most significant first.
  std::vector<uint8_t> six{9, 9, 0, 0, 1, 2};
  EXPECT_EQ(Utils::GetInt(six), 0x0102);
  // The whole array is reversed, not just the four bytes that were decoded.
  EXPECT_EQ(six, (std::vector<uint8_t>{2, 1, 0, 0, 9, 9}));

  std::vector<uint8_t> three{1, 2, 3};
  EXPECT_THROW(Utils::GetInt(three), std::invalid_argument);
  // The length is checked before the reversal, so a refused buffer keeps its order.
  EXPECT_EQ(three, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_THROW(Utils::GetInt(std::span<uint8_t>()), std::invalid_argument);
}

class Runner : public engine::Component {};

TEST_F(UtilsTest, WaitAllStartsEveryRoutineAtOnceAndResumesWhenTheLastEnds) {
  auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
  std::vector<std::string> log;
  // By-value parameters are copied into the coroutine frame and stay valid across the wait. The
  // reference to log lives in the closure, so job must outlive its routines.
  auto job = [&log](std::string name, float seconds) -> engine::Routine {
    log.push_back(name + " start");
    co_await engine::WaitForSeconds(seconds);
    log.push_back(name + " end");
  };
  bool resumed = false;
  auto waiter = [&]() -> engine::Routine {
    // The slow job comes first, so waiting only for the last one listed would resume after 0.1 s
    // and fail the check at 0.3 s.
    co_await Utils::WaitAll(*runner, job("slow", 0.5f), job("fast", 0.1f));
    resumed = true;
  };
  runner->StartCoroutine(waiter());
  // Both start lines are there before the world has stepped, so neither job waits for the other.
  EXPECT_EQ(log, (std::vector<std::string>{"slow start", "fast start"}));
  world.StepSeconds(0.3);
  EXPECT_EQ(log.back(), "fast end");
  EXPECT_FALSE(resumed);
  world.StepSeconds(0.3);
  EXPECT_EQ(log.back(), "slow end");
  EXPECT_TRUE(resumed);
}

TEST_F(UtilsTest, DestroyAllChildrenTakesOnlyTheDirectChildrensObjects) {
  auto* parent = engine::GameObject::Create("parent");
  // A Ref tests false once its object is destroyed, which lets the checks below ask about objects
  // that are gone.
  std::vector<engine::Ref<engine::GameObject>> kids;
  for (const char* n : {"a", "b", "c"}) kids.emplace_back(engine::GameObject::Create(n, &parent->transform()));
  engine::Ref<engine::GameObject> grandchild(engine::GameObject::Create("deep", &kids[0]->transform()));
  engine::Ref<engine::GameObject> keep(parent);
  Utils::DestroyAllChildren(parent->transform());
  world.Step();
  EXPECT_TRUE(keep);
  EXPECT_EQ(parent->transform().childCount(), 0);
  for (auto& k : kids) EXPECT_FALSE(k);
  // The grandchild goes because its own parent "a" was destroyed.
  EXPECT_FALSE(grandchild);
}

}  // namespace
