// The animated toggle and the switch toggle: the animator bool "ToggleIsOn" and the glow tips or the two
// pictures follow the toggle; a disabled animated toggle turns itself off.
#include <gtest/gtest.h>

#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/AnimatorController.h"
#include "platform/ui/controls/Toggle.h"
#include "screens/widgets/UI_SwitchToggle.h"
#include "screens/widgets/UI_Toggle.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using testsupport::UiBuild;
using testsupport::UiPlace;

constexpr const char* kToggleStates = R"({
  "$type": "AnimatorController",
  "name": "ToggleStates",
  "parameters": [{"name": "ToggleIsOn", "type": "Bool", "default": false}],
  "defaultState": "In",
  "states": [
    {"name": "In", "clip": "Toggle_In", "behaviours": ["UI_Toggle_StateBehaviour"]},
    {"name": "Loop", "behaviours": ["UI_Toggle_StateBehaviour"]},
    {"name": "Out", "behaviours": ["UI_Toggle_StateBehaviour"]}
  ],
  "transitions": [{"from": "In", "to": "Loop", "hasExitTime": true, "exitTime": 1}],
  "clips": [{"name": "Toggle_In", "length": 0.1, "curves": []}]
})";

class Toggles : public testsupport::HeadlessEngineTest {
 protected:
  Toggles() : driver(Headless()) {
    canvas = UiBuild::Canvas("Canvas");
    row = UiBuild::Rect("Row", canvas, UiPlace::Stretch());
    controller = ui::AnimatorController::FromJson(kToggleStates, "toggle.json");
  }

  struct Made {
    ui::Toggle* toggle;
    screens::UI_Toggle* control;
    engine::Node* glow;
    ui::Animator* animator;
  };

  Made MakeToggle(const char* name, float x) {
    ui::Toggle* t = UiBuild::Toggle(name, row, UiPlace::Centre(100, 100, x));
    auto* animator = t->GetNode().AddComponent<ui::Animator>();
    animator->SetController(controller);
    engine::Node* glow = UiBuild::Rect(std::string(name) + "Glow", &t->GetNode(), UiPlace::Stretch());
    auto* control = t->GetNode().AddComponent<screens::UI_Toggle>();
    control->GlowTipObjs = {glow};
    return {t, control, glow, animator};
  }

  testsupport::UiDriver driver;
  engine::Node* canvas;
  engine::Node* row;
  ui::AnimatorController* controller;
};

TEST_F(Toggles, TheAnimatedToggleDrivesItsBoolAndGlows) {
  Made a = MakeToggle("A", -150);
  Made b = MakeToggle("B", 150);
  driver.Step();
  // The first frame turns the glows off and collects both toggles of the row.
  EXPECT_FALSE(a.glow->ActiveSelf());
  EXPECT_EQ(a.control->otherUIToggles.size(), 2u);
  // Still in its first loop: turning on shows its glows, the others' are left alone.
  b.glow->SetActive(true);
  ASSERT_TRUE(driver.SetToggle("A", true));
  EXPECT_TRUE(a.animator->GetBool("ToggleIsOn"));
  EXPECT_TRUE(a.glow->ActiveSelf());
  EXPECT_TRUE(b.glow->ActiveSelf());
  ASSERT_TRUE(driver.SetToggle("A", false));
  EXPECT_FALSE(a.animator->GetBool("ToggleIsOn"));
  EXPECT_FALSE(a.glow->ActiveSelf());
  // After the first loop, turning on hides the glows beside it.
  driver.Step(12);
  ASSERT_EQ(a.animator->CurrentState(), "Loop");
  EXPECT_FALSE(a.control->isFirstLoop);
  b.glow->SetActive(true);
  ASSERT_TRUE(driver.SetToggle("A", true));
  EXPECT_TRUE(a.glow->ActiveSelf());
  EXPECT_FALSE(b.glow->ActiveSelf());
}

TEST_F(Toggles, TheStateHookArmsAndShowsTheFirstGlow) {
  Made a = MakeToggle("A", 0);
  a.control->isNeedFirstGlow = true;
  a.animator->Play("In");
  driver.Step();
  EXPECT_TRUE(a.control->isFirstLoop);
  driver.Step(12);
  ASSERT_EQ(a.animator->CurrentState(), "Loop");
  EXPECT_TRUE(a.glow->ActiveSelf());
  EXPECT_FALSE(a.control->isFirstLoop);
  a.animator->Play("Out");
  driver.Step();
  EXPECT_FALSE(a.glow->ActiveSelf());
}

TEST_F(Toggles, DisablingTheAnimatedToggleTurnsItOffAndRaisesTheChange) {
  Made a = MakeToggle("A", 0);
  driver.Step();
  ASSERT_TRUE(driver.SetToggle("A", true));
  int changes = 0;
  bool last = true;
  a.toggle->onValueChanged.AddListener([&](bool on) {
    ++changes;
    last = on;
  });
  a.control->SetEnabled(false);
  EXPECT_FALSE(a.toggle->IsOn());
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(last);
  EXPECT_FALSE(a.animator->GetBool("ToggleIsOn"));
  EXPECT_FALSE(a.glow->ActiveSelf());
}

TEST_F(Toggles, TheSwitchShowsOnePictureFromCreationOn) {
  ui::Toggle* source = UiBuild::Toggle("Source", row, UiPlace::Centre(100, 60));
  source->SetIsOn(true);
  engine::Node* on = UiBuild::Rect("On", &source->GetNode(), UiPlace::Stretch());
  engine::Node* off = UiBuild::Rect("Off", &source->GetNode(), UiPlace::Stretch());
  auto* sourceControl = source->GetNode().AddComponent<screens::UI_SwitchToggle>();
  sourceControl->imageOn = on;
  sourceControl->imageOff = off;
  // A copy, as a template's instance: its creation shows the picture of its state.
  engine::Node* copy = engine::Instantiate(source->GetNode(), &row->GetTransform());
  copy->SetName("Switch");
  source->GetNode().SetActive(false);
  auto* control = copy->GetComponent<screens::UI_SwitchToggle>();
  ASSERT_NE(control->imageOn.Get(), nullptr);
  ASSERT_NE(control->imageOn.Get(), on);
  EXPECT_TRUE(control->imageOn.Get()->ActiveSelf());
  EXPECT_FALSE(control->imageOff.Get()->ActiveSelf());
  driver.Step();
  ASSERT_TRUE(driver.SetToggle("Switch", false));
  EXPECT_FALSE(control->imageOn.Get()->ActiveSelf());
  EXPECT_TRUE(control->imageOff.Get()->ActiveSelf());
}

}  // namespace
