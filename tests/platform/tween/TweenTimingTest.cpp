// When tweens write and what: the default ease frame by frame, punches, delays, the two clocks and loops.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/loop/Time.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

// A float with a log of every write and a count of the reads.
struct Probe {
  // Steps tweens frame by frame and compares the values written with ones worked out by hand.
  // Probe tweens record their writes and reads, while the punch tests look at a node's transform.
  // A tween made before the first tick has run for n * dt after n ticks, less its delay, and most
  // expected numbers follow from that. Steps of 0.125 s are used where a punch must be caught at
  // its peaks and crossings.
  float value = 0.0f;
  int reads = 0;
  std::vector<float> writes;

  tween::Tweener<float> To(float end, double duration) {
    return tween::To<float>(
        [this] {
          ++reads;
          return value;
        },
        [this](float v) {
          value = v;
          writes.push_back(v);
        },
        end, duration);
  }
};

TEST_F(TweenTest, TheDefaultEaseIsOutQuadFrameByFrame) {
  Probe p;
  p.To(100.0f, 1.0);
  Ticks(10);
  // Out-quad gives 100 * (1 - (1 - t)^2): at t = 0.1 that is 100 * (1 - 0.81) = 19, and at t = 0.5
  // it is 75.
  const float expected[] = {19, 36, 51, 64, 75, 84, 91, 96, 99, 100};
  ASSERT_EQ(p.writes.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(p.writes[i], expected[i], 1e-4) << "frame " << i + 1;
  // The last write is compared exactly, since a finished tween must land on its end and not just
  // near it.
  EXPECT_EQ(p.writes.back(), 100.0f);
}

TEST_F(TweenTest, PunchSwingsAboutItsStartAndEndsThere) {
  struct Case {
    float elasticity;
    std::vector<float> offsets;
  };
  // A swing is 0.1 * (1 - t) at its peaks, with signs in turn: at 0.125 s it is 0.1 * 0.875 =
  // 0.0875, at 0.375 s it is -0.1 * 0.625 = -0.0625. Even steps fall on the crossings. With
  // elasticity 0 the swings below the start are flattened to 0.
  const Case cases[] = {
      {1.0f, {0.0875f, 0.0f, -0.0625f, 0.0f, 0.0375f, 0.0f, -0.0125f, 0.0f}},
      {0.0f, {0.0875f, 0.0f, 0.0f, 0.0f, 0.0375f, 0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elasticity);
    engine::Node* node = engine::Node::Create("Punched");
    engine::Transform& t = node->GetTransform();
    t.SetLocalScale({2.0f, 2.0f, 2.0f});
    tween::PunchScale(t, {0.1f, 0.1f, 0.1f}, 1.0, 4, c.elasticity);
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      Tick(0.125);
      EXPECT_NEAR(t.LocalScale().x - 2.0f, c.offsets[i], 1e-6) << "frame " << i + 1;
    }
    EXPECT_EQ(t.LocalScale().x, 2.0f);
  }
}

TEST_F(TweenTest, PunchRotationActsOnTheLocalEulerAngles) {
  engine::Node* node = engine::Node::Create("Punched");
  engine::Transform& t = node->GetTransform();
  t.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  const engine::Quat start = t.LocalRotation();
  tween::PunchRotation(t, {0.0f, 0.0f, 20.0f}, 1.0, 4, 1.0f);
  Tick(0.125);
  // The first peak of the punch: 20 * (1 - 0.125) = 17.5 degrees.
  EXPECT_NEAR(t.LocalEulerAngles().z, 17.5f, 1e-3);
  Ticks(7, 0.125);
  EXPECT_NEAR(engine::Quat::Dot(t.LocalRotation(), start), 1.0f, 1e-6);
}

TEST_F(TweenTest, DelayReadsTheStartAfterItAndEndsLater) {
  Probe p;
  p.value = 3.0f;
  p.To(8.0f, 0.5).Delay(0.3);
  Ticks(2);
  EXPECT_EQ(p.reads, 0);
  EXPECT_TRUE(p.writes.empty());
  // The third tick uses up the delay with no time left over, so the start is read and written back
  // unchanged. The end follows five ticks later, in frame 8.
  Tick();
  EXPECT_EQ(p.reads, 1);
  EXPECT_EQ(p.writes, std::vector<float>{3.0f});
  Ticks(4);
  EXPECT_NE(p.value, 8.0f);
  Tick();
  EXPECT_EQ(p.value, 8.0f);
  EXPECT_EQ(p.reads, 1);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  engine::Time::SetTimeScale(0.5);
  Probe scaled;
  Probe unscaled;
  scaled.To(1.0f, 0.5).SetEase(tween::Ease::Linear);
  unscaled.To(1.0f, 0.5).SetEase(tween::Ease::Linear).Unscaled();
  // Five ticks are 0.5 s on the unscaled clock but 0.25 s on the scaled one, hence the end for one
  // and half for the other.
  Ticks(5);
  EXPECT_EQ(unscaled.value, 1.0f);
  EXPECT_NEAR(scaled.value, 0.5f, 1e-6);
  Ticks(5);
  EXPECT_EQ(scaled.value, 1.0f);
}

TEST_F(TweenTest, LoopsRestartFromTheStartAndEndlessNeverCompletes) {
  Probe two;
  int twoDone = 0;
  two.To(1.0f, 0.5).SetEase(tween::Ease::Linear).Loops(2).OnComplete([&twoDone] { ++twoDone; });
  Probe endless;
  int endlessDone = 0;
  tween::Tween forever =
      endless.To(1.0f, 0.5).SetEase(tween::Ease::Linear).Loops(-1).OnComplete([&endlessDone] { ++endlessDone; });
  Ticks(4);
  EXPECT_NEAR(two.value, 0.8f, 1e-6);
  // At exactly 0.5 s the first loop's end gives way to the second loop's start, so 0 is written
  // and not 1. Only the last loop, at 1.0 s, stays on the end and completes.
  Tick();
  EXPECT_NEAR(two.value, 0.0f, 1e-6);  // the second loop begins where the first did
  Ticks(4);
  EXPECT_EQ(twoDone, 0);
  Tick();
  EXPECT_EQ(two.value, 1.0f);
  EXPECT_EQ(twoDone, 1);
  EXPECT_EQ(two.reads, 1);
  Ticks(100);
  EXPECT_EQ(endlessDone, 0);
  EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, ZeroDurationWritesTheEndAtTheFirstAdvance) {
  Probe p;
  int done = 0;
  p.To(4.0f, 0.0).OnComplete([&done] { ++done; });
  EXPECT_TRUE(p.writes.empty());
  Tick();
  EXPECT_EQ(p.writes, std::vector<float>{4.0f});
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TimeIsSummedAsADouble) {
  // 0.1 added ten times is 0.9999999999999999: still the end, within the tolerance.
  Probe p;
  int done = 0;
  p.To(1.0f, 1.0).OnComplete([&done] { ++done; });
  // Nine ticks must not count as complete, so the tolerance has to stay far below one step.
  Ticks(9);
  EXPECT_EQ(done, 0);
  Tick();
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace tweentest
