#pragma once
// Overrides only OnFrame, with nothing in it: the cost is the engine's pass, not the hook.
#include "platform/engine/scene/Behaviour.h"

namespace tools {

class EmptyFrameBehaviour : public engine::Cloneable<EmptyFrameBehaviour, engine::Behaviour> {
 protected:
  void OnFrame() override {}
};

}  // namespace tools
