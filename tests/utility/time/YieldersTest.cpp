// Cached waits: sharing by duration, the switch, the real-time waits, and that sharing couples nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/time/Yielders.h"

namespace utilitytest {
namespace {

using utility::Yielders;

class Host : public engine::Cloneable<Host, engine::Behaviour> {};

using Waits = testsupport::HeadlessEngineTest;

TEST_F(Waits, DurationsWithinATenThousandthOfAMillisecondShareOneObject) {
  EXPECT_EQ(Yielders::GetWaitForSeconds(0.5f).seconds, 0.5f);
  EXPECT_EQ(Yielders::GetWaitForSeconds(0.500001f).seconds, 0.5f);  // the shared wait's duration
  EXPECT_EQ(Yielders::GetWaitForSeconds(0.50002f).seconds, 0.50002f);
  EXPECT_EQ(Yielders::CachedWaitCount(), 2u);
  Yielders::EndOfFrame();
  Yielders::FixedUpdate();
  EXPECT_EQ(Yielders::InternalCounter(), 5);
  Yielders::ClearWaitForSeconds();
  EXPECT_EQ(Yielders::CachedWaitCount(), 0u);
}

// Marks the frame in which the wait ended, so the order and timing of several routines can be read
// from one vector.
engine::Routine WaitThenMark(float seconds, std::vector<long long>* marks) {
  co_await Yielders::GetWaitForSeconds(seconds);
  marks->push_back(engine::CurrentEngine().frameCount);
}

TEST_F(Waits, WithCachingOffEveryRequestIsItsOwnAndNothingIsKept) {
  Yielders::SetEnabled(false);
  for (int i = 0; i < 600; ++i) Yielders::GetWaitForSeconds(1.0f);
  const engine::WaitSeconds& mine = Yielders::GetWaitForSeconds(0.5f);
  EXPECT_EQ(Yielders::GetWaitForSeconds(0.500001f).seconds, 0.500001f);
  EXPECT_EQ(Yielders::CachedWaitCount(), 0u);
  // What the caller holds is its own: clearing the cache leaves it intact.
  Yielders::ClearWaitForSeconds();
  EXPECT_EQ(mine.seconds, 0.5f);

  Host* host = engine::Node::Create("Host")->AddComponent<Host>();
  std::vector<long long> marks;
  for (int i = 0; i < 100; ++i) host->StartRoutine(WaitThenMark(0.25f, &marks));
  StepFrames(3, 0.125);
  EXPECT_EQ(marks.size(), 100u);
  EXPECT_EQ(Yielders::CachedWaitCount(), 0u);
  EXPECT_EQ(Yielders::InternalCounter(), 702);
}

TEST_F(Waits, RealTimeWaitsAreNotCounted) {
  const engine::WaitSecondsRealtime wait = Yielders::GetWaitForSecondsRealtime(1.0f);
  EXPECT_EQ(wait.seconds, 1.0f);
  EXPECT_EQ(Yielders::InternalCounter(), 0);
}

// Both routines await the same cached object. The first starts at 0 and is due at 0.25 s, frame 2;
// the second starts at 0.125 s and is due at 0.375 s, frame 3. A start time kept in the shared
// object would mix the two up.
TEST_F(Waits, RoutinesSharingAWaitEachCountFromTheirOwnStart) {
  Host* host = engine::Node::Create("Host")->AddComponent<Host>();
  std::vector<long long> marks;
  host->StartRoutine(WaitThenMark(0.25f, &marks));
  Step(0.125);
  host->StartRoutine(WaitThenMark(0.25f, &marks));
  StepFrames(4, 0.125);
  EXPECT_EQ(marks, (std::vector<long long>{2, 3}));
}

}  // namespace
}  // namespace utilitytest
