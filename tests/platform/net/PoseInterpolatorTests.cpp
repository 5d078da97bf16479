// The receiver's pose buffer and the plausibility checks of samples.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/net/sync/PoseInterpolator.h"
#include "platform/net/sync/PositionSample.h"

namespace {

using engine::Quat;
using engine::Vec3;
using net::Pose;
using net::PoseInterpolator;

// A pose that differs in x alone, so that a single number tells which samples were blended and
// how.
Pose At(float x, Vec3 velocity = {}) { return Pose{{x, 0, 0}, Quat::Identity(), velocity}; }

TEST(PoseInterpolator, InterpolatesAtTheDelayedSenderTime) {
  PoseInterpolator p;
  // Received 50 ms after sending: the offset is 0.05 s.
  EXPECT_EQ(p.Add(1000, 0, At(0), 1.05), PoseInterpolator::Added::Snapped);
  EXPECT_EQ(p.Add(1100, 0, At(1), 1.15), PoseInterpolator::Added::Buffered);
  EXPECT_EQ(p.Add(1200, 0, At(2), 1.25), PoseInterpolator::Added::Buffered);
  EXPECT_NEAR(p.Offset(), 0.05, 1e-9);
  // local 1.2 - 0.05 - 0.1 = sender 1.05: halfway between the first two.
  EXPECT_NEAR(p.PoseAt(1.2, 0.1, 0.2)->position.x, 0.5f, 1e-5);
  // 1.32 - 0.05 - 0.1 = 1.17 in sender time, seven tenths of the way from x = 1 at 1.1 to x = 2 at
  // 1.2, hence 1.7.
  EXPECT_NEAR(p.PoseAt(1.32, 0.1, 0.2)->position.x, 1.7f, 1e-5);
  // Before the oldest sample: the oldest pose.
  EXPECT_NEAR(p.PoseAt(0.5, 0.1, 0.2)->position.x, 0.0f, 1e-6);
}

TEST(PoseInterpolator, ExtrapolatesByVelocityForALimitedTimeThenHolds) {
  PoseInterpolator p;
  p.Add(0, 0, At(0, {2, 0, 0}), 0.0);
  p.Add(100, 0, At(0.2f, {2, 0, 0}), 0.1);
  // 0.05 s past the newest sample: 0.2 + 2 * 0.05 = 0.3.
  EXPECT_NEAR(p.PoseAt(0.15, 0.0, 0.2)->position.x, 0.3f, 1e-5);
  // 0.2 s past the newest sample is just the limit given as the last argument: 0.2 + 2 * 0.2 =
  // 0.6. At 5.0 the pose is still held there.
  EXPECT_NEAR(p.PoseAt(0.3, 0.0, 0.2)->position.x, 0.6f, 1e-5);
  EXPECT_NEAR(p.PoseAt(5.0, 0.0, 0.2)->position.x, 0.6f, 1e-5);
}

TEST(PoseInterpolator, RotationIsSlerped) {
  PoseInterpolator p;
  p.Add(0, 0, Pose{{}, Quat::Identity(), {}}, 0.0);
  p.Add(100, 0, Pose{{}, Quat::Euler(0, 90, 0), {}}, 0.1);
  // Halfway in time between the two samples, so half of the 90 degree turn is expected.
  const Quat half = p.PoseAt(0.05, 0.0, 0.2)->rotation;
  EXPECT_NEAR(Quat::Angle(half, Quat::Euler(0, 45, 0)), 0.0f, 0.05f);
}

TEST(PoseInterpolator, OlderSamplesAreDroppedAcrossTheWrap) {
  PoseInterpolator p;
  // Sender times are 32-bit and wrap. From 0xffffff00 to 0x00000010 is 0x110 = 272 ms, which
  // matches the local 0.272, although a plain comparison would call the second one older.
  p.Add(0xffffff00u, 0, At(0), 0.0);
  // A sample with the same time as the newest is dropped, just like an older one. Its x of 9 would
  // show if it had been stored.
  EXPECT_EQ(p.Add(0xffffff00u, 0, At(9), 0.0), PoseInterpolator::Added::Dropped);
  EXPECT_EQ(p.Add(0xfffffe00u, 0, At(9), 0.0), PoseInterpolator::Added::Dropped);
  EXPECT_EQ(p.Add(0x00000010u, 0, At(1), 0.272), PoseInterpolator::Added::Buffered);
  EXPECT_EQ(p.Count(), 2u);
  EXPECT_NEAR(p.PoseAt(0.272, 0.0, 0.0)->position.x, 1.0f, 1e-5);
}

TEST(PoseInterpolator, ANewTeleportCounterSnaps) {
  PoseInterpolator p;
  p.Add(0, 3, At(0), 0.0);
  p.Add(100, 3, At(1), 0.1);
  // The counter going from 3 to 4 empties the buffer, which leaves the new pose as its one sample.
  EXPECT_EQ(p.Add(200, 4, At(50), 0.2), PoseInterpolator::Added::Snapped);
  EXPECT_EQ(p.Count(), 1u);
  // No pose between the old place and the new one, whatever the time.
  for (double t : {0.0, 0.15, 0.2, 0.25, 1.0}) EXPECT_NEAR(p.PoseAt(t, 0.1, 0.2)->position.x, 50.0f, 1e-5);
}

TEST(PoseInterpolator, TheOffsetIsTheSmallestOfTheLastSecond) {
  PoseInterpolator p;
  p.Add(0, 0, At(0), 0.01);      // offset 0.01
  // Offset is local time minus sender time: 0.30 - 0.1 = 0.2. The smaller 0.01 still wins, as a
  // larger difference means that the packet was delayed.
  p.Add(100, 0, At(0), 0.30);    // 0.2
  EXPECT_NEAR(p.Offset(), 0.01, 1e-9);
  p.Add(1500, 0, At(0), 1.70);   // 0.2; the first record is older than a second now
  EXPECT_NEAR(p.Offset(), 0.2, 1e-9);
}

TEST(PositionSample, Plausibility) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A NaN compares false with everything, so it passes a check of the form "larger than the limit"
  // and needs a test of its own. The border of 100000 is still accepted. A rotation of length 1.08
  // is near enough to unit length, one of 0.85 is not.
  struct Case {
    const char* name;
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    bool ok;
  };
  const Case cases[] = {
      {"plain", {1, 2, 3}, Quat::Identity(), {4, 0, 0}, true},
      {"NaN position", {nan, 0, 0}, Quat::Identity(), {}, false},
      {"infinite velocity", {}, Quat::Identity(), {0, inf, 0}, false},
      {"1e9 coordinate", {0, 0, 1e9f}, Quat::Identity(), {}, false},
      {"at the border", {100000, -100000, 0}, Quat::Identity(), {}, true},
      {"too fast", {}, Quat::Identity(), {1000.5f, 0, 0}, false},
      {"zero quaternion", {}, Quat(0, 0, 0, 0), {}, false},
      {"short quaternion", {}, Quat(0, 0, 0, 0.85f), {}, false},
      {"long but near", {}, Quat(0, 0, 0, 1.08f), {}, true},
      {"NaN rotation", {}, Quat(nan, 0, 0, 1), {}, false},
  };
  for (const Case& c : cases) {
    net::NetPositionSync s;
    s.position = c.position;
    s.rotation = c.rotation;
    s.velocity = c.velocity;
    auto checked = net::PositionSample::Checked(s);
    EXPECT_EQ(checked.has_value(), c.ok) << c.name;
    // An accepted rotation comes back normalised: the one of length 1.08 must have length 1 here.
    if (checked) EXPECT_NEAR(Quat::Dot(checked->rotation, checked->rotation), 1.0f, 1e-5) << c.name;
  }
}

}  // namespace
