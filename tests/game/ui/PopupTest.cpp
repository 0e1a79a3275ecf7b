/*
 * Drives the HUD's popups through real taps and simulated time: opening, closing, the ad request
 * on close, the confirmation's answers, the rating prompt and the settings switches. Most tests
 * open a popup, wait out its scale-in, tap a button, wait again and then compare visibility, saved
 * values and the ad count. The waits matter, because a popup stays active until its closing
 * animation ends. Saved values and configuration are global, so tests that loop over rows reset
 * what an earlier row changed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "HudFixture.h"
#include "engine/io/PlayerPrefs.h"
#include "game/logic/ui/ViewConfirm.h"
#include "game/logic/ui/ViewRating.h"
#include "game/logic/ui/ViewSetting.h"

namespace hud_test {
namespace {

using engine::LogCapture;

// Reads the object's real activity, not isShowing. The two differ during the closing animation,
// when isShowing is already false.
bool Visible(const PopupBase& p) { return p.gameObject().activeInHierarchy(); }

// Builds the whole HUD for each test and keeps plain pointers to three of its popups, which stay
// valid as long as the HUD does.
class PopupTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BuildHud();
    confirm = gui->viewConfirm.get();
    setting = gui->viewSetting.get();
    rating = gui->viewRating.get();
    // A missing popup ends the setup here, so the tests can dereference the pointers unchecked.
    ASSERT_TRUE(confirm && setting && rating);
  }
  void Open(PopupBase& p) {
    p.ShowPopup();
    world.StepSeconds(0.4);  // the scale-in is over
  }
  ViewConfirm* confirm = nullptr;
  ViewSetting* setting = nullptr;
  ViewRating* rating = nullptr;
  std::vector<bool> answers;
};

// The panel grows from zero and has full size by 0.35 s. On hiding, the flag drops at once, but
// the object stays active at 0.2 s and is inactive by 0.35 s.
TEST_F(PopupTest, PopupsScaleInAndOutAndEndInactive) {
  EXPECT_FALSE(Visible(*confirm)) << "hidden until shown";
  confirm->ShowPopup("Do you want to sell this pet?", nullptr);
  EXPECT_TRUE(Visible(*confirm));
  EXPECT_TRUE(confirm->isShowing);
  EXPECT_EQ(confirm->textContent->text, "Do you want to sell this pet?");
  engine::Transform& panel = confirm->popup->transform();
  EXPECT_EQ(panel.localScale(), engine::Vector3(0));
  world.StepSeconds(0.15);
  EXPECT_GT(panel.localScale().x, 0.5f);
  world.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(panel.localScale().x, 1.f);

  confirm->HidePopup();
  EXPECT_FALSE(confirm->isShowing) << "cleared at once";
  world.StepSeconds(0.2);
  EXPECT_TRUE(Visible(*confirm)) << "still animating out";
  world.StepSeconds(0.15);
  EXPECT_FALSE(Visible(*confirm));
  EXPECT_FLOAT_EQ(panel.localScale().x, 0.f);
}

// The popup is shown again 0.1 s into its closing. The pending deactivation has to be dropped, and
// the full second of waiting would reveal one that still fires.
TEST_F(PopupTest, ReopenedDuringItsCloseAnimationStaysOpen) {
  Open(*setting);
  setting->HidePopup();
  world.StepSeconds(0.1);
  setting->ShowPopup();
  world.StepSeconds(1.0);
  EXPECT_TRUE(Visible(*setting));
  EXPECT_TRUE(setting->isShowing);
  EXPECT_FLOAT_EQ(setting->popup->transform().localScale().x, 1.f);
}

// Nine ways to close, each run with its placement blocked and then allowed. The blocked pass
// proves the placement's name, and the allowed pass proves that one close makes one request.
TEST_F(PopupTest, EveryClosePathRequestsOneInterstitialNamedAfterThePopup) {
  struct Row {
    const char* path;
    PopupBase* popup;
    std::string placement;
    // A function, so the button is looked up at the moment of the tap.
    std::function<engine::Button*()> button;
  };
  const std::vector<Row> rows = {
      {"confirm: close", confirm, "ClosePopup ViewConfirm", [&] { return confirm->btnClose.get(); }},
      {"confirm: yes", confirm, "ClosePopup ViewConfirm", [&] { return confirm->btnYes.get(); }},
      {"confirm: no", confirm, "ClosePopup ViewConfirm", [&] { return confirm->btnNo.get(); }},
      {"setting: close", setting, "ClosePopup ViewSetting", [&] { return setting->btnClose.get(); }},
      {"rating: close", rating, "ClosePopup ViewRating", [&] { return rating->btnClose.get(); }},
      {"rating: 4 stars", rating, "ClosePopup ViewRating", [&] { return rating->btn4Star.get(); }},
      {"rating: 5 stars", rating, "ClosePopup ViewRating", [&] { return rating->btn5Star.get(); }},
      {"rebirth: close", gui->viewRebirth.get(), "ClosePopup ViewRebirth",
       [&] { return gui->viewRebirth->btnClose.get(); }},
      {"skins: close", gui->viewCharacter.get(), "ClosePopup ViewCharacter",
       [&] { return gui->viewCharacter->btnClose.get(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    // With exactly this placement blocked nothing shows; unblocked, exactly one shows.
    for (bool blocked : {true, false}) {
      // Blocking the unrelated name "other" replaces the previous block, so this popup's placement
      // is allowed again.
      BlockOnly(blocked ? r.placement : "other");
      // The five-star row marks the map as rated, which would keep the rating popup from opening
      // on the next pass.
      AntiCheatPref::SetInt("rated", 0);
      Open(*r.popup);
      ASSERT_TRUE(Visible(*r.popup));
      int before = ads->interstitials;
      Tap(*r.button());
      world.StepSeconds(0.5);
      EXPECT_FALSE(Visible(*r.popup));
      EXPECT_EQ(ads->interstitials - before, blocked ? 0 : 1) << (blocked ? "blocked" : "unblocked");
    }
  }
}

// The callback runs once with true or false for the two answer buttons, and not at all for the
// close button. Callers must not wait for an answer that may never come.
TEST_F(PopupTest, ConfirmAnswersYesOrNoAndTheCloseButtonLeavesItUnanswered) {
  struct Row {
    const char* path;
    std::function<engine::Button*()> button;
    std::optional<bool> answer;
  };
  const Row rows[] = {{"yes", [&] { return confirm->btnYes.get(); }, true},
                      {"no", [&] { return confirm->btnNo.get(); }, false},
                      {"close", [&] { return confirm->btnClose.get(); }, std::nullopt}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    // Lives for one row only; the next ShowPopup replaces the callback that refers to it before
    // another button is tapped.
    std::vector<bool> got;
    confirm->ShowPopup("Sell?", [&](bool yes) { got.push_back(yes); });
    world.StepSeconds(0.4);
    Tap(*r.button());
    world.StepSeconds(0.4);
    if (r.answer)
      EXPECT_EQ(got, std::vector<bool>{*r.answer});
    else
      EXPECT_TRUE(got.empty());
  }
  // A new question replaces the old callback.
  int first = 0, second = 0;
  confirm->ShowPopup("A?", [&](bool) { ++first; });
  // Asked while the first question is still open, with no hiding in between.
  confirm->ShowPopup("B?", [&](bool) { ++second; });
  world.StepSeconds(0.4);
  Tap(*confirm->btnYes);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// A popup without a panel has nothing to animate. Showing it leaves isShowing false, and hiding it
// requests no ad even after 30 frames.
TEST_F(HudTest, PopupWithoutPanelOnlyLogs) {
  auto* go = engine::GameObject::Create("ViewBare");
  auto* p = go->AddComponent<PopupBase>();
  LogCapture log;
  p->ShowPopup();
  EXPECT_FALSE(p->isShowing);
  p->HidePopup();
  world.Step(30);
  EXPECT_TRUE(log.Contains("ShowPopup"));
  EXPECT_TRUE(log.Contains("HidePopup"));
  EXPECT_EQ(ads->interstitials, 0);
}

// --- rating ------------------------------------------------------------------------------

TEST_F(PopupTest, FiveStarsOpensTheStorePageAndStopsThePromptForThisMapOnly) {
  // A five-star tap does three things: it opens the store page, saves the rating and closes the
  // popup. The rating is stored under prefix plus key, here "garden_" and "rated".
  Open(*rating);
  ASSERT_TRUE(Visible(*rating));
  Tap(*rating->btn5Star);
  world.StepSeconds(0.4);
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.kelmora.petheist"});
  EXPECT_EQ(AntiCheatPref::GetInt("rated", 0), 1);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("garden_rated")) << "under the map's prefix";
  EXPECT_FALSE(Visible(*rating));

  rating->ShowPopup();
  world.StepSeconds(0.4);
  EXPECT_FALSE(Visible(*rating)) << "rated: never again";
  EXPECT_FALSE(rating->isShowing);

  // Under the new prefix no rating is stored, so the default of 0 applies and the prompt is
  // allowed.
  AntiCheatPref::prefix = "desert_";
  rating->ShowPopup();
  EXPECT_TRUE(Visible(*rating)) << "another map asks again";
}

// Neither button opens the store or writes the key, so the prompt remains due. Both run in one
// test because the first leaves nothing behind that affects the second.
TEST_F(PopupTest, FourStarsOrCloseLeaveThePromptToComeAgain) {
  for (engine::Button* button : {rating->btn4Star.get(), rating->btnClose.get()}) {
    Open(*rating);
    Tap(*button);
    world.StepSeconds(0.4);
    EXPECT_FALSE(Visible(*rating));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("garden_rated"));
    EXPECT_TRUE(rating->CheckNeedShowRating());
  }
  EXPECT_TRUE(opened.empty());
}

// The host may carry a port but nothing else. A path, a user part, a space, a colon without a
// number or a leading dash gives an empty string, which callers must treat as "no link".
TEST(StoreUrl, OnlyAPlainHostMakesALink) {
  struct Row {
    const char* host;
    const char* url;
  };
  const Row rows[] = {
      {"play.google.com", "https://play.google.com/store/apps/details?id=app.id"},
      {"store.example:8443", "https://store.example:8443/store/apps/details?id=app.id"},
      {"", ""},
      {"evil.example/phish?", ""},
      {"user@store.example", ""},
      {"javascript:alert(1)", ""},
      {"store example", ""},
      {"store.example:", ""},
      {"-store.example", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.host);
    EXPECT_EQ(ViewRating::StoreUrl(r.host, "app.id"), r.url);
  }
}

// The refused link leaves a warning, but the rating is saved regardless, so the player is not
// asked again on this map.
TEST_F(PopupTest, ABadHostSettingOpensNothingButStillRecordsTheRating) {
  rating->storeHost = "evil.example/x";
  Open(*rating);
  LogCapture log;
  Tap(*rating->btn5Star);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Contains("store host", engine::LogLevel::Warning));
  EXPECT_EQ(AntiCheatPref::GetInt("rated", 0), 1);
}

// The prompt needs rating to be enabled both at the start and when the wait ends, and the map not
// to be rated yet. Each row sets the configuration and the saved value before building the HUD, as
// the wait begins there.
TEST_F(HudTest, RatingPromptComesAfter120UnscaledSecondsWhileRatingIsEnabled) {
  struct Row {
    const char* name;
    bool enabledAtStart;
    bool switchedOffDuringWait;
    bool alreadyRated;
    bool shows;
  };
  const Row rows[] = {
      {"enabled", true, false, false, true},
      {"switched off during the wait", true, true, false, false},
      {"disabled at start", false, false, false, false},
      {"already rated", true, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testing_support::TestWorld fresh;  // a new game scene each row
    Orvane::RemoteConfig::CONFIG = std::make_shared<Orvane::RemoteConfig>();
    Orvane::RemoteConfig::CONFIG->enableRating = r.enabledAtStart;
    AntiCheatPref::SetInt("rated", r.alreadyRated ? 1 : 0);
    GameGUI* g = HudBuilder::BuildGameHud();
    engine::Time::SetTimeScale(0.f);  // the wait ignores the time scale
    // The steps add up to 100 + 19.9 = 119.9 s, just short of the limit, and the last 0.5 s takes
    // them to 120.4 s.
    fresh.StepSeconds(100);
    if (r.switchedOffDuringWait) {
      // Remote configuration replaces the record as a whole.
      auto next = std::make_shared<Orvane::RemoteConfig>();
      next->enableRating = false;
      // Swapped at 100 s, in the middle of the wait. Code that kept the old record from the start
      // would still show the prompt.
      Orvane::RemoteConfig::CONFIG = next;
    }
    fresh.StepSeconds(19.9);
    EXPECT_FALSE(g->viewRating->gameObject().activeSelf()) << "not before 120 s";
    fresh.StepSeconds(0.5);
    EXPECT_EQ(g->viewRating->gameObject().activeSelf(), r.shows);
    // The time scale is global and would otherwise stay at zero for the next row.
    engine::Time::SetTimeScale(1.f);
  }
}

// --- settings and the HUD buttons ---------------------------------------------------------

TEST_F(PopupTest, SettingsButtonOpensTheSwitchesWhichSaveAndTheHomeButtonLeaves) {
  engine::SceneManager::AddScene("Splash", [] {});
  engine::SceneManager::AddScene("Home", [] {});
  Tap(*gui->btnSetting);
  world.StepSeconds(0.4);
  ASSERT_TRUE(Visible(*setting));
  world.Step();  // the switches start
  struct Row {
    const char* button;
    bool* flag;
    const char* key;
  };
  const Row rows[] = {{"BtnSound", &Kelmora::SoundManager::onSound, "onSound"},
                      {"BtnMusic", &Kelmora::SoundManager::onMusic, "onMusic"},
                      {"BtnVibration", &Kelmora::SoundManager::onVibration, "onVibration"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    engine::GameObject* toggle = nullptr;
    // The switches are found by object name, so renaming one in the HUD builder breaks this
    // lookup.
    for (auto* b : setting->GetComponentsInChildren<engine::Button>()) {
      if (b->gameObject().name == r.button) toggle = &b->gameObject();
    }
    ASSERT_TRUE(toggle);
    engine::Transform* on = toggle->transform().Find("On");
    engine::Transform* off = toggle->transform().Find("Off");
    ASSERT_TRUE(on && off);
    EXPECT_TRUE(on->gameObject().activeSelf()) << "first run: on";
    EXPECT_FALSE(off->gameObject().activeSelf());
    Tap(*toggle->GetComponent<engine::Button>());
    EXPECT_FALSE(*r.flag);
    // The default passed here is the opposite of the expected value, so a key that was never
    // written fails the check. The keys carry no map prefix, so these settings are shared by all
    // maps.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(r.key, 1), 0);
    EXPECT_FALSE(on->gameObject().activeSelf());
    EXPECT_TRUE(off->gameObject().activeSelf());
    Tap(*toggle->GetComponent<engine::Button>());
    EXPECT_TRUE(*r.flag);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(r.key, 0), 1);
  }
  int before = ads->interstitials;
  Tap(*setting->btnHome);
  EXPECT_EQ(world.engine().activeScene().name(), "Home");
  // Leaving for the home scene goes past the popup's normal close, which is what requests the ad.
  EXPECT_EQ(ads->interstitials, before) << "leaving home is not a close";
}

// With no map there are no skins to list, so the skin popup has to hide both its unlock and equip
// buttons and must not fail on the empty list.
TEST_F(HudTest, RebirthAndSkinButtonsOpenTheirPopups) {
  BuildHud();
  ASSERT_TRUE(gui->btnRebirth->gameObject().activeInHierarchy());
  ASSERT_TRUE(gui->btnSkin->gameObject().activeInHierarchy());
  // Without a map behind them the popups open empty.
  Tap(*gui->btnRebirth);
  world.StepSeconds(0.4);
  EXPECT_TRUE(Visible(*gui->viewRebirth));
  EXPECT_EQ(gui->viewRebirth->gameObject().name, "ViewRebirth");
  gui->viewRebirth->HidePopup();
  world.StepSeconds(0.4);
  Tap(*gui->btnSkin);
  world.StepSeconds(0.4);
  EXPECT_TRUE(Visible(*gui->viewCharacter));
  EXPECT_EQ(gui->viewCharacter->gameObject().name, "ViewCharacter");
  EXPECT_TRUE(gui->viewCharacter->listItemCharacter.empty());
  EXPECT_FALSE(gui->viewCharacter->btnUnlock->gameObject().activeInHierarchy());
  EXPECT_FALSE(gui->viewCharacter->btnEquip->gameObject().activeInHierarchy());
}

TEST_F(HudTest, HudStaysOnScreenWhenTheWindowIsResized) {
  BuildHud();
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1280, 720}, Size{800, 600}, Size{1920, 1080}, Size{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    engine::Screen::SetSize(s.w, s.h);
    // One frame lets the layout follow the new size before corners are read.
    world.Step();
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             gui->btnSetting.get(), gui->viewCoin.get(), ToastManager::INSTANCE->toastTransform.get()}) {
      // Corners run from the bottom left through the top left to the top right, so k[0] and k[2]
      // bound the whole rectangle.
      engine::Vector3 k[4];
      static_cast<engine::RectTransform&>(c->transform()).GetWorldCorners(k);
      EXPECT_GE(k[0].x, 0);
      EXPECT_GE(k[0].y, 0);
      EXPECT_LE(k[2].x, s.w);
      EXPECT_LE(k[2].y, s.h);
    }
    // Corner widgets keep their margins, in units of the 1280x720 screen scaled to this one.
    const float scale = std::min(s.w / 1280.f, s.h / 720.f);
    engine::Vector3 k[4];
    static_cast<engine::RectTransform&>(gui->btnSetting->transform()).GetWorldCorners(k);
    // The smaller ratio sets the scale. At 800x600 it is min(0.625, 0.833) = 0.625, so the
    // button's right edge lies at 800 - 17.5 = 782.5 and its top at 600 - 15 = 585.
    EXPECT_NEAR(k[2].x, s.w - 28.f * scale, 1e-3f);
    EXPECT_NEAR(k[2].y, s.h - 24.f * scale, 1e-3f);
    static_cast<engine::RectTransform&>(gui->viewCoin->transform()).GetWorldCorners(k);
    EXPECT_NEAR(k[0].x, 24.f * scale, 1e-3f);
    EXPECT_NEAR(k[1].y, s.h - 24.f * scale, 1e-3f);
  }
  // The popup backdrop still covers the whole screen and blocks the HUD.
  gui->viewConfirm->ShowPopup("Sell?", nullptr);
  // The screen still has the last size of the loop, 720x1280, so the backdrop is checked in
  // portrait.
  world.StepSeconds(0.4);
  int shows = 0;
  gui->btnSetting->onClick.AddListener([&] { ++shows; });
  // The tap lands on the button's centre, but the open popup's backdrop lies above it and takes
  // the event, so the listener must not run.
  Tap(*gui->btnSetting);
  EXPECT_EQ(shows, 0);
}

}  // namespace
}  // namespace hud_test
