// Scoped timers: nothing is recorded while timing is off; nested scopes count in their own slot and are
// taken out of the self time of the scope around them; a behaviour's hooks and routines go to its slots.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine/core/ScopedTimer.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::ScopedTimer;
using engine::TimerSlot;

void Spin(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
  }
}

struct TimingOn {
  TimingOn() {
    TimerSlot::ResetAll();
    ScopedTimer::Enabled() = true;
  }
  ~TimingOn() { ScopedTimer::Enabled() = false; }
};

TEST(ScopedTimer, OffRecordsNothingAndNestedScopesLeaveTheOuterSelfTime) {
  TimerSlot& outer = TimerSlot::Named("test.outer");
  TimerSlot& inner = TimerSlot::Named("test.inner");
  TimerSlot::ResetAll();
  { ScopedTimer off(outer); }
  EXPECT_EQ(outer.count, 0);
  TimingOn on;
  {
    ScopedTimer a(outer);
    ScopedTimer none(nullptr);
    {
      ScopedTimer b(inner);
      Spin(0.002);
    }
  }
  EXPECT_EQ(outer.count, 1);
  EXPECT_EQ(inner.count, 1);
  EXPECT_GE(inner.selfSeconds, 0.002);
  EXPECT_GE(outer.totalSeconds, inner.totalSeconds);
  EXPECT_LT(outer.selfSeconds, inner.selfSeconds) << "the inner time is not the outer's own";
  EXPECT_NEAR(outer.selfSeconds + inner.selfSeconds, outer.totalSeconds, 1e-9);
}

class Timed : public engine::Cloneable<Timed, engine::Behaviour> {
 protected:
  void OnFrame() override {
    if (!started_) {
      started_ = true;
      StartRoutine(Waits());
    }
  }

 private:
  engine::Routine Waits() {
    for (;;) co_await engine::NextFrame{};
  }
  bool started_ = false;
};

TEST(ScopedTimer, ABehavioursHooksAndRoutinesGoToItsSlots) {
  testsupport::HeadlessEngine headless;
  auto* timed = engine::Node::Create("Timed")->AddComponent<Timed>();
  timed->hookTimer = &TimerSlot::Named("test.hooks");
  timed->routineTimer = &TimerSlot::Named("test.routines");
  TimingOn on;
  headless.StepFrames(3);
  EXPECT_GE(TimerSlot::Named("test.hooks").count, 3);
  EXPECT_GE(TimerSlot::Named("test.routines").count, 2);
}

}  // namespace
