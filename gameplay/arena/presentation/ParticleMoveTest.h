#pragma once
// A debugging aid: on the P key, plays its particle system and, after a short delay, pulls the live
// particles towards `target` each frame while any are alive, logging their count.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/render/scene/Particle.h"

namespace engine {
class Transform;
}

namespace render {
class ParticleSystem;
}

namespace gameplay {

class ParticleMoveTest : public engine::Cloneable<ParticleMoveTest, engine::Behaviour> {
 public:
  ParticleMoveTest() = default;
  ParticleMoveTest(const ParticleMoveTest& other)
      : Cloneable(other), delayMove(other.delayMove), force(other.force), target(other.target) {}

  float delayMove = 0.5f;
  float force = 2.0f;
  engine::Ref<engine::Transform> target;
  engine::Ref<render::ParticleSystem> system;

  void Begin();

 protected:
  void OnAfterFrame() override;

 private:
  engine::Routine Move();
  std::vector<render::Particle> particles_;
  engine::RoutineHandle routine_;
};

}  // namespace gameplay
