/*
 * Checks work that spans several frames: delayed calls, tweens and coroutines. A test starts one
 * of them, steps the world and looks at how far it has come, mostly to pin down which clock it
 * follows and what ends it early. Delayed calls and tweens return the same kind of handle, which
 * tells whether they are still active; routines have their own handle. Delayed calls go on while
 * their owner is inactive, whereas routines end as soon as an ancestor is deactivated.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {

struct Case {
  float timeScale;
  bool ignoreTimeScale;
  // -1 means that the call does not fire within the frames the test allows.
  int framesUntilFired;  // at 60 fps, for a 1 s delay
};

class DelayedCallScale : public WorldTest, public ::testing::WithParamInterface<Case> {};

// The flag is taken by reference because a callback sets it during Step; a copy would never
// change. Returns the number of frames stepped, counting from 1, or -1 when the limit runs out.
int FramesUntil(testing_support::TestWorld& world, const bool& flag, int limit) {
  for (int i = 1; i <= limit; ++i) {
    world.Step(1);
    if (flag) return i;
  }
  return -1;
}

}  // namespace

TEST_P(DelayedCallScale, FiresOnTheRightClock) {
  const Case c = GetParam();
  Time::SetTimeScale(c.timeScale);
  auto* owner = GameObject::Create("owner");
  bool fired = false;
  DelayedCall(owner, 1.f, [&] { fired = true; }, c.ignoreTimeScale);
  EXPECT_EQ(FramesUntil(world, fired, 200), c.framesUntilFired);
}

// On the scaled clock, scale 2 makes one second pass in 30 frames and scale 0 makes it never pass.
// With the scale ignored it is 60 frames throughout.
INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedCallScale,
                         ::testing::Values(Case{1, true, 60}, Case{0, true, 60}, Case{2, true, 60},
                                           Case{1, false, 60}, Case{2, false, 30}, Case{0, false, -1}));

TEST_F(WorldTest, DelayedCallRunsWhileOwnerInactiveAndDiesWithOwner) {
  auto* owner = GameObject::Create("owner");
  int fired = 0;
  DelayedCall(owner, 0.5f, [&] { ++fired; });
  owner->SetActive(false);
  world.StepSeconds(1);
  EXPECT_EQ(fired, 1);

  Tween t = DelayedCall(owner, 0.5f, [&] { ++fired; });
  EXPECT_TRUE(t.IsActive());
  // The destroy takes effect at the end of the frame, hence the step before the check. One frame
  // is far less than the 0.5 s delay, so the call cannot have fired first.
  Destroy(owner);
  world.Step(1);
  EXPECT_FALSE(t.IsActive());
  world.StepSeconds(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(WorldTest, KilledDelayedCallNeverFires) {
  bool fired = false;
  // With a null owner the call is tied to no object, so only Kill ends it early. Three frames are
  // 0.05 s, well short of the 0.2 s delay.
  Tween t = DelayedCall(nullptr, 0.2f, [&] { fired = true; });
  world.Step(3);
  t.Kill();
  world.StepSeconds(1);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(WorldTest, ScaleTweenEasesToItsEndAndCompletes) {
  auto* go = GameObject::Create("panel");
  go->transform().SetLocalScale(Vector3(0));
  bool done = false;
  Tween t = DOScale(go->transform(), 1.f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { done = true; });
  world.StepSeconds(0.25);
  float mid = go->transform().localScale().x;
  EXPECT_GT(mid, 0.5f);  // out-back is past halfway at half time
  // Brings the total to 0.55 s, past the 0.5 s duration. The curve overshoots on its way, but the
  // last value written is exactly the end value.
  world.StepSeconds(0.3);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(WorldTest, OutBackOvershootsAndInBackUndershoots) {
  float maxOut = 0, minIn = 0;
  for (int i = 1; i < 100; ++i) {
    maxOut = std::max(maxOut, Evaluate(Ease::OutBack, i / 100.f));
    minIn = std::min(minIn, Evaluate(Ease::InBack, i / 100.f));
  }
  EXPECT_GT(maxOut, 1.05f);
  EXPECT_LT(minIn, -0.05f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  // A tween without an ease of its own follows the OutQuad curve.
  EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), Evaluate(Ease::OutQuad, 0.5f));
}

TEST_F(WorldTest, KillWithAndWithoutCompleting) {
  auto* go = GameObject::Create("g");
  int completions = 0;
  DOScale(go->transform(), 2.f, 1.f).OnComplete([&] { ++completions; });
  world.Step(6);
  // Tweens are found by their target, and the result is the number killed. Passing false leaves
  // the scale where six frames brought it and skips OnComplete.
  EXPECT_EQ(DOKill(&go->transform(), false), 1);
  float frozen = go->transform().localScale().x;
  world.StepSeconds(2);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, frozen);

  DOScale(go->transform(), 3.f, 1.f).OnComplete([&] { ++completions; });
  world.Step(6);
  // Passing true first jumps to the end value 3 and runs OnComplete, so the count goes from 0 to
  // 1.
  EXPECT_EQ(DOKill(&go->transform(), true), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 3.f);
}

TEST_F(WorldTest, ScaledTweenFreezesAtTimeScaleZeroAndUnscaledOneDoesNot) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  DOLocalMove(a->transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear);
  DOLocalMove(b->transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.f);
  // Half of the way to 10 is 5. One frame moves the object by 10/60, about 0.17, so the tolerance
  // allows for being a frame off.
  EXPECT_NEAR(b->transform().localPosition().x, 5.f, 0.2f);
}

TEST_F(WorldTest, TweenRestartGoesBackToTheStart) {
  auto* go = GameObject::Create("g");
  int done = 0;
  Tween t = DOLocalMove(go->transform(), {4, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  world.StepSeconds(1);
  EXPECT_EQ(done, 1);
  go->transform().SetLocalPosition({0, 0, 0});
  // The handle still works after the tween has completed. From 0 to 4 in 0.5 s, the restarted
  // tween stands at 2 after 0.25 s, and it runs OnComplete a second time at its end.
  t.Restart();
  world.StepSeconds(0.25);
  EXPECT_NEAR(go->transform().localPosition().x, 2.f, 0.2f);
  world.StepSeconds(0.5);
  EXPECT_EQ(done, 2);
}

// --- routines -------------------------------------------------------------------------------

namespace {
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  // Passes through the different kinds of wait in turn and leaves a mark after each, so the last
  // entry in steps shows where the routine is suspended.
  Routine Waits() {
    steps.push_back("begin");
    co_await WaitForSeconds(1.f);
    steps.push_back("after 1s at " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("next frame " + std::to_string(Time::frameCount()));
    co_await WaitUntil([this] { return go; });
    steps.push_back("condition");
    // Awaiting another routine runs it to its end, its own waits included, before this one goes
    // on.
    co_await Child();
    steps.push_back("after child");
    co_await WaitForFixedUpdate{};
    steps.push_back(std::string("fixed ") + (Engine::Get().inFixedStep() ? "inside" : "outside"));
  }
  Routine Child() {
    steps.push_back("child");
    co_await WaitForSecondsRealtime(0.5f);
    steps.push_back("child done");
  }
  Routine Forever() {
    for (;;) {
      // Counted before the wait, so the first tick falls inside the StartCoroutine call.
      ++ticks;
      co_await WaitForSeconds(1.f);
    }
  }
  bool go = false;
  int ticks = 0;
};
}  // namespace

TEST_F(WorldTest, RoutineWaitsInOrder) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // Puts the frame count at 1 before the start, so one second, or 60 frames, later the routine
  // resumes in frame 61.
  world.Step(1);
  RoutineHandle h = r->StartCoroutine(r->Waits());
  EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));  // first step inside the start call
  EXPECT_TRUE(h.running());
  world.StepSeconds(1.0);
  ASSERT_EQ(r->steps.size(), 2u);
  EXPECT_EQ(r->steps[1], "after 1s at 61");
  world.Step(1);
  EXPECT_EQ(r->steps[2], "next frame 62");
  world.Step(5);
  EXPECT_EQ(r->steps.size(), 3u);
  r->go = true;
  world.Step(1);
  // The condition and the start of the child share one frame, because nothing between them waits.
  EXPECT_EQ(r->steps.back(), "child");
  // Scale zero also stops the fixed steps. The parent resumes after its child but then hangs on
  // WaitForFixedUpdate, which leaves "child done" as the entry before the last.
  Time::SetTimeScale(0);  // the child waits on real time
  world.StepSeconds(0.6);
  Time::SetTimeScale(1);
  EXPECT_EQ(r->steps[r->steps.size() - 2], "child done");
  // Three frames are 0.05 s, enough for at least one fixed step of 0.02 s to resume the routine.
  world.Step(3);
  EXPECT_EQ(r->steps.back(), "fixed inside");
  EXPECT_FALSE(h.running());
}

TEST_F(WorldTest, RoutineEndsWhenAncestorIsDeactivatedOrDestroyed) {
  auto* parent = GameObject::Create("parent");
  auto* r = GameObject::Create("child", &parent->transform())->AddComponent<Runner>();
  RoutineHandle h = r->StartCoroutine(r->Forever());
  world.StepSeconds(2.05);
  // Ticks fall at 0, 1 and 2 seconds; the extra 0.05 s gets safely past the third.
  EXPECT_EQ(r->ticks, 3);
  parent->SetActive(false);
  EXPECT_FALSE(h.running());
  // Reactivation does not bring the routine back: three more seconds leave the count at 3, and it
  // has to be started anew.
  parent->SetActive(true);
  world.StepSeconds(3);
  EXPECT_EQ(r->ticks, 3);

  h = r->StartCoroutine(r->Forever());
  EXPECT_TRUE(h.running());
  Destroy(parent);
  world.Step(1);
  EXPECT_FALSE(h.running());
}

TEST_F(WorldTest, RoutineCannotStartOnInactiveObjectAndStopsOnRequest) {
  LogCapture capture;
  auto* go = GameObject::Create("off");
  auto* r = go->AddComponent<Runner>();
  go->SetActive(false);
  // The start is refused: the body does not run at all, the handle is not running and a warning is
  // logged.
  RoutineHandle h = r->StartCoroutine(r->Forever());
  EXPECT_FALSE(h.running());
  EXPECT_EQ(r->ticks, 0);
  EXPECT_TRUE(capture.Contains("inactive", LogLevel::Warning));
  go->SetActive(true);
  h = r->StartCoroutine(r->Forever());
  r->StopCoroutine(h);
  world.StepSeconds(2);
  // The one tick comes from the start call itself; the routine was stopped before its first wait
  // ended.
  EXPECT_EQ(r->ticks, 1);
}

TEST_F(WorldTest, TweenAnimationRestartsFromItsStartPosition) {
  auto* go = GameObject::Create("badge");
  go->transform().SetLocalPosition({0, 0, 0});
  auto* anim = go->AddComponent<TweenAnimation>();
  // These fields are set after AddComponent has returned but before the first frame, and the
  // animation still uses them.
  anim->type = TweenAnimation::Type::LocalMove;
  anim->endValue = {0, 10, 0};
  anim->duration = 1;
  anim->ease = Ease::Linear;
  world.StepSeconds(0.5);
  EXPECT_NEAR(go->transform().localPosition().y, 5.f, 0.3f);
  anim->DORestart();  // back to 0, not from where it stands
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0.f);
  world.StepSeconds(0.25);
  // A quarter of the way from 0 to 10. Continuing from the old position of 5 would give a higher
  // value.
  EXPECT_NEAR(go->transform().localPosition().y, 2.5f, 0.3f);
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 10.f);
  EXPECT_FALSE(anim->isPlaying());
}

namespace {
class Holder : public Component {
 public:
  Routine WaitOn(std::shared_ptr<int> shared) {
    // The named condition lives in the routine's frame and holds its own reference across the
    // wait, in addition to the parameter's.
    auto ready = [shared] { return *shared > 0; };
    co_await WaitUntil(ready);
    // Read after the wait is over and before the second condition exists, so a copy left behind by
    // the wait would show up in the count.
    seenAfterWait = shared.use_count();
    auto busy = [shared] { return *shared < 2; };
    co_await WaitWhile(busy);
    done = true;
  }
  long seenAfterWait = 0;
  bool done = false;
};
}  // namespace

TEST_F(WorldTest, ConditionCapturingSharedStateKeepsItsReferencesRight) {
  auto* h = GameObject::Create("h")->AddComponent<Holder>();
  auto shared = std::make_shared<int>(0);
  h->StartCoroutine(h->WaitOn(shared));
  world.Step(3);
  // Still the initial value, because the routine has not got past its first wait.
  EXPECT_EQ(h->seenAfterWait, 0);
  *shared = 1;
  world.Step(1);
  // ours, the routine's parameter and the named condition; no copy released twice
  EXPECT_EQ(h->seenAfterWait, 3);
  EXPECT_FALSE(h->done);
  *shared = 2;
  world.Step(1);
  EXPECT_TRUE(h->done);
  world.Step(1);
  // Once the routine has finished, its parameter and both conditions are released and only the
  // test's own reference remains.
  EXPECT_EQ(shared.use_count(), 1);
}
