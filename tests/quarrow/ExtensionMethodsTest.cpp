/*
 * Checks delayed and repeated callbacks that run as routines on a component. The fixture's Rec
 * makes callbacks that log a tag and the time, and the tests step the world and compare that log.
 * An interval of zero runs its callbacks inside the call and returns no handle, while a positive
 * interval returns a handle that can be asked whether it runs or be disposed. Waits follow the
 * game clock unless the unscaled one is asked for, and a routine ends with its object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quarrow/ExtensionMethods.h"
#include "support/TestWorld.h"

using Quarrow::ExtensionMethods;

namespace {

// An empty component, needed because routines have to be started on one.
class Host : public engine::Component {};

class TimedActions : public testing_support::WorldTest {
 public:
  void SetUp() override {
    go = engine::GameObject::Create("host");
    host = go->AddComponent<Host>();
  }
  // The time scale is global, so a value left over from one test would change the waits of the
  // next.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // Records each run with the time it ran at (game or unscaled).
  std::function<void()> Rec(std::string tag, bool unscaled = false) {
    // The callback writes into the fixture's log through this, so it must not run after the
    // fixture is gone.
    return [this, tag, unscaled] {
      log.push_back({tag, unscaled ? engine::Time::unscaledTimeAsDouble() : engine::Time::timeAsDouble()});
    };
  }
  std::vector<std::string> Tags() const {
    std::vector<std::string> out;
    for (auto& e : log) out.push_back(e.tag);
    return out;
  }
  void ExpectTimes(const std::vector<double>& times) {
    // A failed ASSERT leaves only this helper, not the calling test. It stops the loop below from
    // reading past the end of the log.
    ASSERT_EQ(log.size(), times.size());
    // Callbacks run on frames rather than at exact times, so about 8 ms of difference is accepted.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(log[i].at, times[i], 1.0 / 120) << log[i].tag << " #" << i;
  }

  struct Entry {
    std::string tag;
    double at;
  };
  engine::GameObject* go = nullptr;
  Host* host = nullptr;
  std::vector<Entry> log;
};

// Calls whose whole effect happens inside the call.
TEST_F(TimedActions, ImmediateOutcomes) {
  // The smallest positive float. Waits of 7 such units still count as zero, while 9 units, used
  // further down, are scheduled.
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    const char* name;
    std::function<ExtensionMethods::Handle(TimedActions&)> call;
    std::vector<std::string> insideCall;
    bool handle;  // a handle comes back (to a routine that has already ended)
  };
  const Case cases[] = {
      {"delay 0", [](TimedActions& f) { return ExtensionMethods::Delay(f.host, 0, f.Rec("a")); }, {"a"}, false},
      {"delay -1", [](TimedActions& f) { return ExtensionMethods::Delay(f.host, -1, f.Rec("a")); }, {}, false},
      {"delay NaN",
       [](TimedActions& f) { return ExtensionMethods::Delay(f.host, std::nanf(""), f.Rec("a")); }, {}, false},
      {"delay under the zero threshold",
       [tiny](TimedActions& f) { return ExtensionMethods::Delay(f.host, 7 * tiny, f.Rec("a")); }, {"a"}, false},
      {"delay without action", [](TimedActions& f) { return ExtensionMethods::Delay(f.host, 1, nullptr); }, {}, false},
      {"count 3 every 0",
       [](TimedActions& f) { return ExtensionMethods::DoActionEveryTime(f.host, 0, 3, f.Rec("a"), f.Rec("done")); },
       {"a", "a", "a", "done"}, false},
      {"count 3 every -1",
       [](TimedActions& f) { return ExtensionMethods::DoActionEveryTime(f.host, -1, 3, f.Rec("a"), f.Rec("done")); },
       {}, false},
      {"count 1 every 1 with doOnStart",
       [](TimedActions& f) {
         // The run at the start is already the only one of the count, so the completion follows at
         // once. A routine was started for it, hence a handle that has already ended.
         return ExtensionMethods::DoActionEveryTime(f.host, 1, 1, f.Rec("a"), f.Rec("done"), true);
       },
       {"a", "done"}, true},
      {"count 0 every 1",
       [](TimedActions& f) { return ExtensionMethods::DoActionEveryTime(f.host, 1, 0, f.Rec("a"), f.Rec("done")); },
       {"done"}, true},
      {"count 0 every 1 with doOnStart",
       [](TimedActions& f) {
         // With a count of 0 the action does not run even when a run at the start is asked for;
         // only the completion does.
         return ExtensionMethods::DoActionEveryTime(f.host, 1, 0, f.Rec("a"), f.Rec("done"), true);
       },
       {"done"}, true},
      {"endless every 0",
       [](TimedActions& f) { return ExtensionMethods::DoActionEveryTime(f.host, 0, f.Rec("a"), f.Rec("done")); }, {},
       false},
      {"endless every 0 without completion",
       [](TimedActions& f) { return ExtensionMethods::DoActionEveryTime(f.host, 0, f.Rec("a"), true); }, {}, false},
      {"count 0 every 0", [](TimedActions& f) { return ExtensionMethods::DoActionEveryTime(f.host, 0, 0, f.Rec("a")); },
       {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto h = c.call(*this);
    EXPECT_EQ(Tags(), c.insideCall);
    ASSERT_EQ(h != nullptr, c.handle);
    if (h) {
      EXPECT_FALSE(h->running());
    }
    // Stepping on shows that no later run was left scheduled behind the outcome of the call.
    world.StepSeconds(3);
    EXPECT_EQ(Tags(), c.insideCall) << "ran again later";
  }
}

TEST_F(TimedActions, InactiveObjectGetsNothing) {
  go->SetActive(false);
  // Even a delay of 0, which otherwise runs inside the call, does nothing on an inactive object.
  EXPECT_EQ(ExtensionMethods::Delay(host, 0, Rec("a")), nullptr);
  EXPECT_EQ(ExtensionMethods::Delay(host, 1, Rec("a")), nullptr);
  EXPECT_EQ(ExtensionMethods::DoActionEveryTime(host, 0, 3, Rec("a"), Rec("done")), nullptr);
  EXPECT_EQ(ExtensionMethods::DoActionEveryTime(host, 1, 3, Rec("a"), Rec("done"), true), nullptr);
  go->SetActive(true);
  // Activating the object again must not bring the refused calls back.
  world.StepSeconds(4);
  EXPECT_TRUE(log.empty());
}

TEST_F(TimedActions, CallbacksRunInsideTheCallReachTheCaller) {
  auto boom = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(ExtensionMethods::Delay(host, 0, boom), std::runtime_error);
  EXPECT_THROW(ExtensionMethods::DoActionEveryTime(host, 0, 2, boom), std::runtime_error);
  // The interval is 1, but the run at the start happens inside the call, so its exception reaches
  // the caller too.
  EXPECT_THROW(ExtensionMethods::DoActionEveryTime(host, 1, 2, boom, true), std::runtime_error);
}

TEST_F(TimedActions, RepeatsOnTheGameClock) {
  struct Case {
    const char* name;
    int count;
    bool doOnStart;
    // The count includes a run at the start: 3 runs come at 1, 2, 3 or at 0, 1, 2. The completion
    // shares the time of the last run, without a further wait.
    std::vector<double> times;  // the completion is the last entry
  };
  const Case cases[] = {
      {"count 3", 3, false, {1, 2, 3, 3}},
      {"count 3 with doOnStart", 3, true, {0, 1, 2, 2}},
      {"count 2 with doOnStart", 2, true, {0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    double start = engine::Time::timeAsDouble();
    auto h = ExtensionMethods::DoActionEveryTime(host, 1, c.count, Rec("a"), Rec("done"), c.doOnStart);
    ASSERT_NE(h, nullptr);
    world.StepSeconds(5);
    std::vector<std::string> tags(c.times.size() - 1, "a");
    tags.push_back("done");
    EXPECT_EQ(Tags(), tags);
    // The game clock goes on from case to case, so the times are made relative to the start of
    // this one.
    for (auto& e : log) e.at -= start;
    ExpectTimes(c.times);
    EXPECT_FALSE(h->running());
  }
}

TEST_F(TimedActions, DelayWaitsItsTimeOnce) {
  auto h = ExtensionMethods::Delay(host, 1.5f, Rec("a"));
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->running());
  world.StepSeconds(1.4);
  EXPECT_TRUE(log.empty());
  world.StepSeconds(3);
  ExpectTimes({1.5});
  EXPECT_FALSE(h->running());
  h->Dispose();  // an ended routine: no effect
}

TEST_F(TimedActions, SmallestIntervalAboveTheZeroThresholdIsScheduled) {
  const float interval = 9 * std::numeric_limits<float>::denorm_min();
  ASSERT_FALSE(ExtensionMethods::CountsAsZero(interval));
  // The sign plays no part so close to zero: -7 units count as zero just as 7 do, and are not
  // treated as a negative wait.
  ASSERT_TRUE(ExtensionMethods::CountsAsZero(-7 * std::numeric_limits<float>::denorm_min()));
  auto h = ExtensionMethods::Delay(host, interval, Rec("a"));
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(log.empty());
  world.Step(1);
  EXPECT_EQ(Tags(), std::vector<std::string>{"a"});
  // As an interval with a count: the runs come one frame apart instead of inside the call.
  log.clear();
  ExtensionMethods::DoActionEveryTime(host, interval, 3, Rec("a"));
  EXPECT_TRUE(log.empty());
  world.Step(3);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimedActions, TimeScaleShortensOrHoldsGameTimeWaitsOnly) {
  engine::Time::SetTimeScale(2);
  // Both callbacks log unscaled time so that they can be compared. At scale 2 a game second passes
  // in half a real one, giving 0.5 and 1.0 for this line and 1.0 and 2.0 for the next, whose last
  // argument selects the unscaled clock.
  ExtensionMethods::DoActionEveryTime(host, 1, 2, Rec("game", true), nullptr);
  ExtensionMethods::DoActionEveryTime(host, 1, 2, Rec("real", true), nullptr, false, true);
  world.StepSeconds(2.5);
  ASSERT_EQ(Tags(), (std::vector<std::string>{"game", "game", "real", "real"}));
  ExpectTimes({0.5, 1.0, 1.0, 2.0});

  log.clear();
  engine::Time::SetTimeScale(0);
  double start = engine::Time::unscaledTimeAsDouble();
  // At scale 0 game time stands still, so this wait is held but not lost: the handle still runs,
  // and the callback comes once the scale is back at 1.
  auto held = ExtensionMethods::Delay(host, 0.5f, Rec("game", true));
  ExtensionMethods::Delay(host, 0.5f, Rec("real", true), true);
  world.StepSeconds(3);
  ASSERT_EQ(Tags(), std::vector<std::string>{"real"});
  EXPECT_NEAR(log[0].at - start, 0.5, 1.0 / 120);
  EXPECT_TRUE(held->running());
  engine::Time::SetTimeScale(1);
  world.StepSeconds(1);
  EXPECT_EQ(Tags(), (std::vector<std::string>{"real", "game"}));
}

TEST_F(TimedActions, DisposeStopsBeforeTheNextRun) {
  auto once = ExtensionMethods::Delay(host, 1, Rec("once"));
  auto endless = ExtensionMethods::DoActionEveryTime(host, 0.5f, Rec("tick"), Rec("done"));
  auto counted = ExtensionMethods::DoActionEveryTime(host, 1, 3, Rec("counted"), Rec("counted done"));
  once->Dispose();
  // Stops just after the runs at 2.0 and before the tick due at 2.5 and the counted run due at
  // 3.0. Neither completion may appear in the log, since disposing does not complete a routine.
  world.StepSeconds(2.1);
  endless->Dispose();
  counted->Dispose();
  EXPECT_FALSE(endless->running());
  world.StepSeconds(5);
  // 0.5 1.0 1.5 2.0 for the ticks, 1.0 2.0 for the counted runs, in start order within a frame.
  EXPECT_EQ(Tags(), (std::vector<std::string>{"tick", "tick", "counted", "tick", "tick", "counted"}));
}

TEST_F(TimedActions, EndWithTheirObjectAndStayEnded) {
  auto h = ExtensionMethods::DoActionEveryTime(host, 1, 5, Rec("a"), Rec("done"));
  world.StepSeconds(1.5);
  // Deactivation ends the routine for good. Only the run at 1 s is logged, and activating the
  // object again does not resume the count.
  go->SetActive(false);
  world.StepSeconds(1);
  go->SetActive(true);
  world.StepSeconds(5);
  EXPECT_EQ(Tags(), std::vector<std::string>{"a"});
  EXPECT_FALSE(h->running());

  auto* other = engine::GameObject::Create("other");
  auto* otherHost = other->AddComponent<Host>();
  auto d = ExtensionMethods::Delay(otherHost, 1, Rec("gone"));
  engine::Destroy(other);
  world.StepSeconds(2);
  // The handle may outlive the component it was started on.
  d->Dispose();  // its component is gone: nothing to stop, no crash
  EXPECT_EQ(Tags(), std::vector<std::string>{"a"});
}

}  // namespace
