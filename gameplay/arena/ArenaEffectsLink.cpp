#include "gameplay/arena/ArenaEffectsLink.h"

#include "framework/Injector.h"
#include "gameplay/arena/presentation/AmbientController.h"
#include "gameplay/arena/presentation/ParticleManager.h"

namespace gameplay {

void ArenaEffectsLink::InjectMembers(framework::Injector& inject) {
  inject(particleManager);
  inject(ambientController);
}

engine::Node* ArenaEffectsLink::PlayEffect(systems::ParticleType type, engine::Vec3 position, systems::ColorType colour) {
  return particleManager != nullptr ? particleManager->PlayEffect(type, position, colour) : nullptr;
}

void ArenaEffectsLink::SetSpeedLine(float strength) {
  if (ambientController != nullptr) ambientController->SetSpeedLine(strength);
}

}  // namespace gameplay
