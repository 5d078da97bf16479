/*
 * Hands the engine's delta time to each live particle system of its world, so OnRegistered must
 * run before the first step.
 */
#include "platform/render/frame/ParticleModule.h"

#include "platform/engine/loop/Engine.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/scene/ParticleSystem.h"

namespace render {

void ParticleModule::OnAfterRoutines() {
  const auto dt = static_cast<float>(engine_->deltaTime);
  for (ParticleSystem* system : RenderWorld::Of(*engine_).EnabledParticleSystems()) system->Advance(dt);
}

}  // namespace render
