#pragma once
// Overrides the three per-frame hooks (physics step, frame, after frame), each empty.
#include "platform/engine/scene/Behaviour.h"

namespace tools {

class AllHooksBehaviour : public engine::Cloneable<AllHooksBehaviour, engine::Behaviour> {
 protected:
  void OnPhysicsStep() override {}
  void OnFrame() override {}
  void OnAfterFrame() override {}
};

}  // namespace tools
