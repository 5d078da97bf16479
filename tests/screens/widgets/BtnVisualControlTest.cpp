// A button's colour states from its palette: the five sets reach the shadow image, the shadow effect and
// both gradient vertices, through the selectable's state and through animator states by name.
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/LogCapture.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/AnimatorController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"
#include "screens/widgets/UI_BtnVisualControl.h"
#include "screens/widgets/UI_BtnVisualControlPalette.h"
#include "screens/widgets/UI_BtnVisualControl_StateBehaviour.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using screens::UI_BtnVisualControl;
using testsupport::UiBuild;
using testsupport::UiPlace;

// What the four coloured parts show.
struct Shown {
  engine::Color shadow;
  engine::Color effect;
  engine::Color v1;
  engine::Color v2;
};

class BtnVisualControls : public testsupport::HeadlessEngineTest {
 protected:
  BtnVisualControls() : driver(Headless()) {
    canvas = UiBuild::Canvas("Canvas");
    shadowImage = UiBuild::Image("Shadow", canvas, UiPlace::Centre(300, 120, 0, -8));
    button = UiBuild::Button("Play", canvas, UiPlace::Centre(300, 120));
    button->transition = ui::Transition::None;
    gradient = button->GetNode().AddComponent<ui::Gradient>();
    effect = button->GetNode().AddComponent<ui::Shadow>();
    palette = engine::DataAsset::Create<screens::UI_BtnVisualControlPalette>();
    palette->normalColorV1 = {0.9f, 0.5f, 0.2f, 1};
    palette->normalColorV2 = {0.6f, 0.3f, 0.1f, 1};
    palette->shadowNormalColor = {0.2f, 0.1f, 0, 1};
    palette->disabledColorV1 = {0.4f, 0.4f, 0.4f, 1};
    palette->disabledColorV2 = {0.3f, 0.3f, 0.3f, 1};
    palette->shadowDisabledColor = {0.1f, 0.1f, 0.1f, 1};
    control = Wire(button->GetNode());
  }

  UI_BtnVisualControl* Wire(engine::Node& node) {
    auto* c = node.AddComponent<UI_BtnVisualControl>();
    c->shadowImage = shadowImage;
    c->shadowComponent = effect;
    c->mainGradientComponent = gradient;
    return c;
  }

  Shown Now() const { return {shadowImage->Color(), effect->EffectColor(), gradient->Vertex1(), gradient->Vertex2()}; }

  static void ExpectShown(const Shown& actual, const Shown& expected) {
    EXPECT_EQ(actual.shadow, expected.shadow);
    EXPECT_EQ(actual.effect, expected.effect);
    EXPECT_EQ(actual.v1, expected.v1);
    EXPECT_EQ(actual.v2, expected.v2);
  }

  int Warnings() const {
    int n = 0;
    for (const engine::LogEntry& e : driver.Logs()) {
      if (e.level == engine::LogLevel::Warning && e.text.find(UI_BtnVisualControl::kNoPaletteWarning) != std::string::npos) ++n;
    }
    return n;
  }

  const Shown kNormal{{0.2f, 0.1f, 0, 1}, {0.2f, 0.1f, 0, 1}, {0.9f, 0.5f, 0.2f, 1}, {0.6f, 0.3f, 0.1f, 1}};
  const Shown kHighlighted{{0.25f, 0.15f, 0.05f, 1}, {0.25f, 0.15f, 0.05f, 1}, {0.95f, 0.55f, 0.25f, 1}, {0.65f, 0.35f, 0.15f, 1}};
  const Shown kPressed{{0.3f, 0.2f, 0.1f, 1}, {0.3f, 0.2f, 0.1f, 1}, {1.0f, 0.6f, 0.3f, 1}, {0.7f, 0.4f, 0.2f, 1}};
  const Shown kDisabled{{0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.4f, 0.4f, 0.4f, 1}, {0.3f, 0.3f, 0.3f, 1}};

  testsupport::UiDriver driver;
  engine::Node* canvas;
  ui::Image* shadowImage;
  ui::Button* button;
  ui::Gradient* gradient;
  ui::Shadow* effect;
  screens::UI_BtnVisualControlPalette* palette;
  UI_BtnVisualControl* control;
};

TEST_F(BtnVisualControls, EachStateWritesItsColoursToAllFourParts) {
  control->SetPalette(palette);
  ExpectShown(Now(), kNormal);
  struct Case {
    const char* name;
    void (UI_BtnVisualControl::*change)();
    Shown shown;
  };
  const Case cases[] = {
      {"highlighted", &UI_BtnVisualControl::ChangeToHighlightedColor, kHighlighted},
      {"pressed", &UI_BtnVisualControl::ChangeToPressedColor, kPressed},
      {"selected", &UI_BtnVisualControl::ChangeToSelectedColor, kHighlighted},
      {"disabled", &UI_BtnVisualControl::ChangeToDisabledColor, kDisabled},
      {"normal", &UI_BtnVisualControl::ChangeToNormalColor, kNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (control->*c.change)();
    ExpectShown(Now(), c.shown);
  }
}

TEST_F(BtnVisualControls, SumsAreNotClampedAndAColourAlreadyShownIsNotWritten) {
  palette->normalColorV1 = {0.98f, 0.5f, 0.2f, 1};
  control->SetPalette(palette);
  control->ChangeToPressedColor();
  EXPECT_EQ(gradient->Vertex1(), engine::Color(1.08f, 0.6f, 0.3f, 1));
  control->ChangeToNormalColor();
  shadowImage->Mesh();
  ASSERT_FALSE(shadowImage->VerticesDirty());
  control->ChangeToNormalColor();
  EXPECT_FALSE(shadowImage->VerticesDirty());
  control->ChangeToPressedColor();
  EXPECT_TRUE(shadowImage->VerticesDirty());
}

TEST_F(BtnVisualControls, MissingPartsAreSkipped) {
  control->shadowImage = nullptr;
  control->shadowComponent = nullptr;
  control->SetPalette(palette);
  EXPECT_EQ(gradient->Vertex1(), kNormal.v1);
  EXPECT_EQ(shadowImage->Color(), engine::Color::White());
}

TEST_F(BtnVisualControls, UsingAPaletteWithoutOneWarnsAtEveryChangeAndKeepsTheColours) {
  const Shown before = Now();
  control->ChangeToPressedColor();
  control->ChangeToDisabledColor();
  EXPECT_EQ(Warnings(), 2);
  ExpectShown(Now(), before);
  EXPECT_FALSE(control->CheckIsSetupVaild());
  // Without usePalette nothing is used, nothing is said.
  driver.ClearLogs();
  control->usePalette = false;
  control->palette = palette;
  control->ChangeToPressedColor();
  EXPECT_EQ(Warnings(), 0);
  ExpectShown(Now(), before);
}

TEST_F(BtnVisualControls, TheSelectableStateDrivesTheColoursWithoutAnAnimator) {
  control->SetPalette(palette);
  driver.Step();
  ASSERT_TRUE(driver.Press("Play"));
  driver.Step();
  ExpectShown(Now(), kPressed);
  ASSERT_TRUE(driver.Release());
  driver.Step();
  driver.PostMove(driver.ScreenRect("Play").Center(), -1);  // the mouse hovers
  driver.Step(2);
  ExpectShown(Now(), kHighlighted);
  button->SetInteractable(false);
  driver.Step();
  ExpectShown(Now(), kDisabled);
}

TEST_F(BtnVisualControls, TheFirstFrameFindsTheButtonAndTheToggle) {
  EXPECT_EQ(control->button.Get(), nullptr);
  driver.Step();
  EXPECT_EQ(control->button.Get(), button);
  EXPECT_EQ(control->toggle.Get(), nullptr);
}

constexpr const char* kButtonStates = R"({
  "$type": "AnimatorController",
  "name": "ButtonStates",
  "parameters": [],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "behaviours": ["UI_BtnVisualControl_StateBehaviour"]},
    {"name": "Loop", "behaviours": ["UI_BtnVisualControl_StateBehaviour"]},
    {"name": "Highlighted", "behaviours": ["UI_BtnVisualControl_StateBehaviour"]},
    {"name": "Pressed", "behaviours": ["UI_BtnVisualControl_StateBehaviour"]},
    {"name": "Disabled", "behaviours": ["UI_BtnVisualControl_StateBehaviour"]}
  ],
  "transitions": [],
  "clips": []
})";

TEST_F(BtnVisualControls, AnimatorStatesByNameGiveTheirColours) {
  // A face without a selectable: only the animator drives it.
  engine::Node* face = UiBuild::Rect("Face", canvas, UiPlace::Centre(100, 100));
  UI_BtnVisualControl* faceControl = Wire(*face);
  faceControl->palette = palette;
  auto* animator = face->AddComponent<ui::Animator>();
  animator->SetController(ui::AnimatorController::FromJson(kButtonStates, "buttons.json"));
  driver.Step();
  // The start at the default state enters the state machine and a state of no colour: nothing changes.
  EXPECT_EQ(gradient->Vertex1(), engine::Color::White());
  screens::UI_BtnVisualControl_StateBehaviour direct;
  direct.OnStateMachineEnter(*animator);
  EXPECT_EQ(gradient->Vertex1(), engine::Color::White());
  animator->Play("Loop");
  driver.Step();
  ExpectShown(Now(), kNormal);
  animator->Play("Pressed");
  driver.Step();
  ExpectShown(Now(), kPressed);
  animator->Play("Disabled");
  driver.Step();
  ExpectShown(Now(), kDisabled);
}

}  // namespace
