/*
 * Checks an image toggle, a frame rate label and the registration of inspector attributes. The
 * first two run inside a stepped test world: the toggle is driven by simulated taps, and the label
 * is read by running a GUI pass by hand. The attribute test needs no world and only queries the
 * type registry. Time scale and culture are shared static state, so the tests that change them
 * restore them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "quarrow/FPSCounter.h"
#include "quarrow/custom_editor/attribute/ButtonAttribute.h"
#include "quarrow/custom_editor/attribute/DisplayAsDateTimeAttribute.h"
#include "quarrow/custom_editor/attribute/DisplayAsStringAttribute.h"
#include "quarrow/custom_type/SwapImageToggle.h"
#include "support/Pointer.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::RectTransform;
using Quarrow::FPSCounter;
using Quarrow::SwapImageToggle;

namespace {

class Toggle : public testing_support::WorldTest {
 protected:
  // A 200x80 toggle in the middle of a screen canvas, with its designer values set before it is
  // created.
  SwapImageToggle* Make(bool isOn, bool withListener) {
    auto* canvas = GameObject::CreateWith<RectTransform>("canvas");
    canvas->AddComponent<engine::Canvas>();
    // Creation steps wait until EndBuild. The toggle therefore sees isOn and both image names when
    // it first picks a sprite, instead of the member defaults.
    world.engine().BeginBuild();
    auto* go = GameObject::CreateWith<RectTransform>("toggle", &canvas->transform());
    static_cast<RectTransform&>(go->transform()).SetSizeDelta({200, 80});
    image = go->AddComponent<engine::Image>();
    auto* toggle = go->AddComponent<SwapImageToggle>();
    toggle->isOn = isOn;
    toggle->onImage = "on";
    toggle->offImage = "off";
    // The listener captures the fixture and records each reported value in order.
    if (withListener) toggle->onValueChanged = [this](bool v) { calls.push_back(v); };
    world.engine().EndBuild();
    world.Step();
    return toggle;
  }
  engine::Image* image = nullptr;
  std::vector<bool> calls;
};

TEST_F(Toggle, EachClickFlipsSwapsAndReports) {
  auto* toggle = Make(true, true);
  EXPECT_EQ(image->sprite, "on");
  // Showing the first sprite is not a change, so it must not reach the listener.
  EXPECT_TRUE(calls.empty());
  testing_support::Tap(world, *toggle);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(image->sprite, "off");
  EXPECT_EQ(calls, (std::vector<bool>{false}));
  testing_support::Tap(world, *toggle);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_EQ(image->sprite, "on");
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

TEST_F(Toggle, StartsOffAndCodeChangesShowNothingUntilAClick) {
  auto* toggle = Make(false, false);
  EXPECT_EQ(image->sprite, "off");
  // isOn is a plain field, so writing it does not touch the sprite.
  toggle->isOn = true;
  world.Step();
  EXPECT_EQ(image->sprite, "off");
  testing_support::Tap(world, *toggle);  // no listener: flips silently
  // The tap flips the value written above, from true to false. The sprite was still "off", so the
  // image looks unchanged until the second tap.
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(image->sprite, "off");
  testing_support::Tap(world, *toggle);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_EQ(image->sprite, "on");
}

TEST_F(Toggle, BringsItsOwnButton) {
  // The object gets no button here; adding the toggle alone must create one and store it in the
  // button field.
  auto* go = GameObject::CreateWith<RectTransform>("bare");
  auto* toggle = go->AddComponent<SwapImageToggle>();
  ASSERT_NE(go->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(toggle->button, go->GetComponent<engine::Button>());
}

class FrameRate : public testing_support::WorldTest {
 protected:
  // Runs even when an ASSERT ends a test early, so a changed time scale cannot reach the next
  // test.
  void TearDown() override { engine::Time::SetTimeScale(1); }
  FPSCounter* Make() { return GameObject::Create("fps")->AddComponent<FPSCounter>(); }
  std::optional<engine::GUILabel> Label() {
    // Labels are collected only from the calls made between BeginPass and EndPass, so the order of
    // these three lines matters.
    engine::GUI::BeginPass(false);
    world.engine().CallOnGUI();
    engine::GUI::EndPass();
    const auto& labels = engine::GUI::labels();
    // Anything other than exactly one label counts as none, so a label drawn twice fails just like
    // a missing one.
    if (labels.size() != 1) return std::nullopt;
    return labels[0];
  }
  std::string Text() {
    auto l = Label();
    return l ? l->text : "<no label>";
  }
};

TEST_F(FrameRate, ShowsTheMeanRateFromTheFirstRefreshAtTimeScaleOne) {
  Make();
  // A step is a sixtieth of a second, so 29 steps make about 0.48 s, just short of the half-second
  // refresh. The label still shows its starting value.
  world.Step(29);
  EXPECT_EQ(Text(), "0.00FPS");
  world.Step(3);  // 0.53 s
  EXPECT_EQ(Text(), "60.00FPS");
  auto label = Label();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->position.x, 15);
  EXPECT_EQ(label->position.y, 80);
  EXPECT_EQ(label->position.width, 100);
  EXPECT_EQ(label->position.height, 25);
  EXPECT_EQ(label->style.fontSize, 25);
  EXPECT_EQ(label->style.fontStyle, engine::FontStyle::Bold);
  EXPECT_EQ(label->style.normal.textColor, engine::Color(1, 1, 1, 1));

  // A slower stretch: each interval shows the mean of its own frames' rates.
  for (int i = 0; i < 33; ++i) world.engine().Frame(1.0 / 30);  // two intervals at 30 frames a second
  EXPECT_EQ(Text(), "30.00FPS");
  engine::Culture::SetCurrent({",", ".", "-"});
  // No frame runs between the two readings, so the number is formatted with the current culture
  // when it is drawn, not when it is refreshed.
  EXPECT_EQ(Text(), "30,00FPS");
  engine::Culture::Reset();
}

TEST_F(FrameRate, HalfTimeScaleStillShowsTheRealRateAndRefreshesHalfAsOften) {
  engine::Time::SetTimeScale(0.5f);
  Make();
  world.Step(45);  // 0.75 s of real time, 0.375 s of game time
  EXPECT_EQ(Text(), "0.00FPS");
  // The 63 steps now total 0.525 s of game time, which passes the half-second interval. A rate
  // taken from game time alone would read 120, so the result shows that the time scale is divided
  // out.
  world.Step(18);  // 1.05 s
  EXPECT_EQ(Text(), "60.00FPS");
}

TEST_F(FrameRate, FramesOfNoGameTimeAreSkipped) {
  auto* counter = Make();
  world.Step(32);
  ASSERT_EQ(Text(), "60.00FPS");
  // An unchanged label would not prove that paused frames are ignored. The running totals are
  // compared too, and must be exactly equal after 120 steps without game time.
  int frames = counter->frames;
  float accum = counter->accum, timeleft = counter->timeleft;
  engine::Time::SetTimeScale(0);
  world.Step(120);
  EXPECT_EQ(Text(), "60.00FPS");
  EXPECT_EQ(counter->frames, frames);
  EXPECT_EQ(counter->accum, accum);
  EXPECT_EQ(counter->timeleft, timeleft);
  engine::Time::SetTimeScale(1);
  // Another 32 steps are longer than one interval, so the label has refreshed since the pause and
  // the paused frames did not distort the mean.
  world.Step(32);
  EXPECT_EQ(Text(), "60.00FPS");
}

// A component whose members carry the inspector attributes.
class Inspected {
 public:
  void ResetAll() {}
  void Nothing() {}
  // WithAttribute attaches to the method named just before it, while Attribute attaches to the
  // type itself. The order of the chain therefore decides which method gets which button.
  static void Describe(engine::TypeBuilder<Inspected>& t) {
    t.Name("Inspected").Method("ResetAll", &Inspected::ResetAll)
        .WithAttribute(Quarrow::CustomEditor::ButtonAttribute("Reset all"))
        .Method("Nothing", &Inspected::Nothing)
        .WithAttribute(Quarrow::CustomEditor::ButtonAttribute())
        .Attribute(Quarrow::CustomEditor::DisplayAsStringAttribute())
        .Attribute(Quarrow::CustomEditor::DisplayAsDateTimeAttribute());
  }
};

TEST(InspectorAttributes, AreRegistryAttributesWithTheirDefaults) {
  using namespace Quarrow::CustomEditor;
  const engine::TypeInfo& t = engine::TypeOf<Inspected>();
  const auto* button = t.GetMethod("ResetAll")->GetAttribute<ButtonAttribute>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Text(), "Reset all");
  ASSERT_NE(t.GetMethod("Nothing")->GetAttribute<ButtonAttribute>(), nullptr);
  // A button attribute made without arguments is still present on its method, but has an empty
  // text.
  EXPECT_EQ(t.GetMethod("Nothing")->GetAttribute<ButtonAttribute>()->Text(), "");
  ASSERT_NE(t.GetAttribute<DisplayAsDateTimeAttribute>(), nullptr);
  EXPECT_EQ(t.GetAttribute<DisplayAsDateTimeAttribute>()->format, "yyyy-MM-dd HH:mm:ss,fff");
  EXPECT_NE(t.GetAttribute<DisplayAsStringAttribute>(), nullptr);
  // Attributes of methods do not show up on the type that owns them.
  EXPECT_EQ(t.GetAttribute<ButtonAttribute>(), nullptr);

  // Registered full names join the namespaces with dots, not with the C++ double colon; name()
  // leaves the namespaces out.
  EXPECT_EQ(engine::TypeOf<ButtonAttribute>().fullName(), "Quarrow.CustomEditor.ButtonAttribute");
  EXPECT_EQ(engine::TypeOf<DisplayAsDateTimeAttribute>().name(), "DisplayAsDateTimeAttribute");
  EXPECT_TRUE(engine::TypeOf<DisplayAsStringAttribute>().IsSubclassOf(engine::TypeOf<engine::Attribute>()));
}

}  // namespace
