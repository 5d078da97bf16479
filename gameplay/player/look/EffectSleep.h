#pragma once
// On an effect's node: switches the node off once every particle system under it has finished, so an
// idle effect takes no part in the frame. Wake switches it on again before it plays.
#include "platform/engine/scene/Behaviour.h"

namespace engine {
class Node;
}

namespace render {
class ParticleSystem;
}

namespace gameplay {

class EffectSleep : public engine::Cloneable<EffectSleep, engine::Behaviour> {
 public:
  // Switches on the sleeping nodes above the system, then plays it.
  static void Play(render::ParticleSystem* system);
  // Switches on the node and every sleeping node above it.
  static void Wake(engine::Node& node);

 protected:
  void OnAfterFrame() override;
};

}  // namespace gameplay
