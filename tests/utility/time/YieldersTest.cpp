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

// Compares addresses. A gap of 0.000001 s still finds the cached object, while 0.00002 s makes a
// second one, hence a count of 2.
TEST_F(Waits, DurationsWithinATenThousandthOfAMillisecondShareOneObject) {
  const engine::WaitSeconds* half = &Yielders::GetWaitForSeconds(0.5f);
  EXPECT_EQ(&Yielders::GetWaitForSeconds(0.5f), half);
  EXPECT_EQ(&Yielders::GetWaitForSeconds(0.500001f), half);
  EXPECT_NE(&Yielders::GetWaitForSeconds(0.50002f), half);
  EXPECT_EQ(Yielders::CachedWaitCount(), 2u);
  EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
  EXPECT_EQ(&Yielders::FixedUpdate(), &Yielders::FixedUpdate());
  // Requests are counted whether or not they hit the cache: four for seconds, two for end of frame
  // and two for fixed update.
  EXPECT_EQ(Yielders::InternalCounter(), 8);
  Yielders::ClearWaitForSeconds();
  EXPECT_EQ(Yielders::CachedWaitCount(), 0u);
}

// The new objects also stay out of the cache, so its count remains 0.
TEST_F(Waits, WithCachingOffEveryRequestIsANewObject) {
  Yielders::SetEnabled(false);
  EXPECT_NE(&Yielders::GetWaitForSeconds(0.5f), &Yielders::GetWaitForSeconds(0.5f));
  EXPECT_NE(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
  EXPECT_EQ(Yielders::CachedWaitCount(), 0u);
}

TEST_F(Waits, RealTimeWaitsAreNotCounted) {
  const engine::WaitSecondsRealtime wait = Yielders::GetWaitForSecondsRealtime(1.0f);
  EXPECT_EQ(wait.seconds, 1.0f);
  EXPECT_EQ(Yielders::InternalCounter(), 0);
}

// Marks the frame in which the wait ended, so the order and timing of several routines can be read
// from one vector.
engine::Routine WaitThenMark(float seconds, std::vector<long long>* marks) {
  co_await Yielders::GetWaitForSeconds(seconds);
  marks->push_back(engine::CurrentEngine().frameCount);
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
