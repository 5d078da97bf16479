// Clocks, physics steps per frame and platform focus events under the frame loop.
#include "platform/engine/loop/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/loop/Application.h"
#include "platform/engine/scene/Node.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;

using Clocks = enginetest::RecordedEngineTest;

TEST_F(Clocks, FrameTimesAddUpAndLongFramesAreCapped) {
  // A step of 0.25 stays under the cap of 1/3 and is exact in binary, so four of them sum to
  // exactly 1.0.
  StepFrames(4, 0.25);
  EXPECT_DOUBLE_EQ(Time::GetTime(), 1.0);
  EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
  EXPECT_EQ(Time::FrameCount(), 4);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);

  // One second is cut to 1/3 for the scaled and the unscaled delta alike, and the clock advances
  // by the cut value: 1.0 + 1/3, not 2.0.
  Step(1.0);
  EXPECT_DOUBLE_EQ(Time::DeltaTime(), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(Time::GetTime(), 1.0 + 1.0 / 3.0);
}

TEST_F(Clocks, TimeScaleHalvesOnlyTheScaledClock) {
  Time::SetTimeScale(0.5);
  // Each frame adds 0.25 * 0.5 = 0.125 to the scaled clock, which gives 0.5 after four, while the
  // unscaled clock and real time reach 1.0.
  StepFrames(4, 0.25);
  EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.125);
  EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 0.25);
  EXPECT_DOUBLE_EQ(Time::GetTime(), 0.5);
  EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
}

TEST_F(Clocks, PhysicsStepsPerFrame) {
  struct Case {
    const char* name;
    double dt;
    int frames;
    std::vector<int> steps;  // per frame; one entry with the total when `total`
    bool total;
  };
  // With a physics step of 0.02, a 0.1 frame holds 5. A 1/60 frame is shorter than one step, so
  // some frames run none and only the total of 50 is compared. A 1/3 frame holds 16 and leaves
  // about 0.0133; that carries into the next frame, which fits 17, and so does the third.
  const std::vector<Case> cases = {
      {"dt 0.1", 0.1, 1, {5}, false},
      {"dt 1/60 for a second", 1.0 / 60.0, 60, {50}, true},
      {"dt 1/3", 1.0 / 3.0, 3, {16, 17, 17}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case starts with frame count 0 and no physics time carried over from
    // the case before. The node created below lands in it.
    testsupport::HeadlessEngine fresh;
    std::vector<int> perFrame;
    std::vector<double> deltas;
    Node::Create("n")->AddComponent<RecordingBehaviour>(nullptr, "P")->react =
        [&](RecordingBehaviour&, const std::string& hook) {
          // The vectors are declared after `fresh` and so are destroyed before it. This early
          // return keeps hooks other than the physics one from touching them.
          if (hook != "Ph") return;
          const auto frame = static_cast<std::size_t>(Time::FrameCount());
          // The frame count already includes the running frame, so the first frame is 1 and maps
          // to index 0. Growing with zeros also fills in frames that ran no physics step.
          if (perFrame.size() < frame) perFrame.resize(frame, 0);
          ++perFrame[frame - 1];
          deltas.push_back(Time::DeltaTime());
        };
    fresh.StepFrames(c.frames, c.dt);
    // Trailing frames without a physics step never reach the resize in the hook, so they are
    // padded here.
    perFrame.resize(static_cast<std::size_t>(c.frames), 0);
    if (c.total) {
      int sum = 0;
      for (int n : perFrame) sum += n;
      EXPECT_EQ(std::vector<int>{sum}, c.steps);
    } else {
      EXPECT_EQ(perFrame, c.steps);
    }
    // Inside a physics hook the delta reads as the fixed step, whatever the length of the frame.
    for (double d : deltas) ASSERT_DOUBLE_EQ(d, 0.02);
  }
}

TEST_F(Clocks, PostedFocusLossReachesBehavioursAndTheSignal) {
  Node::Create("n")->AddComponent<RecordingBehaviour>(&rec, "B");
  std::vector<bool> signalled;
  auto connection = Application::FocusChanged().Connect([&](bool focused) { signalled.push_back(focused); });
  Step(0.02);
  // Clears the hooks of frame 1, leaving the focus change to be looked for in frame 2.
  rec.Clear();

  Headless().Platform().PostFocus(false);
  Step(0.02);

  EXPECT_EQ(signalled, (std::vector<bool>{false}));
  EXPECT_FALSE(Application::IsFocused());
  // The focus hook precedes the other hooks of its frame, as the pause hooks do.
  EXPECT_EQ(rec.Frame(2).front(), "B.Fo0");
  connection.Disconnect();
}

}  // namespace
}  // namespace engine
