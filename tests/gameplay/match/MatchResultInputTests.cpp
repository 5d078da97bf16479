// The result's continue inputs, until the result pages come: each passes the wait for a press and then
// closes the result; during the play they close nothing.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "tests/support/MatchWorld.h"

namespace {

using testsupport::MatchWorld;

enum class Continue { Click, Enter, Space, South, Start };

std::vector<engine::PlatformEvent> Press(Continue input) {
  engine::PlatformEvent down;
  engine::PlatformEvent up;
  switch (input) {
    case Continue::Click:
      down.kind = engine::PlatformEventKind::PointerDown;
      up.kind = engine::PlatformEventKind::PointerUp;
      break;
    case Continue::Enter:
    case Continue::Space:
      down.kind = engine::PlatformEventKind::KeyDown;
      down.key = input == Continue::Enter ? engine::Key::Enter : engine::Key::Space;
      up = down;
      up.kind = engine::PlatformEventKind::KeyUp;
      break;
    case Continue::South:
    case Continue::Start: {
      engine::PlatformEvent added;
      added.kind = engine::PlatformEventKind::GamepadAdded;
      added.gamepad = 3;
      down.kind = engine::PlatformEventKind::GamepadButtonDown;
      down.gamepad = 3;
      down.button = input == Continue::South ? engine::GamepadButton::South : engine::GamepadButton::Start;
      up = down;
      up.kind = engine::PlatformEventKind::GamepadButtonUp;
      return {added, down};
    }
  }
  return {down, up};
}

// Gamepad buttons come up a frame later, as a person lets go.
std::vector<engine::PlatformEvent> Release(Continue input) {
  if (input != Continue::South && input != Continue::Start) return {};
  engine::PlatformEvent up;
  up.kind = engine::PlatformEventKind::GamepadButtonUp;
  up.gamepad = 3;
  up.button = input == Continue::South ? engine::GamepadButton::South : engine::GamepadButton::Start;
  return {up};
}

const char* Name(Continue input) {
  switch (input) {
    case Continue::Click:
      return "Click";
    case Continue::Enter:
      return "Enter";
    case Continue::Space:
      return "Space";
    case Continue::South:
      return "South";
    case Continue::Start:
      return "Start";
  }
  return "?";
}

class MatchResultInput : public ::testing::TestWithParam<Continue> {};

TEST_P(MatchResultInput, PassesTheWaitThenClosesTheResultAndDoesNothingInThePlay) {
  MatchWorld w;
  gameplay::MainGamePlayData& rules = *w.Host().Rules();
  rules.autoCloseResult = false;
  auto& platform = dynamic_cast<engine::HeadlessPlatform&>(w.Host().Engine().GetPlatform());
  const auto post = [&](const std::vector<engine::PlatformEvent>& events) {
    for (const auto& e : events) platform.Post(e);
  };
  ASSERT_TRUE(w.StartSingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  ASSERT_TRUE(w.StepUntil([&] { return w.Log(0).playStarted == 1; }, 1500));
  post(Press(GetParam()));
  w.Step();
  post(Release(GetParam()));
  ASSERT_TRUE(w.StepUntilResultStep(0, 7));
  EXPECT_FALSE(rules.resultEnd);
  w.Step(120);
  ASSERT_EQ(rules.ResultStep(), 7) << "the result waits for a press";
  post(Press(GetParam()));
  w.Step();
  post(Release(GetParam()));
  ASSERT_TRUE(w.StepUntilResultStep(0, 11, 120));
  w.Step(120);
  ASSERT_EQ(rules.ResultStep(), 11) << "the result waits for its close";
  post(Press(GetParam()));
  w.Step();
  post(Release(GetParam()));
  ASSERT_TRUE(w.FinishAll(300));
  EXPECT_FALSE(w.Log(0).outcomes.at(0).quit);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MatchResultInput,
                         ::testing::Values(Continue::Click, Continue::Enter, Continue::Space, Continue::South,
                                           Continue::Start),
                         [](const auto& tp) { return std::string(Name(tp.param)); });

}  // namespace
