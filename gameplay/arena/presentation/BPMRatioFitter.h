#pragma once
// Keeps an animator's speed, or a particle system's simulation speed, at the song's beat ratio times
// `ratio`, updated whenever the song system changes its tempo values.
#include "framework/IInjectable.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScopedConnection.h"
#include "platform/engine/scene/Behaviour.h"

namespace render {
class ParticleSystem;
}

namespace systems {
class BackgroundMusicSystem;
}

namespace ui {
class Animator;
}

namespace gameplay {

class BPMRatioFitter : public engine::Cloneable<BPMRatioFitter, engine::Behaviour>, public framework::IInjectable {
 public:
  enum class Mode { Animator = 0, Particle = 1 };

  BPMRatioFitter() = default;
  // Copies the editor data; the copy subscribes on its own.
  BPMRatioFitter(const BPMRatioFitter& other)
      : Cloneable(other), ratio(other.ratio), mode(other.mode), animator(other.animator), particle(other.particle) {}

  float ratio = 1.0f;
  Mode mode = Mode::Animator;
  // Found on the own node when not set.
  engine::Ref<ui::Animator> animator;
  engine::Ref<render::ParticleSystem> particle;

  // Injected
  systems::BackgroundMusicSystem* velmoraSystem = nullptr;

  void InjectMembers(framework::Injector& inject) override;
  void SetBPMRatio();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::ScopedConnection subscription_;
};

}  // namespace gameplay
