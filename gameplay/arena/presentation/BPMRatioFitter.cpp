#include "gameplay/arena/presentation/BPMRatioFitter.h"

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/ui/animation/Animator.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace gameplay {

void BPMRatioFitter::InjectMembers(framework::Injector& inject) { inject(velmoraSystem); }

void BPMRatioFitter::OnCreate() {
  if (framework::ApplicationController* application = framework::ApplicationController::Instance()) {
    application->ResolveInjection(*this);
  }
  if (!animator) animator = GetComponent<ui::Animator>();
  if (!particle) particle = GetComponent<render::ParticleSystem>();
}

void BPMRatioFitter::OnStart() {
  if (velmoraSystem != nullptr) subscription_ = velmoraSystem->OnBpmChange.Connect([this] { SetBPMRatio(); });
}

void BPMRatioFitter::OnDestroyed() { subscription_.Disconnect(); }

void BPMRatioFitter::SetBPMRatio() {
  const float r = velmoraSystem != nullptr ? velmoraSystem->CurrentBpmRatio : 0.0f;
  // No song yet: leave the speeds as they are.
  if (r == 0.0f) return;
  if (mode == Mode::Animator) {
    if (ui::Animator* a = animator.Get()) a->speed = r * ratio;
  } else if (render::ParticleSystem* p = particle.Get()) {
    p->Main().simulationSpeed = r * ratio;
  }
}

}  // namespace gameplay
