// WaitForCompletion in an engine routine and in an executor routine: both go on in the frame after
// the tween completed or was killed.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/Executor.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/tween/ValueTweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

// Waits for a tween from two kinds of routine and checks the frame in which each goes on. Host is
// a behaviour that resumes its own executor during the frame pass, while its StartRoutine hands a
// routine to the engine. The same recording coroutine runs in both, so the two frame numbers can
// be compared for a tween that completes and for one that is killed.
class Host : public engine::Cloneable<Host, engine::Behaviour> {
 public:
  Host() = default;
  // Passes on the base alone, so a copy starts with an empty executor and none of the routines
  // waiting in the original.
  Host(const Host& other) : Cloneable(other) {}

  engine::Executor executor;

 protected:
  // Resumes its executor in the frame pass, as the application object does.
  void OnFrame() override { executor.Resume(engine::Time::DeltaTime()); }
};

// The handle is taken by value because the coroutine outlives the call. The frame counter is
// written later through the pointer, so it must still exist then.
engine::Routine WaitThenRecord(tween::Tween t, long long* frame) {
  engine::Routine wait = t.WaitForCompletion();
  co_await wait;
  *frame = engine::CurrentEngine().frameCount;
}

struct Case {
  const char* name;
  bool kill;
};

TEST_F(TweenTest, WaitForCompletionResumesInTheFrameAfterTheEnd) {
  for (const Case c : {Case{"complete", false}, Case{"kill", true}}) {
    SCOPED_TRACE(c.name);
    float value = 0.0f;
    const long long start = Frame();
    tween::Tween t = tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.5);
    Host* host = engine::Node::Create("Host")->AddComponent<Host>();
    long long engineFrame = -1;
    long long executorFrame = -1;
    host->StartRoutine(WaitThenRecord(t, &engineFrame));
    host->executor.Add(WaitThenRecord(t, &executorFrame));
    if (c.kill) {
      Ticks(2);
      // The kill falls between frames start + 2 and start + 3, so the next frame is the first in
      // which the waiters can go on.
      t.Kill();
      Ticks(2);
      EXPECT_EQ(engineFrame, start + 3);
      EXPECT_EQ(executorFrame, start + 3);
    } else {
      Ticks(10);
      EXPECT_EQ(engineFrame, start + 6);  // completed in frame start + 5
      EXPECT_EQ(executorFrame, start + 6);
    }
  }
}

TEST_F(TweenTest, WaitingOnAFinishedTweenDoesNotSuspend) {
  float value = 0.0f;
  tween::Tween t = tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.1);
  Tick();
  ASSERT_FALSE(t.IsActive());
  engine::Executor executor;
  executor.Add(t.WaitForCompletion());
  // The 0.1 s tween ended in the single tick and was not kept. One resume that adds no time must
  // therefore finish the routine.
  executor.Resume(0.0);
  EXPECT_TRUE(executor.Finished());
}

}  // namespace
}  // namespace tweentest
