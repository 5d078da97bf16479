// Waiting on another routine through a host: it ends with that routine, and it does not hang when a
// host goes away.
#include <gtest/gtest.h>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/time/WaitForStandardYieldInstruction.h"

namespace utilitytest {
namespace {

using utility::WaitForStandardYieldInstruction;

class Host : public engine::Cloneable<Host, engine::Behaviour> {};

// Ends after n frame waits. The tests that pass 1000 step only a few frames, so there the routine
// cannot end by itself.
engine::Routine Frames(int n) {
  for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

// The wait runs on waitHost, while this routine runs on whichever host started it; the two may
// differ. endedAt is written only after the wait is over, so -1 means still waiting, and the
// pointer must stay valid until then.
engine::Routine Outer(engine::Behaviour* waitHost, engine::RoutineHandle inner, long long* endedAt) {
  WaitForStandardYieldInstruction wait(*waitHost, inner);
  co_await wait;
  *endedAt = engine::CurrentEngine().frameCount;
}

class StandardWait : public testsupport::HeadlessEngineTest {
 protected:
  Host* Make(const char* name) { return engine::Node::Create(name)->AddComponent<Host>(); }
};

TEST_F(StandardWait, ItHoldsUntilTheRoutineItWaitsOnHasEnded) {
  Host* worker = Make("Worker");
  Host* waiter = Make("Waiter");
  engine::RoutineHandle job = worker->StartRoutine(Frames(3));
  long long endedAt = -1;
  waiter->StartRoutine(Outer(waiter, job, &endedAt));
  StepFrames(2);
  EXPECT_EQ(endedAt, -1);
  StepFrames(3);
  // A range, not one frame, so the test does not depend on the order in which hosts and nested
  // waits are resumed within a frame.
  EXPECT_GE(endedAt, 3);
  EXPECT_LE(endedAt, 5);
  EXPECT_FALSE(job.Running());
}

TEST_F(StandardWait, ItEndsWhenTheWaitedRoutinesHostIsDestroyed) {
  Host* worker = Make("Worker");
  Host* waiter = Make("Waiter");
  engine::RoutineHandle job = worker->StartRoutine(Frames(1000));
  long long endedAt = -1;
  waiter->StartRoutine(Outer(waiter, job, &endedAt));
  StepFrames(2);
  // The waiter's host stays alive, so only the loss of the worker can end the wait.
  engine::Destroy(&worker->GetNode());
  StepFrames(3);
  EXPECT_NE(endedAt, -1);
}

// Three hosts keep the causes apart: the wait loses its host, the outer routine keeps its own and
// can go on, and the job still running shows that it did not end the wait.
TEST_F(StandardWait, ItEndsWhenItsOwnHostIsDestroyed) {
  Host* worker = Make("Worker");
  Host* waitHost = Make("WaitHost");
  Host* outerHost = Make("Outer");
  engine::RoutineHandle job = worker->StartRoutine(Frames(1000));
  long long endedAt = -1;
  outerHost->StartRoutine(Outer(waitHost, job, &endedAt));
  StepFrames(2);
  engine::Destroy(&waitHost->GetNode());
  StepFrames(3);
  EXPECT_NE(endedAt, -1);
  EXPECT_TRUE(job.Running());
}

// Nothing awaits this object: its routine starts on the host at construction. Three steps of 0.1 s
// reach 0.3 s, past the 0.25 s asked for.
TEST_F(StandardWait, KeepWaitingIsTrueAsSoonAsItIsMade) {
  Host* host = Make("Host");
  WaitForStandardYieldInstruction wait(*host, engine::WaitSeconds{0.25});
  EXPECT_TRUE(wait.KeepWaiting());
  EXPECT_TRUE(wait.Routine().Running());
  StepFrames(3, 0.1);
  EXPECT_FALSE(wait.KeepWaiting());
}

}  // namespace
}  // namespace utilitytest
