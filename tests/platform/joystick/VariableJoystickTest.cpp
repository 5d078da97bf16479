// The variable joystick played through the UI event system: a floating base, the handle clamped to the
// radius, one pointer at a time, release and disable, and the handle showing another device's direction.
#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/joystick/VariableJoystick.h"
#include "platform/ui/graphic/Image.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using engine::Vec2;
using joystick::VariableJoystick;
using testsupport::UiBuild;
using testsupport::UiPlace;

class VariableJoystickTest : public testsupport::HeadlessEngineTest {
 protected:
  VariableJoystickTest() : driver(Headless()) {
    engine::Node* canvas = UiBuild::Canvas("Canvas");
    ui::Image* area = UiBuild::Image("Stick", canvas, UiPlace::At(0, 0, 400, 400));
    stick = area->GetNode().AddComponent<VariableJoystick>();
    engine::Node* base = UiBuild::Rect("Base", &area->GetNode(), UiPlace::Centre(200, 200));
    engine::Node* knob = UiBuild::Rect("Handle", base, UiPlace::Centre(50, 50));
    stick->background = base->GetRectTransform();
    stick->handle = knob->GetRectTransform();
    driver.Step();
  }
  Vec2 Knob() const { return stick->handle->AnchoredPosition(); }
  Vec2 Base() const { return stick->background->AnchoredPosition(); }

  testsupport::UiDriver driver;
  VariableJoystick* stick = nullptr;
};

TEST_F(VariableJoystickTest, AFloatingBaseFollowsThePressAndTheHandleStopsAtTheRadius) {
  EXPECT_EQ(VariableJoystick::FirstEnabled(), stick);
  driver.PostDown({300, 300});
  driver.Step();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_EQ(Base(), Vec2(100, 100));
  EXPECT_EQ(stick->Direction(), Vec2());
  driver.PostMove({350, 300});
  driver.Step();
  EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
  EXPECT_NEAR(Knob().x, 50.0f, 1e-3f);
  driver.PostMove({300, 500});
  driver.Step();
  EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f) << "clamped to the radius";
  EXPECT_NEAR(Knob().y, 100.0f, 1e-3f);
  // A second finger neither takes the stick nor lets it go.
  driver.PostDown({10, 10}, 1);
  driver.PostMove({390, 10}, 1);
  driver.PostUp({390, 10}, 1);
  driver.Step();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f);
  driver.PostUp({300, 500});
  driver.Step();
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), Vec2());
  EXPECT_EQ(Knob(), Vec2());
  EXPECT_EQ(Base(), Vec2());
}

TEST_F(VariableJoystickTest, TheHandleShowsAnotherDeviceOnlyWhileNothingHoldsIt) {
  stick->SetExternalDirection({0, -3});
  EXPECT_NEAR(Knob().y, -100.0f, 1e-3f);
  EXPECT_EQ(stick->Direction(), Vec2()) << "the direction stays the stick's own";
  driver.PostDown({200, 200});
  driver.PostMove({220, 200});
  driver.Step();
  stick->SetExternalDirection({0, -1});
  EXPECT_NEAR(Knob().x, 20.0f, 1e-3f);
  EXPECT_NEAR(Knob().y, 0.0f, 1e-3f);
}

TEST_F(VariableJoystickTest, DisablingReleasesAndLeavesTheEnabledList) {
  driver.PostDown({300, 300});
  driver.PostMove({340, 300});
  driver.Step();
  stick->SetEnabled(false);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), Vec2());
  EXPECT_EQ(Base(), Vec2());
  EXPECT_EQ(VariableJoystick::FirstEnabled(), nullptr);
  stick->SetEnabled(true);
  EXPECT_EQ(VariableJoystick::FirstEnabled(), stick);
}

}  // namespace
