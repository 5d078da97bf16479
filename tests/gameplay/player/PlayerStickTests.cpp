// The on-screen sticks and where the human player's direction comes from: the game's own stick under
// one finger at a time, the order of the input sources, and the skill key once per press.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/player/PlayerController.h"
#include "gameplay/player/input/DeviceStick.h"
#include "gameplay/player/input/GameInputSystem.h"
#include "gameplay/player/input/UniJoystick.h"
#include "platform/engine/input/PlatformEvent.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "platform/joystick/VariableJoystick.h"
#include "platform/ui/events/PointerEvent.h"
#include "platform/ui/graphic/Image.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PlayerArenaWorld.h"
#include "tests/support/RecordingFoodBarLink.h"
#include "tests/support/RecordingPageLink.h"
#include "tests/support/UiBuild.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using gameplay::UniJoystick;

ui::PointerEvent Pointer(int id, Vec2 at) {
  ui::PointerEvent e;
  e.pointerId = id;
  e.position = at;
  return e;
}

class PlayerUniJoystick : public testsupport::HeadlessEngineTest {
 protected:
  PlayerUniJoystick() {
    engine::Node* root = engine::Node::Create("Stick");
    stick = root->AddComponent<UniJoystick>();
    engine::Node* base = engine::Node::Create("BackGround", &root->GetTransform());
    base->GetTransform().SetPosition({0, 0, 5});
    engine::Node* knob = engine::Node::Create("Handle", &base->GetTransform());
    stick->backGround = &base->GetTransform();
    stick->handle = &knob->GetTransform();
    stick->backGroundOriginLocalPostion = base->GetTransform().LocalPosition();
    stick->OnValueChanged.AddListener([this](Vec2 v) { values.push_back(v); });
    stick->OnPointerDownEvent.AddListener([this](Vec2 v) { downs.push_back(v); });
    stick->OnPointerUpEvent.AddListener([this](Vec2 v) { ups.push_back(v); });
  }
  void Down(int id, Vec2 at) {
    ui::PointerEvent e = Pointer(id, at);
    stick->OnPointerDown(e);
  }
  void Drag(int id, Vec2 at) {
    ui::PointerEvent e = Pointer(id, at);
    stick->OnDrag(e);
  }
  void Up(int id, Vec2 at) {
    ui::PointerEvent e = Pointer(id, at);
    stick->OnPointerUp(e);
  }
  Vec3 Knob() const { return stick->handle->LocalPosition(); }
  Vec3 Base() const { return stick->backGround->Position(); }

  UniJoystick* stick = nullptr;
  std::vector<Vec2> values, downs, ups;
};

TEST_F(PlayerUniJoystick, OneFingerHoldsItAndItsReleasePutsItBack) {
  Down(0, {100, 100});
  EXPECT_TRUE(stick->IsDraging());
  EXPECT_EQ(Base(), Vec3(100, 100, 5)) << "a dynamic base jumps under the finger at its own depth";
  Drag(0, {130, 140});
  EXPECT_EQ(Knob(), Vec3(30, 40, 0));
  Step();
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(stick->direction.x, 0.3f, 1e-5f);
  EXPECT_NEAR(stick->direction.y, 0.4f, 1e-5f);
  EXPECT_EQ(values.back(), stick->direction);
  // A second finger changes nothing, and its release does not let the stick go.
  Down(1, {300, 300});
  Drag(1, {400, 300});
  Up(1, {400, 300});
  EXPECT_TRUE(stick->IsDraging());
  EXPECT_EQ(stick->fingerId, 0);
  EXPECT_EQ(Base(), Vec3(100, 100, 5));
  EXPECT_EQ(Knob(), Vec3(30, 40, 0));
  Drag(0, {400, 100});
  EXPECT_NEAR(Knob().x, 100.0f, 1e-4f) << "clamped to maxRadius";
  Up(0, {400, 100});
  EXPECT_FALSE(stick->IsDraging());
  EXPECT_EQ(Knob(), Vec3());
  EXPECT_EQ(Base(), Vec3(0, 0, 5));
  EXPECT_EQ(downs, (std::vector<Vec2>{{100, 100}}));
  EXPECT_EQ(ups, (std::vector<Vec2>{{400, 100}}));
  Step();
  EXPECT_EQ(stick->direction, Vec2());
}

TEST_F(PlayerUniJoystick, AVerticalStickIgnoresSidewaysDrags) {
  stick->activatedAxis = UniJoystick::Vertical;
  Down(-1, {0, 0});  // the mouse is a pointer too
  Drag(-1, {50, 0});
  EXPECT_EQ(Knob(), Vec3());
  Drag(-1, {30, 40});
  EXPECT_EQ(Knob(), Vec3(0, 40, 0));
}

TEST_F(PlayerUniJoystick, PointersBelowTheMouseAndADisabledStickHoldNothing) {
  Down(-2, {10, 10});
  EXPECT_FALSE(stick->IsDraging());
  EXPECT_TRUE(downs.empty());
  Down(3, {10, 10});
  Drag(3, {10, 60});
  stick->SetEnabled(false);
  EXPECT_FALSE(stick->IsDraging());
  EXPECT_EQ(Knob(), Vec3());
  EXPECT_EQ(Base(), Vec3(0, 0, 5));
  EXPECT_TRUE(ups.empty()) << "disabling is no release";
}

TEST_F(PlayerUniJoystick, AFixedStickTakesPressesOnItsHandleOnly) {
  auto* area = stick->GetNode().AddComponent<ui::Image>();
  auto* knob = stick->handle->GetNode().AddComponent<ui::Image>();
  stick->SetDynamicJoystick(false);
  EXPECT_FALSE(area->raycastTarget);
  EXPECT_TRUE(knob->raycastTarget);
  Down(0, {100, 100});
  EXPECT_EQ(Base(), Vec3(0, 0, 5)) << "a fixed base stays";
  stick->SetDynamicJoystick(true);
  EXPECT_TRUE(area->raycastTarget);
  EXPECT_FALSE(knob->raycastTarget);
}

// A variable joystick on a canvas, pressed and dragged through its handlers.
class PlayerInputSources : public testsupport::HeadlessEngineTest {
 protected:
  PlayerInputSources() {
    engine::Node* canvas = testsupport::UiBuild::Canvas("Canvas");
    ui::Image* area = testsupport::UiBuild::Image("Stick", canvas, testsupport::UiPlace::At(0, 0, 400, 400));
    stick = area->GetNode().AddComponent<joystick::VariableJoystick>();
    stick->floating = false;
    engine::Node* knob = testsupport::UiBuild::Rect("Handle", &area->GetNode(), testsupport::UiPlace::Centre(40, 40));
    stick->handle = knob->GetRectTransform();
    Step();
  }
  void Hold(Vec2 at) {
    ui::PointerEvent e = Pointer(0, at);
    stick->OnPointerDown(e);
  }
  void Let() {
    ui::PointerEvent e = Pointer(0, {});
    stick->OnPointerUp(e);
  }

  joystick::VariableJoystick* stick = nullptr;
};

TEST_F(PlayerInputSources, HeldStickThenDevicesThenAutoplayThenTheStick) {
  testsupport::RecordingPageLink pages;
  gameplay::GameInputSystem input;
  input.pageLink = &pages;
  EXPECT_EQ(input.joystick(), stick) << "the engine's first enabled stick without a registered one";
  pages.joystick = stick;
  EXPECT_EQ(input.joystick(), stick);
  input.SetAutopilot(true, {1, 0});
  input.SetDeviceDirection({0, -1});
  Hold({200, 250});  // half-way up from the centre
  EXPECT_EQ(input.Direction(), Vec2(0, 0.5f)) << "a held stick wins";
  Let();
  EXPECT_EQ(input.Direction(), Vec2(0, -1)) << "then the devices";
  EXPECT_NEAR(stick->handle->AnchoredPosition().y, -100.0f, 1e-3f) << "shown on the handle";
  input.SetDeviceDirection({});
  EXPECT_EQ(input.Direction(), Vec2(1, 0)) << "then the autopilot";
  EXPECT_NEAR(stick->handle->AnchoredPosition().x, 100.0f, 1e-3f);
  input.SetAutopilot(false, {});
  EXPECT_EQ(input.Direction(), Vec2()) << "then the stick's own value";
  pages.joystick = nullptr;
  stick->SetEnabled(false);
  EXPECT_EQ(input.joystick(), nullptr);
  input.SetDeviceDirection({-1, 0});
  EXPECT_EQ(input.Direction(), Vec2(-1, 0)) << "no stick: the devices still steer";
  input.SetDeviceDirection({});
  EXPECT_EQ(input.Direction(), Vec2()) << "and nothing is (0, 0)";
}

TEST(PlayerSkillKey, OneUseOfEnergyPerPressWhilePlaying) {
  testsupport::PlayerArenaWorld arena({});
  testsupport::SessionPeer& host = arena.Host();
  gameplay::PlayerController* local = arena.Local();
  ASSERT_NE(local, nullptr);
  host.Do([] { engine::Node::Create("DeviceStick")->AddComponent<gameplay::DeviceStick>(); });
  const auto key = [&](engine::PlatformEventKind kind, engine::Key which) {
    engine::PlatformEvent e;
    e.kind = kind;
    e.key = which;
    host.Platform().Post(e);
  };
  const auto button = [&](engine::PlatformEventKind kind, engine::GamepadButton which) {
    engine::PlatformEvent e;
    e.kind = kind;
    e.gamepad = 7;
    e.button = which;
    host.Platform().Post(e);
  };
  engine::PlatformEvent pad;
  pad.kind = engine::PlatformEventKind::GamepadAdded;
  pad.gamepad = 7;
  host.Platform().Post(pad);
  ASSERT_EQ(host.App().CurrentGameState(), framework::ApplicationController::GameState::Playing);
  int presses = 0;
  const auto press = [&](auto down, auto up) {
    host.Do([&] { local->currentEnergy = 5.0f; });
    down();
    for (int i = 0; i < 10; ++i) arena.Step(1.0 / 60.0);
    up();
    for (int i = 0; i < 3; ++i) arena.Step(1.0 / 60.0);
    ++presses;
    EXPECT_EQ(host.FoodBar().resets, presses);
  };
  using Kind = engine::PlatformEventKind;
  press([&] { key(Kind::KeyDown, engine::Key::Space); }, [&] { key(Kind::KeyUp, engine::Key::Space); });
  press([&] { button(Kind::GamepadButtonDown, engine::GamepadButton::South); },
        [&] { button(Kind::GamepadButtonUp, engine::GamepadButton::South); });
  press([&] { button(Kind::GamepadButtonDown, engine::GamepadButton::RightShoulder); },
        [&] { button(Kind::GamepadButtonUp, engine::GamepadButton::RightShoulder); });
}

}  // namespace
