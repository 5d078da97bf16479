// The windowed loop's pacing, with the clock given by hand.
#include <gtest/gtest.h>

#include "platform/render/frame/FramePacer.h"

namespace render::test {
namespace {

TEST(FramePacing, KeepsASteadyRhythmAtTheTargetRate) {
  FramePacer pacer;
  EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(10.0, 30), 0.0);             // the first frame starts at once
  EXPECT_NEAR(pacer.WaitAfterFrame(10.010, 30), 1.0 / 30 - 0.010, 1e-9);  // 10 ms of work: wait the rest
  // The frame after started at 10 + 1/30; it took 5 ms.
  EXPECT_NEAR(pacer.WaitAfterFrame(10.0 + 1.0 / 30 + 0.005, 30), 1.0 / 30 - 0.005, 1e-9);
}

TEST(FramePacing, ASlightlyLateFrameIsMadeUpAndAVeryLateOneStartsANewRhythm) {
  FramePacer pacer;
  pacer.WaitAfterFrame(0.0, 10);                       // next due at 0.1
  EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(0.15, 10), 0.0);  // late by half a frame: go now, next due at 0.2
  EXPECT_NEAR(pacer.WaitAfterFrame(0.16, 10), 0.04, 1e-9);
  EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(2.0, 10), 0.0);   // far behind: no rush of catch-up frames
  EXPECT_NEAR(pacer.WaitAfterFrame(2.01, 10), 0.09, 1e-9);
}

TEST(FramePacing, NoTargetUsesTheDefaultRate) {
  FramePacer pacer(50);
  pacer.WaitAfterFrame(0.0, -1);
  EXPECT_NEAR(pacer.WaitAfterFrame(0.0, -1), 0.02, 1e-12);
  EXPECT_NEAR(pacer.WaitAfterFrame(0.02, 0), 0.02, 1e-12);
}

}  // namespace
}  // namespace render::test
