#pragma once
// The players' arena effects served by the arena presentation: pooled effects through the particle
// manager, the speed lines through the ambient controller. Without either, it does nothing.
#include "framework/IInjectable.h"
#include "gameplay/links/IArenaEffectsLink.h"

namespace gameplay {

class AmbientController;
class ParticleManager;

class ArenaEffectsLink final : public IArenaEffectsLink, public framework::IInjectable {
 public:
  ParticleManager* particleManager = nullptr;
  AmbientController* ambientController = nullptr;

  void InjectMembers(framework::Injector& inject) override;
  engine::Node* PlayEffect(systems::ParticleType type, engine::Vec3 position, systems::ColorType colour) override;
  void SetSpeedLine(float strength) override;
};

}  // namespace gameplay
