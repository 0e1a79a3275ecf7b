/*
 * Pins down when background tasks hand results to the main thread, and how random numbers and the
 * simulated clock behave. Workers run in real time while frames advance by Step calls, so a test
 * starts a task, steps the world, then looks at what the continuation wrote.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "engine/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

TEST_F(WorldTest, TaskContinuationRunsOnTheMainThreadInTheNextFrame) {
  // The worker writes this flag, so it is atomic; the two below are written by the main-thread
  // continuation, which runs inside Step.
  std::atomic<bool> onWorker{false};
  bool onMain = false;
  int result = 0;
  auto t = Task<int>::Run([&] {
    onWorker = !MainThread::IsMainThread();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return 42;
  });
  t.ContinueWith([](Task<int> prev) { return prev.Result() + 1; }).ContinueOnMainThread([&](Task<int> t2) {
    onMain = MainThread::IsMainThread();
    result = t2.Result();
  });
  world.Step(1);  // the frame that started the task does not wait for it
  world.Step(1);  // the next one does, deterministically
  EXPECT_TRUE(onWorker);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(result, 43);
}

TEST_F(WorldTest, TaskExceptionIsDeliveredToTheContinuation) {
  bool faulted = false;
  // The body only throws, so the return type is spelled out; it would otherwise be deduced as
  // void.
  Task<int>::Run([]() -> int { throw std::runtime_error("boom"); }).ContinueOnMainThread([&](Task<int> t) {
    faulted = t.IsFaulted();
  });
  world.Step(2);
  EXPECT_TRUE(faulted);
}

// A world whose result depends on tasks whose workers sleep random real times.
static std::vector<int> RunWithSleepyWorkers(unsigned sleepSeed) {
  testing_support::TestWorld w(7);
  // Sleeps come from their own generator, so another sleepSeed changes the timing but not the
  // values drawn from Random.
  std::mt19937 sleeps(sleepSeed);
  std::vector<int> order;
  for (int frame = 0; frame < 20; ++frame) {
    int ms = static_cast<int>(sleeps() % 15);
    int value = Random::Range(0, 1000);
    Task<int>::Run([ms, value] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return value;
    }).ContinueOnMainThread([&order](Task<int> t) { order.push_back(t.Result()); });
    w.Step(1);
  }
  // The last task starts just before the 20th step and is delivered a frame later, so the loop
  // alone would leave its result out.
  w.Step(2);
  return order;
}

TEST(Determinism, HeadlessResultsDoNotDependOnWorkerTiming) {
  auto a = RunWithSleepyWorkers(1);
  auto b = RunWithSleepyWorkers(2);
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a, b);
}

TEST_F(WorldTest, RandomRangesAndScript) {
  for (int i = 0; i < 2000; ++i) {
    // The integer range leaves out its upper bound, while the float range below may reach it.
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = Random::Range(2.f, 4.f);
    ASSERT_GE(f, 2.f);
    ASSERT_LE(f, 4.f);
    ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.f + 1e-6f);
    ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.f, 1e-4f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Scripted values are used up in call order: 2 answers the integer call, 0.25 the float call,
  // and none remain.
  Random::Script({2, 0.25});
  EXPECT_EQ(Random::Range(0, 10), 2);
  EXPECT_FLOAT_EQ(Random::Range(0.f, 1.f), 0.25f);
  EXPECT_EQ(Random::scriptRemaining(), 0u);
}

TEST(RandomSeed, SameSeedSameSequence) {
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<int> v;
    for (int i = 0; i < 10; ++i) v.push_back(Random::Range(0, 1000000));
    return v;
  };
  // Each draw reseeds first, so numbers used up by an earlier draw do not matter.
  EXPECT_EQ(draw(5), draw(5));
  EXPECT_NE(draw(5), draw(6));
  SystemRandom a(3), b(3);
  for (int i = 0; i < 10; ++i) {
    double x = a.NextDouble();
    EXPECT_EQ(x, b.NextDouble());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
}

TEST(WallClock, SimulatedClockStartsAtNewYear2026AndTimeZoneIsASetting) {
  testing_support::TestWorld w;
  EXPECT_EQ(Time::UtcNowSeconds(), 1767225600);
  w.StepSeconds(2);
  EXPECT_EQ(Time::UtcNowSeconds(), 1767225602);
  Time::SetTimeZone("Asia/Tokyo");
  EXPECT_EQ(Time::TimeZoneStandardName(), "Asia/Tokyo");
  EXPECT_EQ(Time::UtcOffsetSeconds(1767225600), 9 * 3600);
  Time::SetTimeZone("Europe/Paris");
  EXPECT_EQ(Time::UtcOffsetSeconds(1767225600), 3600);       // winter
  // 180 days after 1 January is 30 June, when Paris is two hours ahead.
  EXPECT_EQ(Time::UtcOffsetSeconds(1767225600 + 180 * 86400), 7200);  // summer
  Time::SetTimeZone("UTC");
}
