#include "gameplay/ground/GroundCleanUpEffect.h"

#include <algorithm>
#include <cmath>

#include "gameplay/ground/GroundColorTexture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "platform/tween/Easing.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {
namespace {

float Fraction(float v) { return v - std::trunc(v); }

float HueOf(engine::Color c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float d = max - min;
  if (d <= 0.0f) return 0.0f;
  float h = 0.0f;
  if (max == c.r) {
    h = std::fmod((c.g - c.b) / d, 6.0f);
  } else if (max == c.g) {
    h = (c.b - c.r) / d + 2.0f;
  } else {
    h = (c.r - c.g) / d + 4.0f;
  }
  h /= 6.0f;
  return h < 0.0f ? h + 1.0f : h;
}

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

}  // namespace

void GroundCleanUpEffect::InitGroundColorParticle() {
  for (std::size_t i = 0; i < playerColorHue.size(); ++i) {
    playerColorHueAllowMinMax[i] = {Fraction(playerColorHue[i] - playerColorHueAllowRange),
                                    Fraction(playerColorHue[i] + playerColorHueAllowRange)};
  }
  if (render::Camera* camera = groundColorCamera.Get()) camera->SetEnabled(false);
  AttachTargets();
  if (render::ParticleSystem* system = System()) {
    const auto size = static_cast<std::size_t>(std::max(0, system->Main().maxParticles));
    if (groundColorParticles_.size() < size) groundColorParticles_.resize(size);
    if (render::Camera* main = render::Camera::Main()) {
      system->Main().simulationSpace = render::SimulationSpace::Custom;
      system->Main().customSpace = &main->GetNode();
    }
  }
}

void GroundCleanUpEffect::AttachTargets() {
  if (targetsAttached_) return;
  render::Camera* main = render::Camera::Main();
  if (main == nullptr) return;
  for (const auto& target : groundColorParticleTarget) {
    engine::Transform* t = target.Get();
    if (t == nullptr) continue;
    const engine::Vec3 local = t->LocalPosition();
    t->SetParent(&main->GetTransform(), false);
    t->SetLocalPosition(local);
    t->SetLocalRotation(engine::Quat::Identity());
    t->SetLocalScale(engine::Vec3::One());
  }
  targetsAttached_ = true;
}

render::ParticleSystem* GroundCleanUpEffect::System() {
  if (!groundColorParticleSystem) groundColorParticleSystem = GetComponent<render::ParticleSystem>();
  return groundColorParticleSystem.Get();
}

bool GroundCleanUpEffect::isPpponentColor(float hue) const {
  if (opponentColorTypeIndex < 0 || opponentColorTypeIndex >= 5) return false;
  const auto& range = playerColorHueAllowMinMax[static_cast<std::size_t>(opponentColorTypeIndex)];
  // A range across 0 wraps.
  if (range[0] <= range[1]) return hue >= range[0] && hue <= range[1];
  return hue >= range[0] || hue <= range[1];
}

void GroundCleanUpEffect::PlayGroundColorParticle(bool sphere, int x, int y, float duration, float rangeMax,
                                                  GroundColorTexture& texture, systems::ColorType seat0,
                                                  systems::ColorType seat1) {
  (void)x;
  AttachTargets();
  playerColorTypeIndex = static_cast<int>(seat0);
  opponentColorTypeIndex = static_cast<int>(seat1);
  StartRoutine(Capture(sphere, y, duration, rangeMax, &texture), this);
  if (render::ParticleSystem* system = System()) {
    system->Play();
    StartRoutine(Flight(), this);
  }
}

engine::Routine GroundCleanUpEffect::Capture(bool sphere, int y, float duration, float rangeMax,
                                             GroundColorTexture* texture) {
  render::Camera* camera = groundColorCamera.Get();
  if (camera != nullptr) camera->SetEnabled(false);
  const float half = static_cast<float>(y) * 0.5f;
  if (sphere) {
    if (camera != nullptr) camera->GetTransform().SetLocalPosition({0.0f, 60.0f, 0.0f});
  } else {
    if (render::ParticleSystem* line = effectScanLine.Get()) {
      line->GetTransform().SetPosition({0.0f, 2.0f, half});
      line->Play();
    }
    if (camera != nullptr) camera->SetOrthographicSize(0.5f);
  }
  engine::Engine& engine = *GetNode().OwnerEngine();
  double elapsed = 0.0;
  while (true) {
    const float t = duration > 0.0f ? std::min(1.0f, static_cast<float>(elapsed / duration)) : 1.0f;
    if (engine.frameCount % 2 == 0) {
      render::ParticleSystem* system = System();
      if (sphere) {
        const float radius = rangeMax * tween::Easing::Evaluate(tween::Ease::OutCubic, t);
        if (system != nullptr) system->Shape().radius = radius;
        if (render::ParticleSystem* flip = flipParticle.Get()) flip->Shape().radius = radius;
        if (camera != nullptr) camera->SetOrthographicSize(radius);
      } else {
        const float z = half + (-half - half) * tween::Easing::Evaluate(tween::Ease::InOutCubic, t);
        if (render::ParticleSystem* line = effectScanLine.Get()) line->GetTransform().SetPosition({0.0f, 2.0f, z});
        if (system != nullptr) system->Shape().position = {0.0f, 0.0f, z + groundColorParticleEmitterZOffset};
        if (camera != nullptr) camera->GetTransform().SetLocalPosition({0.0f, 60.0f, z - 0.5f * Sign(z)});
      }
      if (camera != nullptr && texture->ColorTarget() && texture->ReadBackTexture()) {
        camera->SetTarget(texture->ColorTarget());
        camera->Render();
        render::RenderTarget::SetCurrent(texture->ColorTarget());
        const std::shared_ptr<render::Texture>& read = texture->ReadBackTexture();
        read->ReadBack({0, 0, read->Width(), read->Height()}, 0, 0);
        render::RenderTarget::SetCurrent(nullptr);
        read->Upload(false);
        if (system != nullptr) system->Shape().texture = read;
      }
    }
    if (t >= 1.0f) break;
    co_await engine::NextFrame{};
    elapsed += engine.deltaTime;
  }
  if (render::ParticleSystem* system = System()) system->Stop();
  if (!sphere) {
    if (render::ParticleSystem* line = effectScanLine.Get()) line->Stop();
  }
}

engine::Routine GroundCleanUpEffect::Flight() {
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
  co_await engine::WaitSeconds{groundColorParticleDelayMove};
  aliveParticleCount = 1;
  while (aliveParticleCount > 0) {
    render::ParticleSystem* system = System();
    if (system == nullptr) co_return;
    if (groundColorParticles_.size() < static_cast<std::size_t>(system->Main().maxParticles)) {
      groundColorParticles_.resize(static_cast<std::size_t>(system->Main().maxParticles));
    }
    aliveParticleCount = system->GetParticles(groundColorParticles_);
    const float step = std::clamp(groundColorParticleMoveSpeed * utility::GlobalTimer::deltaTime(), 0.0f, 1.0f);
    for (int i = 0; i < aliveParticleCount; ++i) {
      render::Particle& p = groundColorParticles_[static_cast<std::size_t>(i)];
      const engine::Transform* target =
          groundColorParticleTarget[static_cast<std::size_t>(TargetIndexOf(HueOf(p.color)))].Get();
      if (target == nullptr) continue;
      const engine::Vec3 goal = target->LocalPosition();
      p.position = p.position + (goal - p.position) * step;
      p.velocity = p.velocity + (goal - p.position).Normalized() * groundColorParticleForce;
    }
    system->SetParticles(groundColorParticles_, aliveParticleCount);
    co_await engine::NextFrame{};
  }
}

}  // namespace gameplay
