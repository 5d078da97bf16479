// The homing mover: it bursts out, comes back to its target, lands on it and reports once.
#include "utility/motion/TraceBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "tests/support/HeadlessEngine.h"

namespace utilitytest {
namespace {

using utility::TraceBehaviour;

// Sends a mover after a transform or a fixed point and checks that it ends exactly on the target
// and reports the arrival once. Mover builds it with a small burst and fixed accelerations, and
// Record supplies a callback that stores what was reported. The tests then step frames until the
// callback fires or a limit runs out.
class Trace : public testsupport::HeadlessEngineTest {
 protected:
  TraceBehaviour* Mover() {
    auto* mover = engine::Node::Create("Coin")->AddComponent<TraceBehaviour>();
    mover->explodeForceRandomRange = {0.05f, 0.1f};
    mover->acc = 20.0f;
    mover->acc_ad = 20.0f;
    return mover;
  }
  struct Arrival {
    int calls = 0;
    long long frame = -1;
    engine::Vec3 at{};
  };
  // The callback keeps a reference to the Arrival, which must therefore outlive the trace.
  TraceBehaviour::OnEnd Record(Arrival& a) {
    return [this, &a](engine::Node*, engine::Vec3 at) {
      ++a.calls;
      a.frame = Frame();
      a.at = at;
    };
  }
};

TEST_F(Trace, ItHomesOnATransformAndLandsOnIt) {
  TraceBehaviour* mover = Mover();
  engine::Transform& target = engine::Node::Create("Wallet")->GetTransform();
  target.SetPosition({6.0f, 3.0f, 0.0f});
  Arrival arrival;
  mover->StartTrace(target, Record(arrival));
  StepFrames(5);
  // After five frames the mover must still be on its way, so an immediate jump to the target would
  // fail here.
  EXPECT_EQ(arrival.calls, 0);
  // The limit of 600 frames keeps a mover that never arrives from hanging the test; the check
  // after it then fails.
  for (int i = 0; i < 600 && arrival.calls == 0; ++i) Step();
  ASSERT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.at, engine::Vec3(6.0f, 3.0f, 0.0f));
  // An exact match, so the mover has to be set onto the target at the end, not just come near it.
  EXPECT_EQ(mover->GetTransform().Position(), engine::Vec3(6.0f, 3.0f, 0.0f));
  // Further frames after landing must not report again.
  StepFrames(10);
  EXPECT_EQ(arrival.calls, 1);
}

TEST_F(Trace, APositionTargetWithScreenSpeedsArrivesToo) {
  TraceBehaviour* mover = Mover();
  mover->is2D = true;
  mover->explodeForceRandomRange = {0.001f, 0.002f};
  Arrival arrival;
  mover->StartTrace(engine::Vec3(300.0f, -200.0f, 0.0f), Record(arrival), true);
  for (int i = 0; i < 600 && arrival.calls == 0; ++i) Step();
  ASSERT_EQ(arrival.calls, 1);
  EXPECT_EQ(mover->GetTransform().Position(), engine::Vec3(300.0f, -200.0f, 0.0f));
}

TEST_F(Trace, ADestroyedTargetEndsTheTrace) {
  TraceBehaviour* mover = Mover();
  engine::Node* target = engine::Node::Create("Wallet");
  target->GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
  Arrival arrival;
  mover->StartTrace(target->GetTransform(), Record(arrival));
  StepFrames(3);
  engine::Destroy(target);
  StepFrames(5);
  EXPECT_EQ(arrival.calls, 1);
  // The target is gone by now, so the reported place is its last known position, and the trace
  // still ends with one report.
  EXPECT_EQ(arrival.at, engine::Vec3(50.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace utilitytest
