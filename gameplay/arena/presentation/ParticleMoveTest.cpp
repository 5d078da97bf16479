#include "gameplay/arena/presentation/ParticleMoveTest.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/ParticleSystem.h"

namespace gameplay {

void ParticleMoveTest::OnAfterFrame() {
  if (engine::Input::Current().KeyDown(engine::Key::P)) Begin();
}

void ParticleMoveTest::Begin() {
  if (!system) system = GetComponent<render::ParticleSystem>();
  render::ParticleSystem* s = system.Get();
  if (s == nullptr) return;
  const auto size = static_cast<std::size_t>(std::max(0, s->Main().maxParticles));
  if (particles_.size() < size) particles_.resize(size);
  s->Play();
  s->GetParticles(particles_);
  routine_.Stop();
  routine_ = StartRoutine(Move());
}

engine::Routine ParticleMoveTest::Move() {
  engine::Log::Info("Move Start", this);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  co_await engine::WaitSeconds{delayMove};
  render::ParticleSystem* s = system.Get();
  if (s == nullptr) co_return;
  int alive = s->GetParticles(particles_);
  engine::Log::Info("aliveParticleCount：" + std::to_string(alive), this);
  while (alive > 0) {
    engine::Log::Info(std::to_string(alive), this);
    const engine::Transform* to = target.Get();
    if (to != nullptr) {
      // The particles live in the system's simulation space.
      const engine::Vec3 goal = s->SimulationToWorld().Inverse().MultiplyPoint(to->Position());
      for (int i = 0; i < alive; ++i) {
        render::Particle& p = particles_[static_cast<std::size_t>(i)];
        p.velocity += (goal - p.position).Normalized() * force;
      }
    }
    s->SetParticles(std::span<const render::Particle>(particles_.data(), particles_.size()), alive);
    co_await engine::NextFrame{};
    s = system.Get();
    if (s == nullptr) co_return;
    alive = s->GetParticles(particles_);
  }
}

}  // namespace gameplay
