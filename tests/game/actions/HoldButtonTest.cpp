// The hold-to-confirm button, pressed through the pointer event path on the simulated clock
// (frames of 1/60 s; a press is handled at the start of the frame that follows it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/UiFixture.h"
#include "game/common/UIMyButton.h"
#include "game/logic/character/player/BtnLoadingProgress.h"

namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::Vector2;

// The panel is built at this point and the button at the panel's centre, so the same constant
// places the button and aims the pointer; changing it moves both together.
const Vector2 kAt{400, 300};

// Builds a button with a fill image and drives it through the real event path, one finger at a
// time. Press and Release each queue a pointer event and run one frame, so a hold is already one
// frame old when Press returns, and the tests' step counts are one short of the time they name.
// The three callbacks only count, and the fill is read from the component itself.
class HoldButtonTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    GameObject* root = engine::Instantiate([&](engine::Transform* parent) {
      GameObject* canvas = ui_test::MakeCanvas("Canvas");
      if (parent) canvas->transform().SetParent(parent);
      panel = ui_test::MakeWidget("Panel", &canvas->transform(), kAt, {300, 200});
      // Children sit at their parent's centre.
      const Vector2 centred{640, 360};
      GameObject* go = ui_test::MakeWidget("BtnSell", &panel->transform(), centred, {200, 80});
      go->AddComponent<engine::Image>();
      go->AddComponent<engine::Button>();
      pointer = go->AddComponent<UIMyButton>();
      hold = go->AddComponent<BtnLoadingProgress>();
      engine::Image* fill = ui_test::MakeImage("Fill", &go->transform(), centred, {200, 80});
      fill->type = engine::ImageType::Filled;
      // The fill covers the button's whole 200 by 80, so it is kept out of the pointer hit test
      // and the button's own image takes the press.
      fill->raycastTarget = false;
      hold->imgFill = fill;
      hold->viewFill = &fill->gameObject();
      hold->btnClick = pointer;
      return canvas;
    });
    ASSERT_NE(root, nullptr);
    // The counts outlive the fixture: the world, destroyed after it, disables the button, which
    // cancels the hold and calls back.
    hold->SetOnClick([c = counts] { ++c->starts; }, [c = counts] { ++c->completes; }, [c = counts] { ++c->cancels; });
    world.Step();
  }

  void Press() {
    EventSystem::PointerDown(0, kAt);
    world.Step();
  }
  void Release() {
    EventSystem::PointerUp(0, kAt);
    world.Step();
  }
  float Fill() const { return hold->imgFill->fillAmount(); }
  bool FillShown() const { return hold->viewFill->activeSelf(); }

  GameObject* panel = nullptr;
  UIMyButton* pointer = nullptr;
  BtnLoadingProgress* hold = nullptr;
  struct Counts {
    int starts = 0, completes = 0, cancels = 0;
  };
  std::shared_ptr<Counts> counts = std::make_shared<Counts>();
  // These references bind to the block that counts points to. Members initialise in declaration
  // order, so counts has to stay declared above them, and pointing it at a new block later would
  // leave them on the old one.
  int& starts = counts->starts;
  int& completes = counts->completes;
  int& cancels = counts->cancels;
};

TEST_F(HoldButtonTest, FillIsHiddenUntilPressedAndDrainsLinearly) {
  EXPECT_FALSE(FillShown());
  Press();
  EXPECT_GT(starts, 0);
  EXPECT_TRUE(hold->isLoading);
  EXPECT_TRUE(FillShown());
  // Press ran 1 frame, so this makes 90 of the 180 frames of a 3 s hold, and the fill, which
  // starts full, is at 1 - 90/180 = 0.5.
  world.Step(89);  // 1.5 s since the press
  EXPECT_NEAR(Fill(), 0.5f, 0.01f);
  EXPECT_EQ(completes, 0);
}

TEST_F(HoldButtonTest, ReleaseAtTwoPointNineSecondsCancels) {
  Press();
  world.Step(173);  // 2.9 s held
  ASSERT_TRUE(hold->isLoading);
  Release();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(hold->isLoading);
  EXPECT_FALSE(FillShown());
  // Runs from 2.9 s to well past the 3 s mark, where a fill that was still alive would complete.
  world.Step(120);
  EXPECT_EQ(completes, 0) << "the killed fill never completes";
}

TEST_F(HoldButtonTest, HoldingThreeSecondsCompletesOnce) {
  Press();
  world.Step(178);
  EXPECT_EQ(completes, 0) << "2.983 s held";
  world.Step(1);  // 3.0 s
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(hold->isLoading);
  EXPECT_FALSE(FillShown());
  world.Step(120);
  Release();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(cancels, 0) << "a release after completion cancels nothing";
}

TEST_F(HoldButtonTest, NewPressRestartsTheFillFromFull) {
  Press();
  world.Step(119);  // 2 s
  Release();
  Press();
  // One frame of the new hold has run, so 179/180 remains; a fill resumed from the first hold
  // would be near 1/3.
  EXPECT_NEAR(Fill(), 1.f - 1.f / 180.f, 1e-3f);
  world.Step(120);  // 2 s since the new press: the first hold's time does not count
  EXPECT_EQ(completes, 0);
  world.Step(59);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(cancels, 1);
}

struct Interruption {
  const char* name;
  // The test body passes the protected members in, because lambdas outside the fixture cannot
  // reach them.
  std::function<void(HoldButtonTest&, GameObject& button, GameObject& panel, UIMyButton& pointer)> apply;
};

class HoldInterruptedTest : public HoldButtonTest, public testing::WithParamInterface<Interruption> {};

// The finger stays down throughout, so the cancel can come only from the interruption. The last
// 240 frames carry the clock past the moment the hold would have completed.
TEST_P(HoldInterruptedTest, RunsTheCancelAndNeverCompletes) {
  Press();
  world.Step(60);
  GetParam().apply(*this, hold->gameObject(), *panel, *pointer);
  world.Step();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(hold->isLoading);
  EXPECT_FALSE(FillShown());
  world.Step(240);
  EXPECT_EQ(completes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoldInterruptedTest,
    testing::Values(
        Interruption{"ButtonHidden", [](HoldButtonTest&, GameObject& b, GameObject&, UIMyButton&) { b.SetActive(false); }},
        Interruption{"ContainerHidden",
                     [](HoldButtonTest&, GameObject&, GameObject& panel, UIMyButton&) { panel.SetActive(false); }},
        Interruption{"PointerButtonDisabled",
                     [](HoldButtonTest&, GameObject&, GameObject&, UIMyButton& p) { p.SetEnable(false); }},
        Interruption{"PointerButtonOff", [](HoldButtonTest&, GameObject&, GameObject&, UIMyButton& p) { p.SetEnabled(false); }}),
    [](const testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

}  // namespace
