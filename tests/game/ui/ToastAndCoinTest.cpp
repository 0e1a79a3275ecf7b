/*
 * Checks the HUD parts that change over time: queued toasts, the coin label with its flying texts,
 * the HP bar's fallback position and the booster countdown, and at the end the balance shown at
 * start. The tests advance the scene frame by frame and compare what is visible at chosen moments.
 * Toasts are timed by a watcher component that logs label changes, because a sample taken between
 * frames could miss when a message appeared. Engine references turn false once their object is
 * destroyed, which is how removal is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "HudFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/ui/FlyText.h"
#include "game/logic/ui/ViewBoosterCountDown.h"
#include "game/logic/ui/ViewHPBar.h"

namespace hud_test {
namespace {

using engine::LogCapture;

// --- toasts ------------------------------------------------------------------------------

// Notes the scene time at which each message reaches the toast label.
class ToastWatch : public engine::Component {
 public:
  // Set by the test after the component has been added; LateUpdate does nothing while it is empty.
  engine::Ref<engine::Text> label;
  std::vector<std::pair<std::string, double>> shown;
  void LateUpdate() override {
    // Adds an entry when the text differs from the last one, so a message that stays for many
    // frames is logged once. Two equal messages in a row would also give one entry, so the tests
    // use different texts. The clock is the unscaled one, which keeps the times in real seconds
    // when the time scale changes.
    if (label && (shown.empty() || shown.back().first != label->text)) shown.emplace_back(label->text, engine::Time::unscaledTimeAsDouble());
  }
};

class ToastTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BuildHud();
    toasts = ToastManager::INSTANCE.get();
    ASSERT_TRUE(toasts);
    watch = toasts->gameObject().AddComponent<ToastWatch>();
    watch->label = toasts->toastText;
    // Lets the watcher log the label's initial text before t0 is taken, so the measured times
    // start from a settled scene.
    world.Step();
    t0 = engine::Time::unscaledTimeAsDouble();
  }
  // Seconds after t0 at which each message appeared.
  std::vector<std::pair<std::string, double>> Shown() const {
    std::vector<std::pair<std::string, double>> out;
    for (auto& [text, at] : watch->shown) {
      // Leaves out the empty text that the label holds before the first toast.
      if (!text.empty()) out.emplace_back(text, at - t0);
    }
    return out;
  }
  void ExpectShownAt(const std::vector<std::pair<std::string, double>>& expected) {
    auto got = Shown();
    // Stops the helper before the loop could index past the shorter list.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, expected[i].first);
      // One frame of lag per chained tween at most.
      EXPECT_NEAR(got[i].second, expected[i].second, 0.06) << got[i].first;
    }
  }
  void RunUntil(double secondsAfterT0) {
    while (engine::Time::unscaledTimeAsDouble() - t0 < secondsAfterT0) world.Step();
  }
  ToastManager* toasts = nullptr;
  ToastWatch* watch = nullptr;
  double t0 = 0;
};

TEST_F(ToastTest, ThreeToastsAtOnceShowOneAfterAnother) {
  EXPECT_EQ(toasts->toastCanvasGroup->alpha, 0.f) << "invisible until the first toast";
  EXPECT_EQ(toasts->toastTransform->localScale(), engine::Vector3(0));
  // A duration of 0 stands for the default wait of 2 s. With the 0.3 s fade-out, each message
  // takes 2.3 s, so the next ones appear at 2.3 and 4.6.
  toasts->ShowToast("No Slot Avaiable!", 0);
  toasts->ShowToast("Not Enough Coin!", 0);
  toasts->ShowToast("Rebirth!", 0);
  RunUntil(1.0);
  EXPECT_FLOAT_EQ(toasts->toastCanvasGroup->alpha, 1.f);
  EXPECT_FLOAT_EQ(toasts->toastTransform->localScale().x, 1.f);
  // The third toast ends at 4.6 + 2.3 = 6.9 s, so by 7.5 s the queue has drained and the label has
  // faded.
  RunUntil(7.5);
  ExpectShownAt({{"No Slot Avaiable!", 0}, {"Not Enough Coin!", 2.3}, {"Rebirth!", 4.6}});
  EXPECT_FALSE(toasts->isShowing);
  EXPECT_TRUE(toasts->toastQueue.empty());
  EXPECT_EQ(toasts->toastCanvasGroup->alpha, 0.f);
  EXPECT_TRUE(toasts->toast->activeSelf()) << "stays active, invisible";
}

TEST_F(ToastTest, DurationIsTakenOnlyByTheCallThatStartsAChain) {
  toasts->ShowToast("a", 0);
  RunUntil(0.5);
  // The 5 is ignored because the running chain keeps the duration it started with. If it counted,
  // "c" would appear at 7.6 s instead of 4.6 s.
  toasts->ShowToast("b", 5);  // joins the running 2 s chain
  toasts->ShowToast("c", 0);
  // Past the chain's end at 6.9 s, so the next call starts a new chain instead of joining this
  // one.
  RunUntil(7.5);
  ExpectShownAt({{"a", 0}, {"b", 2.3}, {"c", 4.6}});

  // A new chain takes its own duration.
  double start = engine::Time::unscaledTimeAsDouble() - t0;
  toasts->ShowToast("d", 5);
  toasts->ShowToast("e", 0);
  RunUntil(start + 6);
  auto got = Shown();
  ASSERT_EQ(got.size(), 5u);
  // Entries 3 and 4 are "d" and "e": 5 s of waiting plus the 0.3 s fade-out gives 5.3 s.
  EXPECT_NEAR(got[4].second - got[3].second, 5.3, 0.06);
}

TEST_F(ToastTest, ARequestDuringTheFadeOutWaitsForIt) {
  toasts->ShowToast("first", 0);
  // The fade-out runs from 2.0 to 2.3 s, so this moment falls inside it.
  RunUntil(2.1);  // fading out
  EXPECT_TRUE(toasts->isShowing);
  toasts->ShowToast("second", 0);
  // The request is queued and the label keeps its text; replacing it now would show the new
  // message half faded.
  EXPECT_EQ(toasts->toastText->text, "first");
  RunUntil(3.0);
  ExpectShownAt({{"first", 0}, {"second", 2.3}});
}

TEST_F(ToastTest, TheWaitIgnoresTheTimeScaleAndTheFadesFollowIt) {
  // At half speed the 0.3 s fade-out takes 0.6 s of real time, so the second toast comes at 2 +
  // 0.6 = 2.6 s. If the wait were scaled as well, it would come at 4.6 s.
  engine::Time::SetTimeScale(0.5f);
  toasts->ShowToast("slow motion", 0);
  toasts->ShowToast("next", 0);
  RunUntil(3.5);
  // Restores the engine-wide time scale before the results are checked.
  engine::Time::SetTimeScale(1.f);
  // 2 s of real time, then a 0.3 s fade-out of game time.
  ExpectShownAt({{"slow motion", 0}, {"next", 2.6}});
}

TEST_F(ToastTest, ASecondManagerRemovesItselfAndChangesNothing) {
  auto* other = engine::GameObject::Create("OtherToasts");
  auto* group = other->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.7f;
  auto* second = other->AddComponent<ToastManager>();
  second->toastCanvasGroup = group;
  // Taken while the object still exists; afterwards the reference can be tested, whereas the plain
  // pointer must not be used.
  engine::Ref<engine::GameObject> ref(other);
  world.Step();
  EXPECT_FALSE(ref) << "its own object is gone";
  EXPECT_EQ(ToastManager::INSTANCE.get(), toasts);
}

TEST_F(HudTest, ToastRegistrationPassesToTheNextSceneOnceTheOldOneIsGone) {
  engine::SceneManager::AddScene("Map", [] { HudBuilder::BuildGameHud(); });
  BuildHud();
  engine::Ref<ToastManager> first = ToastManager::INSTANCE;
  ASSERT_TRUE(first);
  // Index 0 is the "Map" scene registered above. Unlike the second manager in the test before, the
  // one created here has to stay, because its predecessor leaves with the old scene.
  engine::SceneManager::LoadScene(0);
  world.Step(2);
  EXPECT_FALSE(first);
  ASSERT_TRUE(ToastManager::INSTANCE) << "the new scene's manager took over";
  ToastManager::INSTANCE->ShowToast("Rebirth!", 0);
  EXPECT_EQ(ToastManager::INSTANCE->toastText->text, "Rebirth!");
}

// --- coin view ---------------------------------------------------------------------------

class CoinTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BuildHud();
    view = gui->viewCoin.get();
  }
  std::vector<engine::GameObject*> Flying() const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* c : view->flyTextParent->children()) {
      // A text that has finished may remain a child until the frame ends, so those already marked
      // for destruction are not counted.
      if (!c->gameObject().destroyRequested()) out.push_back(&c->gameObject());
    }
    return out;
  }
  ViewCoin* view = nullptr;
};

TEST_F(CoinTest, NoChangeShowsTheShortFormAndNoFlyingText) {
  // The arguments are the new balance and the change. The balance is shown in short form, and a
  // change of 0 creates no flying text.
  gui->UpdateViewCoin(1500, 0);
  world.Step();
  EXPECT_EQ(view->textTrophy->text, "1.5K");
  EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinTest, ALossFliesDown40AndFadesIn06SecondsThenIsRemoved) {
  gui->UpdateViewCoin(750, -250);
  EXPECT_EQ(view->textTrophy->text, "750");
  auto flying = Flying();
  ASSERT_EQ(flying.size(), 1u);
  engine::Ref<engine::GameObject> fly(flying[0]);
  EXPECT_TRUE(fly->GetComponent<FlyText>());
  auto* label = fly->GetComponentInChildren<engine::Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "-250");
  EXPECT_EQ(label->color.a, 1.f);
  // The text starts at the origin of its parent, so the positions below are distances travelled.
  EXPECT_EQ(fly->transform().localPosition(), engine::Vector3(0));
  world.StepSeconds(0.3);
  float y = fly->transform().localPosition().y;
  EXPECT_LT(y, -20.f) << "ease-out: past half way at half time";
  EXPECT_GT(y, -40.f);
  EXPECT_GT(label->color.a, 0.f);
  EXPECT_LT(label->color.a, 0.5f);
  // This brings the time to 0.55 s, just before the 0.6 s move ends, so the text must still exist.
  // The next 0.1 s goes past the end.
  world.StepSeconds(0.25);
  ASSERT_TRUE(fly);
  world.StepSeconds(0.1);
  EXPECT_FALSE(fly) << "removed when the move ends";
}

TEST_F(CoinTest, GainsAreWrittenInFullDigitsAndSeveralFlyAtOnce) {
  gui->UpdateViewCoin(5000, 1234);
  // Five frames are far less than the flight time, so the first text is still in the air and comes
  // before the second in child order.
  world.Step(5);
  // 5000 + 1229567 = 1234567: the balance is shortened to "1.23M", while the flying text keeps all
  // the digits of the change.
  gui->UpdateViewCoin(1234567, 1229567);
  auto flying = Flying();
  ASSERT_EQ(flying.size(), 2u);
  EXPECT_EQ(flying[0]->GetComponentInChildren<engine::Text>()->text, "+1234");
  EXPECT_EQ(flying[1]->GetComponentInChildren<engine::Text>()->text, "+1229567");
  EXPECT_EQ(view->textTrophy->text, "1.23M");
  world.StepSeconds(1);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinTest, FlyingTextsEndWithTheScene) {
  engine::SceneManager::AddScene("Home", [] {});
  gui->UpdateViewCoin(10, -5);
  size_t before = world.engine().scheduler().activeTweens();
  ASSERT_GT(before, 0u);
  engine::SceneManager::LoadScene(0);
  // Two frames are too short for the 0.6 s flight to end by itself, so the count can reach 0 only
  // if the tweens are stopped along with their objects. The new scene is empty and adds none of
  // its own.
  world.Step(2);
  EXPECT_EQ(world.engine().scheduler().activeTweens(), 0u);
}

// --- world label fallback ----------------------------------------------------------------

TEST_F(HudTest, HpBarFallsBackWhenItsSpotLeavesTheView) {
  auto* camGo = engine::GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<engine::Camera>();  // at the origin, looking along +Z
  const engine::Vector3 fallback(0, 3, 0);
  struct Row {
    const char* name;
    engine::Vector3 spot;
    bool check;
    engine::Vector3 changeToNewPos;
    bool fallsBack;  // else it sits at its spot
  };
  const Row rows[] = {
      {"in view", {0, 0, 10}, true, fallback, false},
      {"behind the camera", {0, 0, -10}, true, fallback, true},
      {"left of the view", {-100, 0, 10}, true, fallback, true},
      {"right of the view", {100, 0, 10}, true, fallback, true},
      {"above the view", {0, 100, 10}, true, fallback, true},
      {"below the view", {0, -100, 10}, true, fallback, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* owner = engine::GameObject::Create("Character");
    // The owner stands 2 below the spot, so the label's local position differs from its world
    // position. This matters because the spot is a world position, while the fallback is local to
    // the owner.
    owner->transform().SetPosition(r.spot + engine::Vector3(0, -2, 0));
    auto* labelGo = engine::GameObject::Create("HpBar", &owner->transform());
    labelGo->transform().SetPosition(r.spot);
    auto* bar = labelGo->AddComponent<ViewHPBar>();
    bar->checkViewInScreen = r.check;
    bar->changeToNewPos = r.changeToNewPos;
    world.Step();
    // The bar takes its world position from the first frame as its spot, so the label has to be
    // placed before that frame.
    EXPECT_EQ(bar->startPos, r.spot);
    // Moving the label to a place that is neither the spot nor the fallback means both outcomes
    // need a real move by the bar; a bar that did nothing would fail in each row.
    labelGo->transform().SetLocalPosition({7, 7, 7});  // displaced; the next frame decides
    world.Step();
    if (r.fallsBack)
      EXPECT_EQ(labelGo->transform().localPosition(), fallback);
    else
      EXPECT_EQ(labelGo->transform().position(), r.spot);
    engine::Destroy(owner);
    world.Step();
  }
  // The camera turning toward the spot brings the label back to it.
  auto* labelGo = engine::GameObject::Create("HpBar");
  labelGo->transform().SetPosition({0, 0, -10});
  auto* bar = labelGo->AddComponent<ViewHPBar>();
  bar->checkViewInScreen = true;
  bar->changeToNewPos = fallback;
  world.Step(2);
  EXPECT_EQ(labelGo->transform().localPosition(), fallback);
  // Half a turn about Y makes the camera look along -Z, straight at the spot, so the label leaves
  // the fallback without being touched.
  camGo->transform().SetRotation(engine::math::Euler(0, 180, 0));
  world.Step();
  EXPECT_EQ(labelGo->transform().position(), engine::Vector3(0, 0, -10));
}

TEST_F(HudTest, HpBarWithAZeroFallbackOrTheCheckOffNeverMoves) {
  auto* camGo = engine::GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<engine::Camera>();
  // Two ways to switch the behaviour off: a zero fallback with the check on, and a usable fallback
  // with the check off.
  for (auto [check, change] : {std::pair{true, engine::Vector3(0)}, std::pair{false, engine::Vector3(0, 3, 0)}}) {
    auto* labelGo = engine::GameObject::Create("HpBar");
    labelGo->transform().SetPosition({0, 0, -10});  // out of view
    auto* bar = labelGo->AddComponent<ViewHPBar>();
    bar->checkViewInScreen = check;
    bar->changeToNewPos = change;
    world.Step();
    // An active bar would pull the label to its spot or to the fallback; staying at (1, 2, 30) for
    // three frames shows that it does neither.
    labelGo->transform().SetPosition({1, 2, 30});  // in view, away from its spot
    world.Step(3);
    EXPECT_EQ(labelGo->transform().position(), engine::Vector3(1, 2, 30));
  }
}

// --- booster countdown -------------------------------------------------------------------

TEST_F(HudTest, BoosterCountDownDrainsLinearlyThenCallsBackAndHides) {
  auto* go = engine::GameObject::CreateWith<engine::RectTransform>("BoosterCountDown");
  auto* view = go->AddComponent<ViewBoosterCountDown>();
  view->textUpPercent = go->AddComponent<engine::Text>();
  auto* fillGo = engine::GameObject::CreateWith<engine::RectTransform>("Fill", &go->transform());
  view->imgFill = fillGo->AddComponent<engine::Image>();
  // Starts hidden, so the check after the call shows that starting the countdown activates the
  // object.
  go->SetActive(false);
  struct Row {
    float upPercent;
    const char* text;
  };
  // The second row reuses the same view after it has hidden itself. The percentage keeps a
  // fraction only when there is one: "+50%" but "+12.5%".
  for (Row r : {Row{50, "+50%"}, Row{12.5f, "+12.5%"}}) {
    SCOPED_TRACE(r.text);
    int done = 0;
    LogCapture log;
    // The callback captures a local of this pass by reference. That works because the pass steps
    // 4.05 s in all, beyond the 4 s countdown, so the call comes while the local still exists.
    view->StartCoundDown(r.upPercent, 4, [&] { ++done; });
    EXPECT_TRUE(log.Contains("StartCoundDown: 4"));
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(view->textUpPercent->text, r.text);
    EXPECT_EQ(view->imgFill->fillAmount(), 1.f);
    // The fill is the share of time left: after 1 of 4 s it is 0.75, and after 3 s it is 0.25.
    world.StepSeconds(1);
    EXPECT_NEAR(view->imgFill->fillAmount(), 0.75f, 0.01f);
    world.StepSeconds(2);
    EXPECT_NEAR(view->imgFill->fillAmount(), 0.25f, 0.01f);
    EXPECT_EQ(done, 0);
    world.StepSeconds(1.05);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(go->activeSelf());
  }
  // The callback is optional; without one the view still hides itself when the time is up.
  view->StartCoundDown(10, 0.5f);  // no callback
  world.StepSeconds(0.6);
  EXPECT_FALSE(go->activeSelf());
}

// --- GameGUI start ------------------------------------------------------------------------

TEST_F(HudTest, GameGuiShowsTheBalanceItFindsWhenItStarts) {
  // Saved before DataManager is created, so the balance starts at 2500 and not at the level's
  // coinStart of 100.
  AntiCheatPref::SetLong("coin", 2500);
  auto* dmGo = engine::Instantiate([](engine::Transform* p) {
    auto* go = engine::GameObject::Create("Managers", p);
    auto table = std::make_shared<RebirthConfigManager>();
    auto level = std::make_shared<RebirthConfig>();
    level->id = 0;
    level->coinStart = 100;
    table->listRebirth.push_back(level);
    go->AddComponent<DataManager>()->rebirthConfigManager = table;
    return go;
  });
  ASSERT_TRUE(dmGo);
  // The HUD is built after the manager and no coin update follows, so the label can only have
  // taken the balance at its own start.
  BuildHud();
  EXPECT_EQ(gui->viewCoin->textTrophy->text, "2.5K");
  EXPECT_EQ(gui->viewCoin->flyTextParent->childCount(), 0) << "a change of 0 flies nothing";
  // A change passed to DataManager reaches the label without a further call: 2500 - 500 is shown
  // as "2K".
  DataManager::INSTANCE->UpdateCoin(-500, false);
  EXPECT_EQ(gui->viewCoin->textTrophy->text, "2K");
}

}  // namespace
}  // namespace hud_test
