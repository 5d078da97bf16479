#pragma once
// A headless engine with the tween module, stepped at 0.1 s unless a test says otherwise.
#include <memory>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenModule.h"
#include "tests/support/HeadlessEngine.h"

namespace tweentest {

class TweenTest : public testsupport::HeadlessEngineTest {
 protected:
  static constexpr double kDt = 0.1;

  TweenTest() {
    if (E().GetModule<tween::TweenModule>() == nullptr) E().AddModule(std::make_unique<tween::TweenModule>());
  }

  void Tick(double dt = kDt) { Step(dt); }
  void Ticks(int n, double dt = kDt) { StepFrames(n, dt); }
  tween::TweenManager& Manager() { return tween::TweenManager::Of(E()); }
};

}  // namespace tweentest
