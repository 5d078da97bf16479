#pragma once
// A behaviour that runs a function in every OnPhysicsStep, as the game's movement code does: before the
// physics world's sync and step.
#include <functional>

#include "platform/engine/scene/Behaviour.h"

namespace testsupport {

class PhysicsStepHook : public engine::Cloneable<PhysicsStepHook, engine::Behaviour> {
 public:
  PhysicsStepHook() = default;
  PhysicsStepHook(const PhysicsStepHook&) = default;

  std::function<void()> onStep;

 protected:
  void OnPhysicsStep() override {
    if (onStep) onStep();
  }
};

}  // namespace testsupport
